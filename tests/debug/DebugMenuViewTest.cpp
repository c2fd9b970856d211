// The debug menu of the shipped template: one button per item with its label, the label read
// again after a tap, Clear keeping the layout's first child, the main list sorted by label
// whatever the binding order, and the grid's buttons with their icon off unless asked for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "debug/menu/DebugActionItem.h"
#include "debug/menu/DebugGridMenuItem.h"
#include "debug/menu/DebugMenuCatalog.h"
#include "debug/menu/DebugMenuView.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/QuietLog.h"

namespace {

namespace D = Pebblefen::Debug;

// A grid item with two buttons of its own, one with its icon.
class TwoButtons final : public D::DebugGridMenuItem {
public:
    using DebugGridMenuItem::DebugGridMenuItem;
    std::string Name() const override { return "Grid"; }
    // Clear comes first so that the two new buttons take the places right after the heading:
    // "Back" becomes child 1 and "Pictured" child 2, the indexes the grid test taps and inspects.
    // "Back" captures this, so the item has to outlive its button; in the tests the catalog holds
    // it.
    void Invoke() override {
        Clear();
        AddButton("Back", [this] { ResetGrid(); });
        AddButtonWithIcon("Pictured", [] {});
    }
};

class DebugMenuViewTest : public ::testing::Test {
protected:
    // The order matters. The scene text names a template, so the template source must be set
    // before LoadSceneNow asks for it, and the view can be looked up once the scene exists. It is
    // then switched on and given one frame, so that each test starts from a view that has already
    // run.
    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        ui.SetScreenSize({1080, 1920});
        runtime.Scenes().SetTemplateSource([](const std::string& address) {
            return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml");
        });
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(R"(
objects:
  - name: Canvas
    components: [{type: Canvas}, {type: CanvasScaler, referenceResolution: [1080, 1920]}]
    children:
      - template: Templates/Views/DebugMenuView
)",
                                                                      "UserInterface.yaml"),
                                                    "UserInterface", Engine::LoadSceneMode::Additive);
        // The lookup yields a plain pointer, so the code goes through the owner to get the same
        // component as a shared_ptr, which is what the fixture keeps.
        view = scene.FindObjectOfType<D::DebugMenuView>(true)->Owner()->GetComponentShared<D::DebugMenuView>();
        view->Owner()->SetActive(true);
        runtime.RunFrame(0.1);
        // This address goes through the template source above, so the grid's buttons are built
        // from the shipped YAML too. It has to be set before a test opens a grid item, which
        // receives this same gameData object.
        gameData->DebugImageButtonPrefab = "Templates/Views/DebugImageButton";
    }
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    // Reads layoutGroup anew on each call and dereferences it, so it can't be used once a test has
    // emptied that reference.
    Engine::GameObject& Content() { return *view->layoutGroup.Get(); }
    // Starts at 1 to leave out the heading, so entry i here is child i + 1: the label at position
    // 0 belongs to the button that Tap(1) presses.
    std::vector<std::string> Labels() {
        std::vector<std::string> out;
        for (std::size_t i = 1; i < Content().Children().size(); ++i)
            out.push_back(Content().Child(i)->GetComponentInChildren<Engine::Text>(true)->text);
        return out;
    }
    // The index counts the layout's children, heading included, so the first item is 1.
    void Tap(std::size_t index) { Content().Child(index)->GetComponent<Engine::Button>()->onClick.Invoke(); }
    // Opens the menu by signal, with the catalog as its data. std::any remembers the exact type,
    // so the receiver has to ask for a shared_ptr to DebugMenuCatalog and not to some base or
    // const form of it.
    void Open(const std::shared_ptr<D::DebugMenuCatalog>& catalog) {
        view->Show(Pebblefen::Ui::SignalView::ShowViewSignal{
            .ViewToShow = Pebblefen::Ui::ViewType::Of<D::DebugMenuView>(), .Data = std::any(catalog)});
    }

    // Members are built in this order and destroyed in reverse. The runtime takes the clock, and
    // the UI system takes the runtime and the sprites, so each must stay below what it uses; the
    // view is released before any of them.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    std::shared_ptr<D::DebugMenuView> view;
    std::shared_ptr<Pebblefen::Data::GameData> gameData = std::make_shared<Pebblefen::Data::GameData>();
};

