// The race's track window of the shipped template, over the real reward ledger: a claim plays the
// tier row's claim first and pays only when it ends, once; the next row then unlocks (and shows
// reached when the score is already there); a tier the event has already advanced past, or whose
// claim key is spent, pays nothing and closes the window. The end window: its intro guards the
// close button for two seconds, and the close plays the outro before the window closes and pays.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CommunityWorld.h"
#include "community/VavozurizArivCommunityEventEndView.h"
#include "community/VavozurizArivCommunityRewardTrackView.h"
#include "core/LocalizedTextProvider.h"
#include "data/LanguageData.h"
#include "platform/di/Container.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/canvas/RewardListItemView.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"
#include "ui/ViewSceneTestSupport.h"
#include "ui/binding/BindingContext.h"

namespace CommunityTest {
namespace {

namespace Rewards = Pebblefen::Rewards;
namespace Framework = Pebblefen::Framework;
namespace Ui = Pebblefen::Ui;
using TrackView = Community::VavozurizArivCommunityRewardTrackView;
constexpr const char* kInstance = "PvpCommunityEvent__7";

// Opens the track window from its scene with hand-made collaborators and steps time by hand. The
// event behind the window is replaced by two callbacks, and the close request is counted from its
// signal.
class RaceTrackWindow : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        container.SetRuntime(&runtime);
        // The rows' labels look their texts up.
        files = std::make_shared<Engine::AppFiles>(folder.Path() / "files");
        auto texts = std::make_shared<Pebblefen::Core::LocalizedTextProvider>(
            std::make_shared<Data::LanguageData>(),
            std::make_shared<Engine::DeviceInfo>(*files, Engine::AppBuild{"1.0", "1"}));
        container.Bind<Pebblefen::Core::LocalizedTextProvider>().FromInstance(texts);
        ui.SetScreenSize({1080, 1920});
        auto loaded = UiTest::LoadViewScene(runtime, "Templates/Views/VavozurizArivCommunityRewardTrackView");
        view = loaded.scene->FindObjectOfType<TrackView>();
        manager = loaded.manager;
        // A granted reward reaches the currency record without a popup being played, so `Coins()`
        // can be compared soon after a claim.
        rewards.LandAtOnce();
        bus->DeclareSignal<Ui::SignalView::CloseViewSignal>().OptionalSubscriber();
        closing = bus->Subscribe<Ui::SignalView::CloseViewSignal>([this](const auto&) { ++closed; });
        // The ledger belongs to the `rewards` member, so the shared pointer gets a deleter that
        // does nothing; an ordinary one would free it a second time.
        view->Construct(std::shared_ptr<Rewards::RewardLedger>(&rewards.Ledger(), [](auto*) {}), {}, {}, {}, {},
                        std::make_shared<Ui::BindingContext>(container), loaded.overlay, manager, bus, nullptr,
                        Di::Optional<Engine::Tweener>(tweener));
    }
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    // The window opened on tier `next` with a total score of `score` over tiers of 10, 25 and 60.
    void Open(int score, int next) {
        // The window takes progress within the current tier, not the total. `Open(30, 1)` has 10
        // behind it, so it shows 20 of 25 - 10 = 15, which is reached. For tier 0 nothing is
        // subtracted, and for `next` = 3, past the last tier, the target is 0.
        TrackView::ViewData d;
        d.PersonalRewardTrack = {Tier(10, 1), Tier(25, 2), Tier(60, 3)};
        const int previous = next >= 1 ? d.PersonalRewardTrack[static_cast<std::size_t>(next - 1)].TargetValue : 0;
        d.NextPersonalRewardIndex = next;
        d.PersonalCurrentValue = score - previous;
        d.PersonalTargetValue =
            next < 3 ? d.PersonalRewardTrack[static_cast<std::size_t>(next)].TargetValue - previous : 0;
        d.InstanceId = kInstance;
        d.EventId = "PvpCommunityEvent";
        // Agrees to each request and notes the tier, so a refusal in these tests has to come from
        // the claimable check or from the ledger.
        d.TryClaimReward = [this](int tier) {
            advanced.push_back(tier);
            return true;
        };
        // Reads `eventNext` when the window asks, not when it opens, so a test can move the event
        // on after `Open`. With `eventNext` at 2, tier 1 is no longer claimable.
        d.IsRewardClaimable = [this](int tier) { return tier >= eventNext; };
        view->Owner()->SetActive(true);
        view->Show(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<TrackView>(), .Data = d});
        Run(0.1);
    }
    void Run(double seconds) {
        // Frames are a hundredth of a second. The added half rounds to the nearest count, as a
        // product such as 0.29 * 100 falls just below 29 and would lose a frame when cut to an
        // int.
        for (int i = 0, n = static_cast<int>(seconds * 100 + 0.5); i < n; ++i) {
            runtime.RunFrame(0.01);
            // Layout follows each frame, so the rows are placed after whatever the frame changed.
            ui.Layout();
        }
    }
    Rewards::Canvas::RewardListItemView* Row(int tier) {
        // The last tier on top, under the row template.
        auto& children = view->Owner()->Find("Window/List/Content")->Children();
        // Child 0 is the template and the tiers follow in reverse: tier 2 is child 1, tier 1 is
        // child 2 and tier 0 is child 3. An index past the children gives null rather than a bad
        // access.
        const std::size_t at = 3 - static_cast<std::size_t>(tier);
        return at < children.size() ? children[at]->GetComponent<Rewards::Canvas::RewardListItemView>() : nullptr;
    }
    std::string Button() {
        return view->Owner()->Find("Window/PlayClaimButton/Label")->GetComponent<Engine::Text>()->text;
    }
    double Coins() { return rewards.record->record.Currencies[Data::CurrencyType::Coins]; }
    // Counts ledger rows that carry the tier's claim key, so a double payment would show as 2
    // whatever the amounts were.
    int Paid(int tier) {
        int n = 0;
        for (const auto& row : rewards.Rows())
            n += row.HasClaimKey(*Rewards::RewardClaimKeys::PersonalTier(kInstance, tier));
        return n;
    }

    // Members are built in this order, and the runtime needs the clock just as the UI system and
    // the tweener need the runtime.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    TestSupport::TempFolder folder{"race-track"};
    std::shared_ptr<Engine::AppFiles> files;
    Di::Container container{"UserInterface"};  // makes the tier rows
    std::shared_ptr<Engine::Tweener> tweener = std::make_shared<Engine::Tweener>(runtime);
    std::shared_ptr<Framework::Ui::ViewDisplayManager> manager;
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("UserInterface");
    RewardsTest::RewardsWorld rewards;
    Di::Subscription closing;
    TrackView* view = nullptr;
    std::vector<int> advanced;
    int eventNext = 0;  // the event's own next tier
    int closed = 0;
};

