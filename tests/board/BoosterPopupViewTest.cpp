// The booster popup of the shipped template: which pictures it shows for the scissors' and the
// mirror's questions, the buttons' answers, and a late item picture put in only while the popup
// that asked for it is the current one.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/BoosterPopupView.h"
#include "data/GameData.h"
#include "framework/ui/DeclarativeView.h"
#include "framework/ui/SharedOverlayView.h"
#include "framework/ui/ViewDisplayManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/QuietLog.h"

namespace {

using namespace Pebblefen;
using Board::BoosterPopupView;
using Data::TileType;

// Item pictures that arrive when the test says so.
class LateSprites final : public Data::IMergeTileSprites {
public:
    // An empty string means nothing is cached, so a picture can reach a slot only through the
    // asynchronous request below.
    std::string GetCachedMergeTile(TileType, int) const override { return {}; }
    // Parks the request instead of answering it, under the name the picture will have: Wood at
    // level 4 is kept as "Wood_4". Nothing is called back until DeliverAll or a test runs the
    // stored callback.
    void LoadMergeTileSpriteAsync(TileType type, int level, std::function<void(const std::string&)> done) override {
        pending.push_back({Data::ToString(type) + "_" + std::to_string(level), std::move(done)});
    }
    void DeliverAll() {
        // The list is moved out before any callback runs, so a callback that asks for another
        // picture appends to a fresh list and can't upset this loop. Such a request waits for the
        // next DeliverAll.
        auto now = std::move(pending);
        pending.clear();
        for (auto& [name, done] : now) done("Atlas/MergeTiles/" + name);
    }
    std::vector<std::pair<std::string, std::function<void(const std::string&)>>> pending;
};

class BoosterPopupViewTest : public ::testing::Test {
protected:
    // The order matters: the template source must be set before the scene is loaded, because the
    // scene text refers to a template, and the signals are declared before the view is constructed
    // on the bus.
    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        ui.SetScreenSize({1080, 1920});
        // Turns a template address into a file under the content folder, so the test runs on the
        // real popup layout: "Templates/Views/pnlBoosterPopup" gains the folder in front and
        // ".yaml" behind.
        runtime.Scenes().SetTemplateSource([](const std::string& address) {
            return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml");
        });
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(R"(
objects:
  - name: Canvas
    components: [{type: Canvas}, {type: CanvasScaler, referenceResolution: [1080, 1920]}]
    children:
      - {name: Overlay, active: false, components: [{type: SharedOverlayView}]}
      - template: Templates/Views/pnlBoosterPopup
)",
                                                                      "UserInterface.yaml"),
                                                    "UserInterface", Engine::LoadSceneMode::Additive);
        view = scene.FindObjectOfType<BoosterPopupView>();
        auto overlay = scene.Find("Canvas/Overlay")->GetComponentShared<Framework::Ui::SharedOverlayView>();
        manager = std::make_shared<Framework::Ui::ViewDisplayManager>(
            overlay, Di::Optional<Framework::Ui::ViewDisplayManager::UserPromptFactory>(),
            Di::Optional<Framework::Core::IAnalyticsProvider>(), Di::Optional<Framework::Core::ICoreServerSettings>());
        // The scene text places only an overlay and the booster popup, yet one test fires the
        // plain question's ShowSignal, so a missing subscriber has to be acceptable here.
        bus->DeclareSignal<Framework::Ui::QuestionPopupView::ShowSignal>().OptionalSubscriber();
        bus->DeclareSignal<Framework::Ui::QuestionPopupView::HideSignal>().OptionalSubscriber();
        bus->DeclareSignal<BoosterPopupView::ShowBoosterPopupSignal>();
        // Hands over a plain pointer to a fixture member; TearDown takes it back.
        gameData->SetMergeTileSprites(&late);
        view->Construct(manager, bus, {}, gameData);
        Framework::Ui::DeclarativeView::InitializeTree(*view->Owner());
        runtime.RunFrame(0.02);
    }
    void TearDown() override {
        // Members are destroyed in reverse order of declaration, so late goes before gameData.
        // Clearing the pointer here keeps gameData from holding the address of a destroyed object.
        gameData->SetMergeTileSprites(nullptr);
        TestSupport::SetLogQuiet(false);
    }
    Engine::GameObject* At(const std::string& path) { return view->Owner()->Find(path); }
    // True only if the object and its parents are active. A path that finds nothing also gives
    // false, so a renamed object in the template looks the same as a hidden one.
    bool Active(const std::string& path) {
        auto* o = At(path);
        return o && o->ActiveInHierarchy();
    }
    // The slot must exist and carry an Image; neither lookup is checked for null.
    std::string Picture(const std::string& slot) {
        return At("Window/Pictures/" + slot)->GetComponent<Engine::Image>()->sprite;
    }
    // Builds the question with two tiles, scissors in slot 2 and the item in slot 3, with the
    // arrow on. Tile1 and the plus keep their defaults, which the first case expects to be hidden.
    // The callbacks capture the fixture and record each answer in order.
    BoosterPopupView::ShowBoosterPopupSignal Scissors(int level) {
        BoosterPopupView::ShowBoosterPopupSignal s;
        s.Message = "Cut this item?";
        s.YesCallback = [this] { answers.push_back("yes"); };
        s.NoCallback = [this] { answers.push_back("no"); };
        s.YesButtonText = "Yes";
        s.NoButtonText = "No";
        s.Tile2 = BoosterPopupView::Tile{TileType::BoosterScissors, 0};
        s.IsArrowActive = true;
        s.Tile3 = BoosterPopupView::Tile{TileType::Wood, level};
        return s;
    }

    // Declaration order is construction order: runtime takes a reference to clock, and ui takes
    // references to runtime and sprites, so these can't be rearranged freely.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    std::shared_ptr<Framework::Ui::ViewDisplayManager> manager;
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("UserInterface");
    std::shared_ptr<Data::GameData> gameData = std::make_shared<Data::GameData>();
    LateSprites late;
    // Not owned: it points to the component found in the scene that runtime loaded.
    BoosterPopupView* view = nullptr;
    std::vector<std::string> answers;
};

