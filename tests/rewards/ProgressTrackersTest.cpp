// The play trackers and the welcome-back decision on a manual clock: play time per island and in
// all in whole five-second steps, one "DailySession" a universal day (and again after the weekly
// reset), and the welcome-back popup at an absence of the catalog's days, once the achievements
// run and the island shows, and again on a resume after a long pause.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <memory>
#include <vector>

#include "RewardsTestDoubles.h"
#include "data/StickerBookData.h"
#include "data/records/PlayerState.h"
#include "data/records/WorldState.h"
#include "framework/core/EventHandlers.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "platform/base/Clock.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Timers.h"
#include "rewards/DailySessionTracker.h"
#include "rewards/IAchievementsProgress.h"
#include "rewards/ICloudsCleared.h"
#include "rewards/PlaytimeTracker.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/WelcomeBackGiftTracker.h"
#include "rewards/WelcomeBackGiftView.h"
#include "support/FakeLifecycle.h"
#include "ui/SignalView.h"

namespace {

using namespace Pebblefen;
using namespace Pebblefen::Rewards;
using RewardsTest::CountingSaveManager;
using SaveTime = Framework::Data::SaveTime;
using namespace std::literals::chrono_literals;

// Time stands still until a test moves it. It is separate from the runtime's clock, so running
// frames does not change the date, and changing the date fires no timer.
class ManualTime final : public Framework::Core::ITimeProvider {
public:
    Engine::UtcTime Now() const override { return now; }
    float GameTime() const override { return 0; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
    int ModifierMinutes() const override { return 0; }
    // 2027-01-15 10:00 UTC.
    Engine::UtcTime now = Engine::UtcTime(std::chrono::sys_days(std::chrono::year(2027) / 1 / 15) + 10h);
};

// The achievements as the trackers hear them: a start and a weekly reset, on call.
class Achievements final : public IAchievementsProgress {
public:
    ListenerId AddOnStarted(std::function<void()> handler) override { return started.Add(std::move(handler)); }
    void RemoveOnStarted(ListenerId id) override { started.Remove(id); }
    ListenerId AddOnWeeklyReset(std::function<void()> handler) override { return reset.Add(std::move(handler)); }
    void RemoveOnWeeklyReset(ListenerId id) override { reset.Remove(id); }
    // Raises the event to whoever is registered at that moment, as often as a test calls it;
    // hearing it only once is left to the listener.
    void Start() { started.Raise("test"); }
    void WeeklyReset() { reset.Raise("test"); }
    Framework::Core::EventHandlers<> started, reset;
};

// Keeps each handler for good and returns an empty subscription, so dropping the subscription
// removes nothing. A test that builds several trackers therefore needs a new double for each.
class Clouds final : public ICloudsCleared {
public:
    Di::Subscription OnCloudsCleared(std::function<void()> handler) override {
        handlers.push_back(std::move(handler));
        return {};
    }
    void Clear() {
        // Works on a copy, because a handler may register another one while it runs, and growing
        // the vector would invalidate the loop.
        auto copy = handlers;
        for (auto& h : copy) h();
    }
    std::vector<std::function<void()>> handlers;
};

// Stamps are compared for equality, so the manual time is brought to the milliseconds of the saved
// form first.
SaveTime Ms(Engine::UtcTime t) { return std::chrono::time_point_cast<std::chrono::milliseconds>(t); }

// ---- Play time ------------------------------------------------------------------------------

TEST(PlaytimeTracker, TwelveSecondsOfPlayAddTwoWholeStepsToTheIslandAndThePlayer) {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    runtime.Scenes().CreateScene("GameHub");
    auto timers = std::make_shared<Engine::Timers>(runtime);
    auto island = std::make_shared<CountingSaveManager<Data::WorldState>>();
    auto player = std::make_shared<CountingSaveManager<Data::PlayerState>>();
    // The totals start at different nonzero values, so the test notices if a step overwrites a
    // total or if the two records are mixed up.
    island->record.TotalPlayTimeSeconds = 100;
    player->record.TotalPlayTimeSeconds = 1000;
    PlaytimeTracker tracker(island, player, timers);
    tracker.Initialize();
    // 120 frames of 0.1 seconds make 12 seconds: two steps of five seconds are added, 100 + 10 and
    // 1000 + 10, and the last two seconds stay uncounted.
    for (int i = 0; i < 120; ++i) runtime.RunFrame(0.1);
    EXPECT_DOUBLE_EQ(island->record.TotalPlayTimeSeconds, 110);
    EXPECT_DOUBLE_EQ(player->record.TotalPlayTimeSeconds, 1010);
    // One save request per finished step, for each of the two records.
    EXPECT_EQ(island->requested, 2);
    EXPECT_EQ(player->requested, 2);
    EXPECT_EQ(player->forced, 0) << "play time asks for a save, it does not force one";
    // Leaving the island loses the unfinished step.
    tracker.Dispose();
    // Ten more seconds would be enough for two further steps, so an unchanged total shows that the
    // timer stopped with Dispose.
    for (int i = 0; i < 100; ++i) runtime.RunFrame(0.1);
    EXPECT_DOUBLE_EQ(island->record.TotalPlayTimeSeconds, 110);
}

// ---- Daily session --------------------------------------------------------------------------

class DailySession : public testing::Test {
protected:
    // The signal is declared before anything subscribes to it, and the interval timers are running
    // before the tracker initialises. The achievements are not started here; each test does that
    // after setting its stamp.
    void SetUp() override {
        bus->DeclareSignal<DailySessionTracker::NewDaySignal>();
        stats = bus->Subscribe<DailySessionTracker::NewDaySignal>([this] { ++sessions; });
        runtime.Scenes().CreateScene("UserInterface");
        intervals->Initialize();
        tracker = std::make_shared<DailySessionTracker>(player, Di::Optional<Framework::Core::ITimeProvider>(time), bus,
                                                        Di::Optional<Framework::Core::IntervalTimers>(intervals),
                                                        Di::Optional<Framework::Core::IApplicationLifecycle>(lifecycle),
                                                        Di::Optional<IAchievementsProgress>(achievements));
        tracker->Initialize();
    }
    void TearDown() override {
        // The tracker goes first, while the interval timers it was given are still alive.
        tracker->Dispose();
        intervals->Dispose();
    }
    // Moves the date and the runtime together, one second per frame. Both are needed: the frames
    // make the minute timer fire, and the date is what the tracker then reads.
    void Minutes(int n) {
        for (int i = 0; i < n * 60; ++i) {
            time->now += 1s;
            runtime.RunFrame(1.0);
        }
    }

