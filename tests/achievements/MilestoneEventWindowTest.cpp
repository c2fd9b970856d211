// The older milestone window of the shipped template over the pass of PassSession.h: its rows, the
// premium cells locked without the premium track, a cell's claim through the claim command (once),
// the starting tab and the close.
#include <gtest/gtest.h>

#include "PassSession.h"
#include "achievements/MilestoneEventView.h"
#include "framework/data/PosixFileSystem.h"
#include "framework/ui/DeclarativeView.h"
#include "framework/ui/SharedOverlayView.h"
#include "framework/ui/ViewDisplayManager.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "rewards/ITileClickHandler.h"
#include "support/TempFolder.h"

namespace PassTest {
namespace {

using S = Data::AchievementStatus;

// Stands in for the handler that opens an item's information. Clicks are kept in call order with
// their arguments, so a test can check both that a tap got through and what it carried.
class RecordedTileClicks final : public Rewards::ITileClickHandler {
public:
    void Click(Data::TileType type, int level, int seed) override { clicks.push_back({type, level, seed}); }
    struct Click_ {
        Data::TileType type;
        int level, seed;
    };
    std::vector<Click_> clicks;
};

// Hosts the real view in a scene built from the shipped template, over a real Session. SetUp
// constructs the view but does not show it. A test that needs the window first calls s.Prepare to
// fill the record and then Open, since the tab and the cells are chosen from the record at showing
// time.
class MilestoneWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ui.SetScreenSize({1080, 1920});
        // Has to be set before the scene is loaded, because the scene names its view by address.
        // "Templates/Views/MilestoneEventView" becomes that path under PF_CONTENT_DIR with ".yaml"
        // added.
        runtime.Scenes().SetTemplateSource([](const std::string& address) {
            return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml");
        });
        // The view's object is loaded inactive, and Open switches it on. The canvas reference
        // resolution equals the screen size set above.
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(R"(
objects:
  - name: Canvas
    components: [{type: Canvas}, {type: CanvasScaler, referenceResolution: [1080, 1920]}]
    children:
      - {name: Overlay, active: false, components: [{type: SharedOverlayView}]}
      - template: Templates/Views/MilestoneEventView
        active: false
)",
                                                                      "UserInterface.yaml"),
                                                    "UserInterface", Engine::LoadSceneMode::Additive);
        view = scene.FindObjectOfType<MilestoneEventView>();
        // A fatal failure here ends SetUp and keeps the test body from running, so no test
        // dereferences a null view.
        ASSERT_TRUE(view);
        auto overlay = scene.Find("Canvas/Overlay")->GetComponentShared<Framework::Ui::SharedOverlayView>();
        manager = std::make_shared<Framework::Ui::ViewDisplayManager>(
            overlay, Di::Optional<Framework::Ui::ViewDisplayManager::UserPromptFactory>(),
            Di::Optional<Framework::Core::IAnalyticsProvider>(), Di::Optional<Framework::Core::ICoreServerSettings>());
        // Both signals are declared before the view receives the bus. The fixture listens to
        // HideSignal alone; ShowSignal has no subscriber here and is declared as able to do
        // without one.
        s.bus->DeclareSignal<MilestoneEventView::ShowSignal>().OptionalSubscriber();
        s.bus->DeclareSignal<MilestoneEventView::HideSignal>().OptionalSubscriber();
        hideSubscription = s.bus->Subscribe<MilestoneEventView::HideSignal>(
            [this](const MilestoneEventView::HideSignal&) { ++hidden; });
        // The view gets tiles without owning it. As the first member of the fixture, tiles is
        // destroyed last, after the runtime and the session.
        view->Construct(s.setCache, s.tracker, {}, {}, {}, {}, {}, {}, Unowned<Rewards::ITileClickHandler>(tiles),
                        s.bus, overlay, manager, nullptr, {});
        // As the view presenter does before the first showing.
        Framework::Ui::DeclarativeView::InitializeTree(*view->Owner());
    }

    // Calls the view's Show directly instead of firing ShowSignal, so this method does the
    // surrounding work itself. A test may call it again after closing the window, as the
    // starting-tab test does.
    void Open(bool firstOpen) {
        MilestoneEventSystem::MilestoneEventData data;
        data.ActiveEventData = s.pass;
        data.PremiumTrackPrice = "$4.99";
        data.IsFirstOpen = firstOpen;
        data.OnClose = [this] { ++closed; };
        Ui::SignalView::ShowViewSignal show;
        show.ViewToShow = Ui::ViewType::Of<MilestoneEventView>();
        show.Data = data;
        // The object must be active and laid out before Show; the scene left it inactive.
        view->Owner()->SetActive(true);
        ui.Layout();
        view->Show(show);
        // One frame runs, then the layout is computed again, before a test looks at rows and
        // buttons.
        runtime.RunFrame(0.1);
        ui.Layout();
    }
    // Rows count from zero in order of target: Row(1) is the 250-point milestone, with f2 as its
    // free cell and v2 as its premium cell.
    Engine::GameObject& Row(int i) {
        auto* row = view->Owner()->Find("Window/Event/Scroll/Rows/Row" + std::to_string(i));
        EXPECT_TRUE(row) << i;
        return *row;
    }
    // Reads the object's own active flag, not that of its parents. A path that does not exist also
    // gives false, so a false result does not tell a hidden part from an absent one.
    static bool Shown(Engine::GameObject& row, const std::string& path) {
        auto* object = row.Find(path);
        return object && object->ActiveSelf();
    }

    // Declaration order matters. The session opens its files in folder, the runtime needs the
    // clock, and ui needs the runtime and the sprites. Destruction runs backwards:
    // hideSubscription goes first, while the counter its callback changes still exists, and the
    // session goes before its folder.
    RecordedTileClicks tiles;
    TestSupport::TempFolder folder;
    Session s{folder.Path(), std::make_shared<Framework::Data::PosixFileSystem>()};
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    std::shared_ptr<Framework::Ui::ViewDisplayManager> manager;
    MilestoneEventView* view = nullptr;
    int closed = 0, hidden = 0;
    Di::Subscription hideSubscription;
};

