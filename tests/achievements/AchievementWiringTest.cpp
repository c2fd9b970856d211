// The game's wiring of the achievements: the minimum-level gate of the initializer, the claim key
// of an achievement of no event, and the ledger rewarder paying each claim once.
#include <gtest/gtest.h>

#include "AchievementWorld.h"
#include "achievements/AchievementInitializer.h"
#include "achievements/AchievementRewarder.h"
#include "achievements/AchievementsProgress.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "data/records/RewardLedgerState.h"
#include "platform/base/Clock.h"
#include "rewards/IRewardViewQueue.h"
#include "rewards/RandomRewardBoxResolver.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSignalHandler.h"

namespace AchievementsTest {
namespace {

// Answers each cached read with the same value, whatever key is asked for, so a test sets the
// minimum level without knowing the setting's name.
class FixedSettings final : public Core::IServerSettings {
public:
    const Core::SettingValue& ReadCachedValue(std::string_view, Core::SettingType) override { return value; }
    bool IsReady() const override { return true; }
    // The listener is dropped, so a settings update cannot open the gate; in these tests that is
    // left to the player's level.
    ListenerId AddOnSettingsUpdated(std::function<void(IServerSettings&)>) override { return 1; }
    void RemoveOnSettingsUpdated(ListenerId) override {}
    std::string GetSettingForVersion(std::string_view, std::string_view, std::string_view d) override {
        return std::string(d);
    }
    std::map<std::string, std::string> ParseSetting(std::string_view) override { return {}; }
    Core::SettingValue value = std::int32_t{1};
};

// ---- the gate --------------------------------------------------------------------------------

TEST(AchievementGate, BelowTheMinimumLevelNothingStartsAndTheLevelUpEnablesOnce) {
    AchievementWorld w({Long("m", "MergeTile", 1)});
    FixedSettings settings;
    settings.value = std::int32_t{5};
    AchievementsProgress progress;
    int started = 0;
    progress.AddOnStarted([&started] { ++started; });
    w.player.record.XpLevel = 3;
    AchievementInitializer init(Unowned(w.bus), Unowned(w.player),
                                Di::Optional<Core::IServerSettings>(Unowned<Core::IServerSettings>(settings)),
                                Di::Optional<AchievementsProgress>(Unowned(progress)));
    init.Initialize();
    // Reaches the target of 1 and is forced, yet leaves no status behind, because counting is off
    // until the gate opens.
    w.Increment("MergeTile", 1, true);
    EXPECT_FALSE(init.IsInited());
    EXPECT_FALSE(w.tracker->IsInitialized());
    EXPECT_TRUE(w.State().AchievementStatuses.empty());
    EXPECT_EQ(w.initializedCount, 0);
    // The third field is the new level. The player record still says 3, so the gate opens on the
    // level carried by the signal, and 5 is enough for a minimum of 5.
    w.bus.Fire(Rewards::ExperienceTracker::XpUpdatedSignal{0, 10, 5});
    EXPECT_TRUE(w.tracker->IsInitialized());
    EXPECT_EQ(w.initializedCount, 1);
    EXPECT_EQ(started, 1);
    w.bus.Fire(Rewards::ExperienceTracker::XpUpdatedSignal{0, 10, 6});
    EXPECT_EQ(w.initializedCount, 1) << "once per run";
    EXPECT_EQ(w.State().AchievementStats["MergeTile"], 0) << "the early merge was not counted";
}

TEST(AchievementGate, ASavedLevelThatSufficesEnablesAtStart) {
    AchievementWorld w({Long("m", "MergeTile", 1)});
    w.player.record.XpLevel = 1;
    // Settings and progress are optional. Without them a saved level of 1 is enough, and
    // Initialize enables at once without waiting for a level signal.
    AchievementInitializer init(Unowned(w.bus), Unowned(w.player));
    init.Initialize();
    EXPECT_TRUE(w.tracker->IsInitialized());
    EXPECT_EQ(w.Status("m"), AchievementStatus::Unlocked);
}

// ---- the claim key -----------------------------------------------------------------------------

TEST(AchievementClaimKey, AnAchievementOfNoEventIsKeyedByWhenItWasReached) {
    using Rewards::RewardClaimKeys;
    // With an event id the key is the event, the word achievement and the achievement id. A
    // completion time passed along does not change it, so one event instance pays an achievement
    // once.
    EXPECT_EQ(RewardClaimKeys::Achievement("evt-7", "a1"), std::optional<std::string>("evt-7:achievement:a1"));
    EXPECT_EQ(RewardClaimKeys::Achievement("evt-7", "a1", 5), std::optional<std::string>("evt-7:achievement:a1"))
        << "an event instance keeps its key";
    // Without an event the completion time takes the place of the scope. A repeated claim of one
    // completion gives the same key, while reaching the achievement again later gives another.
    EXPECT_EQ(RewardClaimKeys::Achievement("", "a1", 1767225600000),
              std::optional<std::string>("achievement:a1:1767225600000"));
    EXPECT_EQ(RewardClaimKeys::Achievement("", "a1"), std::nullopt) << "nothing to scope it by";
    // An empty achievement id gives no key even when a time is present.
    EXPECT_EQ(RewardClaimKeys::Achievement("", "", 5), std::nullopt);
}

// ---- the ledger rewarder -----------------------------------------------------------------------

class FixedClock final : public Engine::IClock {
public:
    double MonotonicSeconds() const override { return 0; }
    // The ledger has this clock to itself. Tests that step a day move the world's `time`, which
    // the rewarder and the claim command read, and the ledger stays at kMonday.
    Engine::UtcTime UtcNow() const override { return kMonday; }
};

// Swallows what the ledger reports, apart from the achievement events, which go through the
// world's own analytics.
class QuietAnalytics final : public Core::ISendAnalyticsCommand {
public:
    void Invoke(std::string_view, Framework::Core::EventParameters&) override {}
    void InvokeError(std::string_view, Framework::Core::EventParameters*) override {}
    void SetInGrandOpening(bool) override {}
};

// Popups wait until the test closes them: closing lands every item and delivers the row.
class HeldPopups final : public Rewards::IRewardViewQueue {
public:
    void Invoke(Request request) override { open.push_back(std::move(request)); }
    void AddOnPresentFailed(PresentFailed) override {}
    void CloseAll(Rewards::RewardLanding& landing, Rewards::RewardLedger& ledger, int& granted) {
        // The list is taken out before the loop because OnClose may queue another popup, which
        // would change the vector being walked. Such a popup stays in open until the next
        // CloseAll.
        auto requests = std::move(open);
        open.clear();
        for (auto& r : requests) {
            const auto order = Rewards::RewardLanding::Order(r.Set);
            // Landing goes through the last index of the order, size minus one, so a set of one
            // item lands through index 0.
            granted += landing.LandThrough(r.LedgerRowId, order, static_cast<int>(order.size()) - 1,
                                           [](const Rewards::RewardLanding::Item&) {});
            // The row is marked delivered before OnClose runs, so whoever finishes the claim there
            // finds the reward already settled.
            ledger.MarkDelivered(r.LedgerRowId);
            if (r.OnClose) r.OnClose();
        }
    }
    std::vector<Request> open;
};

// Puts the real ledger, landing and rewarder on top of the achievement world, next to the base's
// own claim command, which listens to the same signal. Tests that claim through the ledger dispose
// of the base command first.
struct LedgerWorld : AchievementWorld {
    // One daily under a daily limit of 1, so each roll that finds it free must draw it and no test
    // depends on the seed.
    LedgerWorld() : AchievementWorld({Long("daily", "MergeTile", 1, AchievementRefresh::Daily)}, 1, 0) {
        // The signal is declared on the bus before it is subscribed to. The members below are
        // already built when this body runs, so the ledger can be initialized here.
        bus.DeclareSignal<Rewards::RewardSignalHandler::GrantSpriteRewardSignal>();
        sprites = bus.Subscribe<Rewards::RewardSignalHandler::GrantSpriteRewardSignal>(
            [this](const Rewards::RewardSignalHandler::GrantSpriteRewardSignal& s) { flights.push_back(s); });
        ledger->Initialize();
    }
    // Reaches the daily and claims it through the ledger rewarder, `position` set for a tap.
    void Reach() { Increment("MergeTile", 1, true); }
    // True when the claim succeeded at once; a claim through a popup succeeds when the popup is
    // done, which `claimed` tells afterwards.
    bool ClaimThroughLedger(std::optional<Engine::Vec2> position = std::nullopt) {
        // Reset before the signal is fired, because OnSuccess may run inside Fire; a reset
        // afterwards would wipe out a claim that had just succeeded.
        claimed = false;
        AchievementClaimedCommand::Signal s;
        s.Achievement = "daily";
        // The position selects the path: with one the rewards land on the row at once with a
        // flight, without one they wait for a popup.
        if (position) s.RewarderData = *position;
        s.OnSuccess = [this] { claimed = true; };
        bus.Fire(s);
        return claimed;
    }
    bool claimed = false;
    int Rows() const { return static_cast<int>(ledgerRecord.record.Rows.size()); }