TEST_F(RaceTrackWindow, AClaimPlaysTheRowFirstThenPaysOnceAndUnlocksTheNext) {
    Open(30, 1);
    // Three tiers and the row template.
    ASSERT_EQ(view->Owner()->Find("Window/List/Content")->Children().size(), 4u);
    ASSERT_NE(Row(1), nullptr);
    eventNext = 1;
    EXPECT_EQ(Button(), "Claim");
    EXPECT_TRUE(Row(2)->IsLocked());
    const double before = Coins();

    view->OnClaimClicked();
    EXPECT_TRUE(view->IsClaiming());
    EXPECT_TRUE(Row(1)->IsClaimed()) << "the row shows claimed at once";
    EXPECT_EQ(Paid(1), 0) << "nothing paid while the row plays its claim";
    // Has to be ignored: the checks below expect one payment and one entry in `advanced`.
    view->OnClaimClicked();  // a second tap during the animation

    // Long enough for the row's claim to end and the payment to follow. The unlocking of the next
    // row gets another half second below.
    Run(0.5);
    EXPECT_EQ(Paid(1), 1);
    // `Tier(25, 2)` pays two coins.
    EXPECT_DOUBLE_EQ(Coins(), before + 2);
    EXPECT_EQ(advanced, (std::vector<int>{1}));
    EXPECT_EQ(view->NextIndex(), 2);
    Run(0.5);
    EXPECT_FALSE(Row(2)->IsLocked()) << "the next row unlocked";
    EXPECT_FALSE(Row(2)->IsCompleted()) << "30 of 60: not reached";
    EXPECT_EQ(Button(), "Play");
    // With the next tier unreached the same button claims nothing, and it sends no close request
    // either.
    view->OnClaimClicked();
    Run(0.5);
    EXPECT_EQ(Paid(2), 0);
    EXPECT_EQ(closed, 0);
}

TEST_F(RaceTrackWindow, AnUnlockedTierAlreadyReachedShowsReached) {
    // Tier 1 opens at 60 of 15. Once it is claimed, tier 2 stands at 70 - 25 = 45 of 60 - 25 = 35,
    // so it is reached the moment it unlocks.
    Open(70, 1);
    eventNext = 1;
    view->OnClaimClicked();
    Run(1);
    EXPECT_EQ(Paid(1), 1);
    EXPECT_FALSE(Row(2)->IsLocked());
    EXPECT_TRUE(Row(2)->IsCompleted()) << "70 of 60";
    EXPECT_EQ(Button(), "Claim");
}

