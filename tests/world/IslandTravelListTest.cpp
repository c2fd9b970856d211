// The older island list of the shipped template: a row per island in the given order with its
// name, state and only the buttons it may use; Visit and Explore send the row to the travel
// commands (Explore only when the maps cover it); fewer rows hide the surplus; the four preview
// rows; other data is refused.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/ui/DeclarativeView.h"
#include "framework/ui/SharedOverlayView.h"
#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/QuietLog.h"
#include "ui/UserInterfaceSignal.h"
#include "world/travel/IslandTravelView.h"

namespace {

using namespace Pebblefen;
using World::IslandTravelView;
using Row = IslandTravelView::IslandItemView;

// 'L'ocked, 'E'xplorable, '$' affordable, 'V'isitable, 'C'ompleted.
Row MakeRow(const std::string& island, const std::string& flags) {
    // A letter missing from `flags` leaves its field false, and the order of letters does not
    // matter: "LE$" gives a locked row that can be explored and paid for, "L" one that offers
    // nothing.
    Row row;
    row.Data.AssetName = row.Data.IslandName = island;
    row.Data.Thumbnail = "Atlas/Travel/" + island;
    row.IsLocked = flags.find('L') != std::string::npos;
    row.CanExplore = flags.find('E') != std::string::npos;
    row.CanAffordExplore = flags.find('$') != std::string::npos;
    row.CanVisit = flags.find('V') != std::string::npos;
    row.IsCompleted = flags.find('C') != std::string::npos;
    return row;
}

// Loads the view from the template in the content folder and constructs it by hand; the container
// supplies the signal bus. What the view sends is written to `asked` and `sources`.
class IslandTravelList : public testing::Test {
protected:
    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        ui.SetScreenSize({1080, 1920});
        // Has to be set before the scene is loaded, since the scene names a template. The address
        // Templates/Views/IslandTravelView becomes that path under PF_CONTENT_DIR with ".yaml"
        // added.
        runtime.Scenes().SetTemplateSource([](const std::string& address) {
            return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml");
        });
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(R"(
objects:
  - name: Canvas
    components: [{type: Canvas}, {type: CanvasScaler, referenceResolution: [1080, 1920]}]
    children:
      - {name: Overlay, active: false, components: [{type: SharedOverlayView}]}
      - template: Templates/Views/IslandTravelView
)",
                                                                      "UserInterface.yaml"),
                                                    "UserInterface", Engine::LoadSceneMode::Additive);
        for (const char* id : {"ExploreIslandCommand", "VisitIslandCommand"})
            container.DeclareSignal<Ui::UserInterfaceSignal>(id).OptionalSubscriber();
        for (const char* id : {"ExploreIslandCommand", "VisitIslandCommand"})
            heard.push_back(
                container.Bus().SubscribeId<Ui::UserInterfaceSignal>(id, [this, id](const Ui::UserInterfaceSignal& s) {
                    // The id goes in front of the island, giving for example "VisitIslandCommand
                    // Island01". The cast throws if the payload is anything but a Row, so the
                    // payload's type is tested along with its content.
                    asked.push_back(std::string(id) + " " + std::any_cast<Row>(s.Data).Data.AssetName);
                    sources.push_back(s.Source.Get());
                }));
        view = scene.FindObjectOfType<IslandTravelView>();
        // On failure this leaves SetUp, and gtest then skips the test body, so no test runs with a
        // null view. TearDown still runs and lifts the quiet log.
        ASSERT_NE(view, nullptr);
        auto overlay = scene.Find("Canvas/Overlay")->GetComponentShared<Framework::Ui::SharedOverlayView>();
        // The container owns the bus. The deleter does nothing, so the view's shared pointer
        // neither frees the bus nor keeps it alive.
        view->Construct({}, std::shared_ptr<Di::SignalBus>(&container.Bus(), [](Di::SignalBus*) {}), overlay, nullptr,
                        nullptr, {});
        // Activated after Construct so that code run on activation finds its bus and overlay.
        view->Owner()->SetActive(true);
        runtime.RunFrame(0.1);
        ui.Layout();
    }
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    // `at` throws for a row that does not exist; a negative index becomes a huge one in the cast
    // and throws too.
    Engine::GameObject& RowObject(int i) { return *view->RowObjects().at(static_cast<std::size_t>(i)); }
    std::string TextOf(int i, const char* child) {
        return RowObject(i).Find(child)->GetComponent<Engine::Text>()->text;
    }
    bool Active(int i, const char* child) { return RowObject(i).Find(child)->ActiveSelf(); }
    // Goes through the real button, unlike ClickVisit and ClickExplore on the view, which skip it.
    void Click(int i, const char* child) { RowObject(i).Find(child)->GetComponent<Engine::Button>()->Press(); }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    Di::Container container{"UserInterface"};
    std::vector<Di::Subscription> heard;
    std::vector<std::string> asked;
    std::vector<Framework::Ui::DeclarativeView*> sources;
    IslandTravelView* view = nullptr;
};