    // Members are built in the order written, and each group is handed to the next: record, popups
    // and clock to the landing and ledger, those to the rewarder, and the rewarder to the claim
    // command. Moving one above what it takes would pass on something not yet built.
    TestSupport::RecordStub<Data::RewardLedgerState> ledgerRecord;
    HeldPopups popups;
    FixedClock clock;
    QuietAnalytics quiet;
    std::shared_ptr<Rewards::RewardLanding> landing =
        std::make_shared<Rewards::RewardLanding>(Unowned(ledgerRecord), nullptr);
    std::shared_ptr<Rewards::RewardLedger> ledger = std::make_shared<Rewards::RewardLedger>(
        Unowned(ledgerRecord), Unowned<Rewards::IRewardViewQueue>(popups),
        std::make_shared<Rewards::RandomRewardBoxResolver>(nullptr, nullptr), landing, Unowned<Engine::IClock>(clock),
        Unowned<Core::ISendAnalyticsCommand>(quiet));
    AchievementRewarder ledgerRewarder{setCache, Unowned(bus),    ledger,
                                       landing,  Unowned(record), Unowned<Framework::Core::ITimeProvider>(time)};
    AchievementClaimedCommand ledgerClaims{
        Unowned(bus), tracker,      Unowned<IAchievementRewarder>(ledgerRewarder), Unowned(record),
        analytics,    requirements, Unowned<Framework::Core::ITimeProvider>(time)};
    std::vector<Rewards::RewardSignalHandler::GrantSpriteRewardSignal> flights;
    int granted = 0;
    Di::Subscription sprites;
};

TEST(AchievementRewarder, AListClaimPaysThroughThePopupOnceAndIsClaimedBeforeItShows) {
    LedgerWorld w;
    // Left in place, the base command would answer the same signal and pay through the world's
    // recording rewarder.
    w.claimedCommand.Dispose();  // only the ledger's rewarder pays here
    w.Enable();
    ASSERT_EQ(w.Status("daily"), AchievementStatus::Unlocked);
    w.Reach();
    EXPECT_FALSE(w.ClaimThroughLedger()) << "finishes when the popup closes";
    EXPECT_EQ(w.record.saved.GetStatus("daily"), AchievementStatus::Claimed) << "saved before the popup shows";
    ASSERT_EQ(w.Rows(), 1);
    const auto completedAt = w.ledgerRecord.record.Rows[0].ClaimKeys;
    ASSERT_EQ(completedAt.size(), 1u);
    // Finding the prefix at position 0 means the key starts with it. The rest is the completion
    // time, which is not spelled out here.
    EXPECT_EQ(completedAt[0].rfind("achievement:daily:", 0), 0u);
    w.popups.CloseAll(*w.landing, *w.ledger, w.granted);
    EXPECT_EQ(w.granted, 1);
    EXPECT_TRUE(w.claimed) << "the claim finished with the popup";
    // The helper resets the flag before firing, so false here shows that the second claim did not
    // call OnSuccess.
    EXPECT_FALSE(w.ClaimThroughLedger()) << "a second claim is refused by the tracker";
    EXPECT_EQ(w.Rows(), 1);
}

TEST(AchievementRewarder, AClaimReplayedAfterACrashIsRefusedByTheLedgerAndStillFinishes) {
    LedgerWorld w;
    w.claimedCommand.Dispose();
    w.Enable();
    w.Reach();
    // The crash: the row was written, the record still says Completed.
    const AchievementState beforeClaim = w.State();
    // Writes the row and its claim key to the ledger record. Putting the old achievement record
    // back afterwards leaves the two records disagreeing, as they would if the run ended between
    // the two saves.
    w.ClaimThroughLedger();
    w.record.record = beforeClaim;
    w.tracker = nullptr;  // the old run's tracker is gone; the record is what survives
    LedgerWorld next;
    // Both records are replaced before Enable, so the new run starts from the saved Completed
    // status. The completion time comes along with it, and the claim therefore builds the key that
    // the copied row already holds.
    next.ledgerRecord.record = w.ledgerRecord.record;
    next.record.record = beforeClaim;
    next.claimedCommand.Dispose();
    next.Enable();
    ASSERT_EQ(next.Status("daily"), AchievementStatus::Completed);
    EXPECT_TRUE(next.ClaimThroughLedger()) << "the held key finishes the claim at once";
    EXPECT_EQ(next.Rows(), 1) << "paid once";
    EXPECT_TRUE(next.popups.open.empty());
    // The refused payment still moves the status on; otherwise the achievement would stay
    // Completed and be offered again in each run.
    EXPECT_EQ(next.Status("daily"), AchievementStatus::Claimed);
}

TEST(AchievementRewarder, TheSameDailyReachedAgainAfterALaterRollPaysAgain) {
    LedgerWorld w;
    w.claimedCommand.Dispose();
    w.Enable();
    w.Reach();
    w.ClaimThroughLedger();
    w.popups.CloseAll(*w.landing, *w.ledger, w.granted);
    // Noon on Tuesday is a new UTC day, and the claimed daily is free to be drawn again. It is the
    // one candidate, so the roll unlocks it.
    w.time.now += 24h;
    w.bus.Fire(RefreshAchievementsSignal{});
    w.Frames(2.5f);
    ASSERT_EQ(w.Status("daily"), AchievementStatus::Unlocked) << "the next day's roll";
    w.Reach();
    ASSERT_EQ(w.Status("daily"), AchievementStatus::Completed);
    // The second completion is a day later, so its key differs from the one on the first row and
    // the ledger accepts it. The popup may stay open, as the row is written when the claim is
    // made.
    w.ClaimThroughLedger();
    EXPECT_EQ(w.Rows(), 2) << "a new completion, a new key";
}

TEST(AchievementRewarder, ATapLandsEachRewardOnTheRowWithAFlightAndFinishesAtOnce) {
    LedgerWorld w;
    w.claimedCommand.Dispose();
    w.Enable();
    w.Reach();
    // True straight away: no popup stands between the payment and OnSuccess, so the row is already
    // settled when the call returns.
    EXPECT_TRUE(w.ClaimThroughLedger(Engine::Vec2{3, 4}));
    ASSERT_EQ(w.flights.size(), 1u);
    EXPECT_EQ(w.flights[0].FromPosition.x, 3);
    EXPECT_EQ(w.flights[0].Reward.Value, "10");
    EXPECT_EQ(w.flights[0].Reason, "AchievementClaimed");
    ASSERT_EQ(w.Rows(), 1);
    EXPECT_FALSE(w.ledgerRecord.record.Rows[0].IsPending());
    EXPECT_EQ(w.ledgerRecord.record.Rows[0].GrantedCount, 1);
    EXPECT_TRUE(w.popups.open.empty()) << "no popup for a tap";
}

TEST(AchievementRewarder, AnUnknownAchievementPaysNothingAndNeverCompletes) {
    LedgerWorld w;
    bool completed = false;
    // The rewarder is called directly, past the tracker's status check. An id missing from the set
    // writes no row and leaves the callback uncalled, so a caller must not wait for it.
    w.ledgerRewarder.ApplyReward("nobody", {}, "AchievementClaimed", "", "", [&completed] { completed = true; });
    EXPECT_FALSE(completed);
    EXPECT_EQ(w.Rows(), 0);
}

}  // namespace
}  // namespace AchievementsTest