    // The order of these members matters: the runtime is built from the clock, the timers from the
    // runtime and the interval timers from the timers, and they are destroyed in reverse.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    std::shared_ptr<Engine::Timers> timers = std::make_shared<Engine::Timers>(runtime);
    std::shared_ptr<Framework::Core::IntervalTimers> intervals =
        std::make_shared<Framework::Core::IntervalTimers>(timers);
    std::shared_ptr<ManualTime> time = std::make_shared<ManualTime>();
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("Progress");
    std::shared_ptr<CountingSaveManager<Data::PlayerState>> player =
        std::make_shared<CountingSaveManager<Data::PlayerState>>();
    std::shared_ptr<TestSupport::FakeLifecycle> lifecycle = std::make_shared<TestSupport::FakeLifecycle>();
    std::shared_ptr<Achievements> achievements = std::make_shared<Achievements>();
    std::shared_ptr<DailySessionTracker> tracker;
    Di::Subscription stats;
    int sessions = 0;
};

TEST_F(DailySession, NothingChangesBeforeTheAchievementsStart) {
    // A stamp two days old would count as a new day at once if the tracker were active. Neither
    // three minutes of timers nor a resume may touch it before the start.
    const SaveTime before = Ms(time->now - 48h);
    player->record.LastSessionStart = before;
    Minutes(3);
    lifecycle->Pause(false);
    EXPECT_EQ(sessions, 0);
    EXPECT_EQ(player->record.LastSessionStart, before);
}

TEST_F(DailySession, ANewUniversalDayCountsOnceAndTheStampFollowsEveryMinute) {
    // 24 hours before 10:00 on the 15th is the 14th, so the start alone counts a session, stamps
    // the record and forces one save.
    player->record.LastSessionStart = Ms(time->now - 24h);
    achievements->Start();
    EXPECT_EQ(sessions, 1);
    EXPECT_EQ(player->record.LastSessionStart, Ms(time->now));
    EXPECT_EQ(player->forced, 1);
    Minutes(5);
    EXPECT_EQ(sessions, 1) << "later minutes of the same day";
    EXPECT_EQ(player->record.LastSessionStart, Ms(time->now)) << "the stamp is never more than a minute old";
    // A lower bound: one forced save at the start and then one for each minute.
    EXPECT_GE(player->forced, 5);
}

TEST_F(DailySession, RunningAcrossMidnightUtcCountsAtTheFirstMinuteAfterIt) {
    // Two minutes before midnight, with a stamp of the same moment, so the start finds the day
    // already counted.
    time->now = Engine::UtcTime(std::chrono::sys_days(std::chrono::year(2027) / 1 / 15) + 23h + 58min);
    player->record.LastSessionStart = Ms(time->now);
    achievements->Start();
    EXPECT_EQ(sessions, 0);
    // 23:59 is still the same day. The two minutes after it lead to 00:01, and the session is
    // counted once although two checks fall into the new day.
    Minutes(1);
    EXPECT_EQ(sessions, 0);
    Minutes(2);
    EXPECT_EQ(sessions, 1);
}

TEST_F(DailySession, TheWeeklyResetCountsTheDayAgain) {
    // An hour earlier is 09:00 on the same day, so the start counts nothing and the one session
    // can only come from the weekly reset.
    player->record.LastSessionStart = Ms(time->now - 1h);
    achievements->Start();
    EXPECT_EQ(sessions, 0);
    achievements->WeeklyReset();
    EXPECT_EQ(sessions, 1);
    EXPECT_EQ(player->record.LastSessionStart, Ms(time->now));
}

TEST_F(DailySession, AResumeOnALaterDayCountsIt) {
    player->record.LastSessionStart = Ms(time->now);
    achievements->Start();
    lifecycle->Pause(true);
    // 10:00 plus 30 hours is 16:00 on the next day. No frame runs meanwhile, so the minute timer
    // cannot count the day and the resume has to.
    time->now += 30h;
    lifecycle->Pause(false);
    EXPECT_EQ(sessions, 1);
}

// ---- Welcome back ---------------------------------------------------------------------------

class WelcomeBack : public testing::Test {
protected:
    // The subscriber checks each popup request as it arrives. The any_cast throws if the data is
    // not an Absence, so a request with other data fails the test instead of being recorded.
    void SetUp() override {
        bus->DeclareSignal<Ui::SignalView::ShowViewSignal>();
        shown = bus->Subscribe<Ui::SignalView::ShowViewSignal>([this](const Ui::SignalView::ShowViewSignal& s) {
            EXPECT_EQ(s.ViewToShow.Name(), "WelcomeBackGiftView");
            EXPECT_EQ(s.Priority, 1000);
            EXPECT_TRUE(s.OverlayClickClosesView);
            keys.push_back(std::any_cast<WelcomeBackGiftView::Absence>(s.Data).ClaimKey);
        });
    }
    // Kept out of SetUp because the tracker takes the previous stamp when it initialises; a test
    // must write LastSessionStart before calling this.
    void Start() {
        tracker = std::make_shared<WelcomeBackGiftTracker>(
            player, Di::Optional<Framework::Core::ITimeProvider>(time), bus,
            Di::Optional<Data::WelcomeBackGiftCatalog>(catalog), Di::Optional<ICloudsCleared>(clouds),
            Di::Optional<Framework::Core::IApplicationLifecycle>(lifecycle),
            Di::Optional<IAchievementsProgress>(achievements));
        tracker->Initialize();
    }
    // Gives both signals the tracker waits for, achievements first. The opposite order is tested
    // separately below.
    void AchievementsAndWorld() {
        achievements->Start();
        clouds->Clear();
    }