TEST_F(IslandTravelList, ShowsEachRowInOrderWithOnlyTheButtonsItMayUse) {
    view->SetData(std::vector<Row>{MakeRow("Island01", "VC"), MakeRow("Island02", "V"), MakeRow("Island03", "LE$"),
                                   MakeRow("Island04", "LE"), MakeRow("Island05", "L")});
    ASSERT_EQ(view->RowObjects().size(), 5u);
    struct Case {
        const char* name;
        const char* status;
        bool visit, explore, exploreTappable;  // Explore can be tapped: the maps cover it
    };
    const std::vector<Case> cases = {
        {"Island01", "Completed", true, false, false},       {"Island02", "Explored", true, false, false},
        {"Island03", "Ready to explore", false, true, true}, {"Island04", "Needs more maps", false, true, false},
        {"Island05", "Locked", false, false, false},
    };
    for (int i = 0; i < static_cast<int>(cases.size()); ++i) {
        const auto& c = cases[static_cast<std::size_t>(i)];
        // The object's name counts from zero and is independent of the island: row 0 is the object
        // "Island0" showing "Island01".
        EXPECT_EQ(RowObject(i).Name(), "Island" + std::to_string(i));
        EXPECT_TRUE(RowObject(i).ActiveSelf()) << c.name;
        EXPECT_EQ(TextOf(i, "Name"), c.name);
        EXPECT_EQ(TextOf(i, "Status"), c.status) << c.name;
        EXPECT_EQ(Active(i, "Visit"), c.visit) << c.name;
        EXPECT_EQ(Active(i, "Explore"), c.explore) << c.name;
        // Read on rows whose Explore button is hidden as well, so a hidden button must also be
        // left untappable.
        EXPECT_EQ(RowObject(i).Find("Explore")->GetComponent<Engine::Button>()->interactable, c.exploreTappable)
            << c.name;
    }
}

TEST_F(IslandTravelList, VisitAndExploreSendTheRowOnlyWhenTheRowAllowsIt) {
    view->SetData(std::vector<Row>{MakeRow("Island01", "V"), MakeRow("Island02", "LE$"), MakeRow("Island03", "LE"),
                                   MakeRow("Island04", "L")});
    Click(0, "Visit");
    Click(1, "Explore");
    EXPECT_EQ(asked, (std::vector<std::string>{"VisitIslandCommand Island01", "ExploreIslandCommand Island02"}));
    // Source and text are pushed together, so the match above proves there are two sources to
    // check here.
    for (auto* source : sources) EXPECT_EQ(source, static_cast<Framework::Ui::DeclarativeView*>(view));

    // Taps from code on buttons a row does not offer reach no command.
    asked.clear();
    // These calls bypass the buttons, so the refusal has to come from the view's own check of the
    // row and of the index.
    view->ClickExplore(2);  // the maps do not cover it
    view->ClickVisit(3);    // locked
    view->ClickExplore(0);  // already explored
    view->ClickVisit(7);    // no such row
    view->ClickVisit(-1);
    EXPECT_TRUE(asked.empty());
}

TEST_F(IslandTravelList, FewerRowsHideTheSurplusAndMoreAddRows) {
    view->SetData(std::vector<Row>{MakeRow("Island01", "V"), MakeRow("Island02", "L"), MakeRow("Island03", "L")});
    view->SetData(std::vector<Row>{MakeRow("Island09", "LE$")});
    // Row objects are kept and hidden, not removed: three stay after a list of one.
    ASSERT_EQ(view->RowObjects().size(), 3u);
    EXPECT_TRUE(RowObject(0).ActiveSelf());
    EXPECT_EQ(TextOf(0, "Name"), "Island09");
    // Row 0 had its Visit button showing for Island01; reuse has to turn it off as well as change
    // the text.
    EXPECT_FALSE(Active(0, "Visit"));
    EXPECT_FALSE(RowObject(1).ActiveSelf());
    EXPECT_FALSE(RowObject(2).ActiveSelf());
    // A hidden row's old buttons send nothing.
    view->ClickVisit(1);
    EXPECT_TRUE(asked.empty());

    // An empty list is valid data: it hides the last row and is not refused like an empty
    // `std::any`.
    view->SetData(std::vector<Row>{});
    EXPECT_FALSE(RowObject(0).ActiveSelf());
    EXPECT_TRUE(view->IslandList.empty());
}

TEST_F(IslandTravelList, PreviewShowsTheFourKindsOfRow) {
    view->SetDefaultValues();
    ASSERT_EQ(view->IslandList.size(), 4u);
    struct Case {
        bool locked, visit, explore, afford;
    };
    // In order: an explored island, one that can be explored and paid for, one short of maps, and
    // a locked one. The preview's explorable rows are not marked locked, unlike the "LE" rows used
    // above.
    const std::vector<Case> cases = {{false, true, false, false},
                                     {false, false, true, true},
                                     {false, false, true, false},
                                     {true, false, false, false}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& row = view->IslandList[i];
        EXPECT_EQ(row.IsLocked, cases[i].locked) << i;
        EXPECT_EQ(row.CanVisit, cases[i].visit) << i;
        EXPECT_EQ(row.CanExplore, cases[i].explore) << i;
        EXPECT_EQ(row.CanAffordExplore, cases[i].afford) << i;
    }
    EXPECT_EQ(view->RowObjects().size(), 4u);
}

TEST_F(IslandTravelList, RefusesDataThatIsNoListOfRows) {
    view->SetData(std::vector<Row>{MakeRow("Island01", "V")});
    EXPECT_THROW(view->SetData(std::any(std::string("Island01"))), std::invalid_argument);
    // The same exception is expected for a wrong type and for no value at all, so letting
    // `std::bad_any_cast` through would not do.
    EXPECT_THROW(view->SetData(std::any()), std::invalid_argument);
    // Holds only if the type is checked before the old list is replaced.
    EXPECT_EQ(view->IslandList.size(), 1u);  // nothing lost
}

}  // namespace