// The pictures of the two questions: slot 1, plus, slot 2, arrow, slot 3 (the items' pictures
// once they have loaded).
TEST_F(BoosterPopupViewTest, ShowsTheScissorsAndTheMirrorInPictures) {
    struct Case {
        const char* name;
        BoosterPopupView::ShowBoosterPopupSignal signal;
        bool slot1, plus, slot2, arrow, slot3;
        const char* pictures[3];
    };
    // Starts from the scissors' question and so keeps its message, answers and arrow. The three
    // tiles then read as mirror plus Wood 2 gives Wood 3.
    auto mirror = Scissors(2);
    mirror.Tile1 = BoosterPopupView::Tile{TileType::BoosterMergeMirror, 0};
    mirror.IsPlusActive = true;
    mirror.Tile2 = BoosterPopupView::Tile{TileType::Wood, 2};
    mirror.Tile3 = BoosterPopupView::Tile{TileType::Wood, 3};
    const Case cases[] = {
        {"scissors onto a level-4 item",
         Scissors(4),
         false,
         false,
         true,
         true,
         true,
         {"", "Atlas/MergeTiles/BoosterScissors_0", "Atlas/MergeTiles/Wood_4"}},
        {"mirror onto a level-2 item",
         mirror,
         true,
         true,
         true,
         true,
         true,
         {"Atlas/MergeTiles/BoosterMergeMirror_0", "Atlas/MergeTiles/Wood_2", "Atlas/MergeTiles/Wood_3"}},
    };
    // No button is pressed between the cases, so the second question replaces one that is still
    // open. Slot 1 and the plus, hidden for the scissors, must then come on for the mirror.
    for (const auto& c : cases) {
        bus->Fire(c.signal);
        late.DeliverAll();
        runtime.RunFrame(0.02);
        EXPECT_TRUE(Active("Window")) << c.name;
        EXPECT_EQ(Active("Window/Pictures/Slot1"), c.slot1) << c.name;
        EXPECT_EQ(Active("Window/Pictures/Plus"), c.plus) << c.name;
        EXPECT_EQ(Active("Window/Pictures/Slot2"), c.slot2) << c.name;
        EXPECT_EQ(Active("Window/Pictures/Arrow"), c.arrow) << c.name;
        EXPECT_EQ(Active("Window/Pictures/Slot3"), c.slot3) << c.name;
        const char* slots[3] = {"Slot1", "Slot2", "Slot3"};
        // An empty expected name stands for a slot that isn't shown, whose picture is left
        // unchecked.
        for (int i = 0; i < 3; ++i)
            if (*c.pictures[i]) {
                EXPECT_EQ(Picture(slots[i]), c.pictures[i]) << c.name << " " << slots[i];
            }
        EXPECT_EQ(At("Window/MessageText")->GetComponent<Engine::Text>()->text, "Cut this item?");
    }
}

TEST_F(BoosterPopupViewTest, TheButtonsAnswerAndThePlainQuestionIsNotItsOwn) {
    bus->Fire(Framework::Ui::QuestionPopupView::ShowSignal{.Message = "Plain?", .YesCallback = [] {}});
    runtime.RunFrame(0.02);
    EXPECT_FALSE(Active("Window"));  // the question popup's, not this one's
    bus->Fire(Scissors(1));
    runtime.RunFrame(0.02);
    // Only the callback of the pressed button may run, so the list must hold exactly one "no".
    At("Window/btnNo")->GetComponent<Engine::Button>()->Press();
    runtime.RunFrame(0.02);
    EXPECT_EQ(answers, std::vector<std::string>{"no"});
}

TEST_F(BoosterPopupViewTest, ALatePictureGoesOnlyIntoThePopupThatAskedForIt) {
    bus->Fire(Scissors(4));
    // Taken before the second question is fired; otherwise DeliverAll would hand out both popups'
    // pictures together and the late arrival could not be played separately.
    auto stale = std::move(late.pending);  // the first popup's pictures, still loading
    late.pending.clear();
    const int first = view->PopupVersion();
    bus->Fire(Scissors(6));
    // Showing a popup raises the version by exactly one, even when it replaces a popup that is
    // still open.
    EXPECT_EQ(view->PopupVersion(), first + 1);
    late.DeliverAll();
    EXPECT_EQ(Picture("Slot3"), "Atlas/MergeTiles/Wood_6");
    // These callbacks belong to the level-4 question. Running them now must leave slot 3 on
    // Wood_6, not put Wood_4 back.
    for (auto& [name, done] : stale) done("Atlas/MergeTiles/" + name);  // arrive after the newer popup
    EXPECT_EQ(Picture("Slot3"), "Atlas/MergeTiles/Wood_6");
}

}  // namespace