// 300 points lie between the targets 250 and 1000, so the first two milestones are reached and the
// third is not. The statuses are written by Prepare to match.
TEST_F(MilestoneWindow, ListsTheMilestonesAndClaimsAReachedFreeCellOnce) {
    s.Prepare(300, {{"f1", S::Claimed}, {"f2", S::Completed}, {"v1", S::Completed}, {"v2", S::Completed}}, {});
    Open(false);
    ASSERT_TRUE(view->CurrentLayout());
    // Six definitions make three rows, because a free and a premium milestone with the same target
    // (100, 250 or 1000) share one.
    ASSERT_EQ(view->CurrentLayout()->Rows.size(), 3u);
    EXPECT_EQ(view->CurrentTab(), MilestoneEventView::Tab::Event);  // a free cell waits, no quest does
    EXPECT_TRUE(view->Owner()->Find("Window/Event")->ActiveSelf());
    EXPECT_FALSE(view->Owner()->Find("Window/Quests")->ActiveSelf());
    EXPECT_EQ(view->Owner()->Find("Window/Event/BuyButton/Price")->GetComponent<Engine::Text>()->text, "$4.99");
    EXPECT_TRUE(Shown(Row(0), "Free/Claimed"));
    EXPECT_TRUE(Shown(Row(1), "Free/ClaimButton"));
    EXPECT_FALSE(Shown(Row(2), "Free/ClaimButton"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Shown(Row(i), "Premium/Lock")) << i;
        EXPECT_FALSE(Shown(Row(i), "Premium/ClaimButton")) << i;  // reached, but no premium track
    }
    view->Claim("v2");  // the lock is not all: the window refuses it too
    Row(1).Find("Free/ClaimButton")->GetComponent<Engine::Button>()->Press();
    s.Settle();
    EXPECT_EQ(s.Status("f2"), S::Claimed);
    EXPECT_EQ(s.Status("v2"), S::Completed);
    // The free claim arrives at the rewarder, and the refused v2 leaves no trace there.
    EXPECT_EQ(s.rewarder.paid, (std::vector<std::string>{"f2"}));
    view->Claim("f2");  // a second tap finds it claimed
    s.Settle();
    EXPECT_EQ(s.rewarder.paid.size(), 1u);
    EXPECT_TRUE(Shown(Row(1), "Free/Claimed"));
    EXPECT_FALSE(Shown(Row(1), "Free/ClaimButton"));

    // One press must both run OnClose and fire HideSignal, each exactly once.
    view->Owner()->Find("Window/btnClose")->GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(view->IsShowing());
}