TEST_F(DebugMenuViewTest, StartsReadyWithOnlyItsHeading) {
    EXPECT_EQ(view->StatusText()->text, "Debug ready.");
    EXPECT_EQ(Content().Children().size(), 1u);
}

TEST_F(DebugMenuViewTest, ATapRunsTheItemThenShowsItsNewLabel) {
    int taps = 0;
    // The label is a function and not a fixed string, so a second reading can differ: it gives
    // "Taps 0" when the item is added and "Taps 2" after two taps.
    view->AddItem(
        std::make_shared<D::DebugActionItem>([&] { return "Taps " + std::to_string(taps); }, [&] { ++taps; }));
    EXPECT_EQ(Labels(), std::vector<std::string>{"Taps 0"});
    Tap(1);
    Tap(1);
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(Labels(), std::vector<std::string>{"Taps 2"});
}

TEST_F(DebugMenuViewTest, ClearKeepsTheFirstChildAndWithoutALayoutDoesNothing) {
    for (const char* name : {"A", "B", "C"}) view->AddItem(std::make_shared<D::DebugActionItem>(name, [] {}));
    ASSERT_EQ(Content().Children().size(), 4u);
    view->Clear();
    ASSERT_EQ(Content().Children().size(), 1u);
    EXPECT_EQ(Content().Child(0)->Name(), "Heading");
    view->AddItem(std::make_shared<D::DebugActionItem>("D", [] {}));
    // Taken before the reference is emptied, because Content() would have nothing to dereference
    // afterwards. The count of 2 is the heading plus "D", which shows that the second Clear
    // removed nothing.
    auto* layout = view->layoutGroup.Get();
    view->layoutGroup = {};
    view->Clear();
    EXPECT_EQ(layout->Children().size(), 2u);
}

TEST_F(DebugMenuViewTest, TheMainListIsSortedByLabelWhateverTheBindingOrder) {
    auto catalog = std::make_shared<D::DebugMenuCatalog>();
    for (const char* name : {"Zero Gems", "Add Coins", "Time +1d", "100 Gems", "add lower", "Quit"})
        catalog->Add(std::make_shared<D::DebugActionItem>(name, [] {}));
    // Added last but expected third, between "Add Coins" and "Quit", so a grid item is sorted
    // among the plain ones.
    catalog->Add(std::make_shared<TwoButtons>(gameData, catalog));
    Open(catalog);
    // One byte-wise comparison: digits, then capitals, then small letters.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"100 Gems", "Add Coins", "Grid", "Quit", "Time +1d", "Zero Gems",
                                                  "add lower"}));
}

TEST_F(DebugMenuViewTest, AGridItemShowsItsOwnButtonsAndBackRebuildsTheMainList) {
    auto catalog = std::make_shared<D::DebugMenuCatalog>();
    catalog->Add(std::make_shared<D::DebugActionItem>("Quit", [] {}));
    catalog->Add(std::make_shared<TwoButtons>(gameData, catalog));
    Open(catalog);
    ASSERT_EQ(Labels(), (std::vector<std::string>{"Grid", "Quit"}));
    Tap(1);
    runtime.RunFrame(0.1);
    ASSERT_EQ(Labels(), (std::vector<std::string>{"Back", "Pictured"}));
    EXPECT_FALSE(Content().Child(1)->Find("Icon")->ActiveSelf()) << "a plain button hides its icon";
    EXPECT_TRUE(Content().Child(2)->Find("Icon")->ActiveSelf());
    // The same index as the first tap but another button: child 1 was "Grid" in the main list and
    // is "Back" now.
    Tap(1);
    runtime.RunFrame(0.1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Grid", "Quit"}));
}

}  // namespace