    std::shared_ptr<ManualTime> time = std::make_shared<ManualTime>();
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("WelcomeBack");
    std::shared_ptr<CountingSaveManager<Data::PlayerState>> player =
        std::make_shared<CountingSaveManager<Data::PlayerState>>();
    std::shared_ptr<Data::WelcomeBackGiftCatalog> catalog = std::make_shared<Data::WelcomeBackGiftCatalog>();
    std::shared_ptr<Clouds> clouds = std::make_shared<Clouds>();
    std::shared_ptr<TestSupport::FakeLifecycle> lifecycle = std::make_shared<TestSupport::FakeLifecycle>();
    std::shared_ptr<Achievements> achievements = std::make_shared<Achievements>();
    std::shared_ptr<WelcomeBackGiftTracker> tracker;
    Di::Subscription shown;
    std::vector<std::string> keys;
};

TEST_F(WelcomeBack, TheAbsenceThresholdDecides) {
    struct Case {
        const char* what;
        std::optional<std::chrono::milliseconds> absence;  // none: a new player without a stamp
        int requiredDays;
        bool opens;
    };
    const auto day = std::chrono::milliseconds(24h);
    // The threshold is inclusive: exactly 30 days opens the popup and 29.9 does not. Each product
    // is formed before the division, so the fractions stay exact in whole milliseconds; 3 / 2 of a
    // day is 36 hours.
    const Case cases[] = {
        {"29.9 days of 30", day * 299 / 10, 30, false}, {"30.0 days of 30", day * 30, 30, true},
        {"45 days of 30", day * 45, 30, true},          {"a new player", std::nullopt, 30, false},
        {"2 days of a catalog's 2", day * 2, 2, true},  {"1.5 days of a catalog's 2", day * 3 / 2, 2, false},
    };
    for (const auto& c : cases) {
        keys.clear();
        clouds = std::make_shared<Clouds>();  // the double keeps its handlers: one per tracker
        catalog->RequiredAbsenceDays = c.requiredDays;
        // The smallest time stands for a player who has no stamp yet. Taken literally it would be
        // a huge absence, so the tracker has to treat it as a case of its own.
        player->record.LastSessionStart = c.absence ? Ms(time->now) - *c.absence : SaveTime::min();
        Start();
        AchievementsAndWorld();
        EXPECT_EQ(keys.size(), c.opens ? 1u : 0u) << c.what;
        // EXPECT does not stop the test, so the emptiness check keeps a failed case from reading a
        // key that is not there.
        if (c.opens && !keys.empty()) {
            EXPECT_EQ(keys[0],
                      *RewardClaimKeys::WelcomeBack(player->record.LastSessionStart.time_since_epoch().count()))
                << c.what;
        }
    }
}

TEST_F(WelcomeBack, ItWaitsForBothTheAchievementsAndTheIslandAndUsesThePreviousRunsStamp) {
    // 31 days, one more than the 30 used above. The stamp is overwritten after Start, so only a
    // tracker that remembered the old value can still find an absence.
    player->record.LastSessionStart = Ms(time->now - 31 * 24h);
    Start();
    // This run's daily session stamps the record before the island shows.
    player->record.LastSessionStart = Ms(time->now);
    clouds->Clear();
    EXPECT_TRUE(keys.empty()) << "the island alone";
    achievements->Start();
    ASSERT_EQ(keys.size(), 1u);
    // The key carries the stamp from 31 days ago and not the fresh one, so the gift belongs to the
    // absence itself and a repeated start would ask for the same claim.
    EXPECT_EQ(keys[0], "welcomeback:" + std::to_string(Ms(time->now - 31 * 24h).time_since_epoch().count()));
    // The start signals are heard once.
    clouds->Clear();
    achievements->Start();
    EXPECT_EQ(keys.size(), 1u);
}

TEST_F(WelcomeBack, AResumeAfterALongPauseOpensItAgainAndAShortOneDoesNot) {
    // Two hours is far below the threshold, so the normal start opens nothing and the first key
    // below can come only from the resume.
    player->record.LastSessionStart = Ms(time->now - 2h);
    Start();
    AchievementsAndWorld();
    EXPECT_TRUE(keys.empty());
    lifecycle->Pause(true);
    time->now += 31 * 24h;
    lifecycle->Pause(false);
    ASSERT_EQ(keys.size(), 1u) << "31 days paused";
    // The daily session stamps on resume; a pause of a day is no absence to welcome.
    player->record.LastSessionStart = Ms(time->now);
    // The stamp was renewed by hand, as no daily session tracker runs in this fixture. With it,
    // the second pause measures one day and not 32.
    lifecycle->Pause(true);
    time->now += 24h;
    lifecycle->Pause(false);
    EXPECT_EQ(keys.size(), 1u);
}

}  // namespace