// 120 points reach the 100-point row alone. The owned track "Pass" is the event's CachedName,
// which is what opens the premium cells.
TEST_F(MilestoneWindow, WithThePremiumTrackItsReachedCellsClaimAndTheBuyButtonGoes) {
    s.Prepare(120, {{"f1", S::Claimed}, {"v1", S::Completed}}, {"Pass"});
    Open(false);
    EXPECT_FALSE(Shown(Row(0), "Premium/Lock"));
    EXPECT_TRUE(Shown(Row(0), "Premium/ClaimButton"));
    EXPECT_FALSE(view->Owner()->Find("Window/Event/BuyButton")->ActiveSelf());
    EXPECT_EQ(view->CurrentTab(), MilestoneEventView::Tab::Event);
    Row(0).Find("Premium/ClaimButton")->GetComponent<Engine::Button>()->Press();
    s.Settle();
    EXPECT_EQ(s.Status("v1"), S::Claimed);
}

// 50 points are short of the first target, 100, so no cell waits. The second Open works on the
// same record, which leaves the first-open flag as the reason for the other tab.
TEST_F(MilestoneWindow, NothingToClaimOpensTheQuestTabAndTheFirstOpenTheEventTab) {
    s.Prepare(50, {}, {});
    Open(false);
    EXPECT_EQ(view->CurrentTab(), MilestoneEventView::Tab::Quests);
    EXPECT_TRUE(view->Owner()->Find("Window/Quests")->ActiveSelf());
    view->Owner()->Find("Window/btnClose")->GetComponent<Engine::Button>()->Press();
    Open(true);
    EXPECT_EQ(view->CurrentTab(), MilestoneEventView::Tab::Event);
}

// Needs neither Prepare nor Open: ShowReward is called on a view that is constructed but not
// showing.
TEST_F(MilestoneWindow, ATapOnABoardItemRewardOpensItsInformationAndOthersNothing) {
    struct Case {
        Data::RewardType type;
        const char* value;
        bool opens;
    };
    // A tile reward names its kind as text in Value. "Wood" resolves to TileType::Wood,
    // "NoSuchItem" resolves to no kind, and the gold reward is no tile at all.
    for (const Case c : {Case{Data::RewardType::Tile, "Wood", true}, Case{Data::RewardType::Tile, "NoSuchItem", false},
                         Case{Data::RewardType::Gold, "25", false}}) {
        // Cleared for each case, so the count below belongs to this reward alone.
        tiles.clicks.clear();
        Data::RewardData reward;
        reward.Type = c.type;
        reward.Value = c.value;
        reward.Level = 3;
        reward.Seed = 7;
        view->ShowReward(reward);
        // Fatal on purpose: with a wrong count, the clicks[0] reads below could go past the end.
        ASSERT_EQ(tiles.clicks.size(), c.opens ? 1u : 0u) << c.value;
        if (c.opens) {
            EXPECT_EQ(tiles.clicks[0].type, Data::TileType::Wood);
            EXPECT_EQ(tiles.clicks[0].level, 3);
            EXPECT_EQ(tiles.clicks[0].seed, 7);
        }
    }
}

}  // namespace
}  // namespace PassTest