// Claims the window must refuse, each paying nothing more and closing the window.
TEST_F(RaceTrackWindow, RefusedClaimsPayNothingAndClose) {
    // The two cases stop at different gates. When the event has moved on, the claimable check
    // fails and `TryClaimReward` is not asked. When the key is spent, the event agrees first and
    // the ledger then refuses.
    struct Case {
        const char* name;
        int eventNext;      // the event's next tier when the animation ends
        bool keySpent;      // the tier's claim key is in the ledger already
        int advancedCalls;  // TryClaimReward asked
    };
    // The spent key comes last because the ledger is shared by both cases and would keep that key
    // for any case after it.
    for (const Case& c : {Case{"the event moved on", 2, false, 0}, Case{"the key is spent", 1, true, 1}}) {
        SCOPED_TRACE(c.name);
        advanced.clear();
        closed = 0;
        if (c.keySpent) {
            Rewards::RewardSet set;
            set.Rewards = {RewardsTest::RewardsWorld::Coins(2)};
            // Takes the tier's key ahead of the window. `Paid(1)` is then already 1, which is why
            // the test compares with `paidBefore` and not with zero.
            ASSERT_TRUE(rewards.Ledger().Grant(set, {Rewards::RewardClaimKeys::PersonalTier(kInstance, 1)}));
        }
        const int paidBefore = Paid(1);
        Open(30, 1);
        eventNext = c.eventNext;
        view->OnClaimClicked();
        Run(0.5);
        EXPECT_EQ(Paid(1), paidBefore);
        EXPECT_EQ(static_cast<int>(advanced.size()), c.advancedCalls);
        EXPECT_EQ(closed, 1);
        // A refusal must also end the claiming state, or the window would go on ignoring taps.
        EXPECT_FALSE(view->IsClaiming());
    }
}

// Shows the end window in `SetUp` without running a frame, so each test begins at the very start
// of the intro.
class RaceEndWindowScene : public ::testing::Test {
protected:
    using EndView = Community::VavozurizArivCommunityEventEndView;
    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        ui.SetScreenSize({1080, 1920});
        auto loaded = UiTest::LoadViewScene(runtime, "Templates/Views/VavozurizArivCommunityEventEndView");
        view = loaded.scene->FindObjectOfType<EndView>();
        rewards.LandAtOnce();
        view->Construct(loaded.overlay, loaded.manager, bus, nullptr, Di::Optional<Engine::Tweener>(tweener),
                        std::shared_ptr<Rewards::RewardLedger>(&rewards.Ledger(), [](auto*) {}));
        EndView::ViewData d;
        d.RankRewards = {RewardsTest::RewardsWorld::Coins(200)};
        d.InstanceId = kInstance;
        d.EventId = "PvpCommunityEvent";
        // Counts runs of the callback, so closing twice would show as 2.
        d.OnClosed = [this] { ++closedRuns; };
        view->Owner()->SetActive(true);
        view->Show(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<EndView>(), .Data = d});
    }
    void TearDown() override { TestSupport::SetLogQuiet(false); }
    void Run(double seconds) {
        // No layout pass is needed here, since the tests read the window's scale from its
        // transform.
        for (int i = 0, n = static_cast<int>(seconds * 100 + 0.5); i < n; ++i) runtime.RunFrame(0.01);
    }
    float Scale() { return view->Owner()->Find("Window")->GetTransform().localScale.x; }
    // The rank has one key per instance, so more than one row here would mean the prize was paid
    // twice.
    int Paid() {
        int n = 0;
        for (const auto& row : rewards.Rows()) n += row.HasClaimKey(*Rewards::RewardClaimKeys::Rank(kInstance));
        return n;
    }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    std::shared_ptr<Engine::Tweener> tweener = std::make_shared<Engine::Tweener>(runtime);
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("UserInterface");
    RewardsTest::RewardsWorld rewards;
    EndView* view = nullptr;
    int closedRuns = 0;
};

TEST_F(RaceEndWindowScene, TheIntroGuardsTheButtonAndTheOutroPlaysBeforeThePrize) {
    // Tapped before the first frame. The tap must be dropped and not remembered, which is why the
    // window is still open 1.5 seconds later.
    view->CloseButtonClicked();
    Run(1.5);
    EXPECT_FALSE(view->IsClosing()) << "a tap during the intro does nothing";
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // Brings the total to 2.1 seconds, just past the guard.
    Run(0.6);
    ASSERT_TRUE(view->CanClose());
    view->CloseButtonClicked();
    // A second tap while the outro plays must not start another close; one payment and one
    // `OnClosed` run are expected at the end.
    view->CloseButtonClicked();
    EXPECT_TRUE(view->IsClosing());
    // Stops inside the outro, when the scale has dropped but the prize is still unpaid. The next
    // quarter second carries it past the end.
    Run(0.25);
    EXPECT_EQ(Paid(), 0) << "the outro plays first";
    EXPECT_LT(Scale(), 0.9f) << "the window shrinks away";
    Run(0.25);
    EXPECT_EQ(Paid(), 1);
    EXPECT_EQ(closedRuns, 1);
    EXPECT_FALSE(view->IsClosing());
}

}  // namespace
}  // namespace CommunityTest
