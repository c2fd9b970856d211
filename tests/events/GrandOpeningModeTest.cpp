// The grand opening: the mode decision (each outcome with its log line), runs and horizons, the
// local records, the feed filters and the switches; then a small plan on the real schedule: a new
// player waits for the trigger, runs the plan's days, ends early through the ending event, winds
// down and reports the end; an existing player never enters.
#include <gtest/gtest.h>

#include <chrono>

#include "ScheduleWorld.h"
#include "core/ISendAnalyticsCommand.h"
#include "data/CommunityEventData.h"
#include "data/DefinitionReaders.h"
#include "data/LiveEventData.h"
#include "data/records/PlayerState.h"
#include "data/records/TaskState.h"
#include "events/GrandOpeningMode.h"
#include "events/GrandOpeningWindDown.h"
#include "events/IEventSettings.h"
#include "platform/base/Value.h"
#include "support/LogCapture.h"

namespace {

using namespace EventsTest;
using namespace Pebblefen;
using Events::GrandOpeningDays;
using Events::GrandOpeningMode;
using WD = Events::GrandOpeningWindDown;
using Engine::LogLevel;

constexpr const char* Trigger = "Cafe-Zone01-03CafeKitchen-001CleanDebris";
// The minimum time stands for "not set": no wind-down, or no horizon for new runs.
const Engine::UtcTime kMin = Engine::UtcTime::min();

// The fields can be changed in the middle of a test, which shows what the mode reads live and what
// it has stored with the player.
class Settings final : public Events::IEventSettings {
public:
    std::string BonusButtonEventTrigger() override { return Trigger; }
    float BonusButtonEventPercentage() override { return 0.5f; }
    bool IsGrandOpeningEnabled() override { return enabled; }
    std::string GrandOpeningTaskTrigger() override { return trigger; }
    bool GrandOpeningExclusiveEvents() override { return exclusive; }
    bool GrandOpeningWindDownHorizon() override { return horizon; }
    bool enabled = true, exclusive = false, horizon = false;
    std::string trigger = Trigger;
};

class Analytics final : public Core::ISendAnalyticsCommand {
public:
    void Invoke(std::string_view name, Framework::Core::EventParameters& p) override {
        std::string line(name);
        // Flattens an event into one line, the name and then key=value pairs in the container's
        // own order, so a test can compare name, values and order in a single string.
        for (const auto& [k, v] : p) line += " " + k + "=" + v;
        sent.push_back(line);
    }
    void InvokeError(std::string_view, Framework::Core::EventParameters*) override {}
    void SetInGrandOpening(bool on) override { inGrandOpening = on; }
    std::vector<std::string> sent;
    bool inGrandOpening = false;
};

// A plan of `days` days; rows given as (config, ending, marked days).
Data::GrandOpeningScheduleData Plan(int days, std::vector<std::tuple<std::string, bool, std::vector<int>>> rows) {
    Data::GrandOpeningScheduleData plan;
    plan.CachedName = "GrandOpeningTest";
    plan.DayCount = days;
    for (const auto& [config, ending, marked] : rows) plan.EventRows.push_back({config, {0, 1, 1, 1}, ending});
    // The grid is indexed by day first and row second, with days counted from 0. A row marked {2,
    // 3, 4} at position 0 sets Schedule[2][0], Schedule[3][0] and Schedule[4][0]. The access is
    // unchecked, so a marked day has to be smaller than the number of days.
    plan.Schedule.assign(static_cast<std::size_t>(days), std::vector<bool>(rows.size(), false));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int d : std::get<2>(rows[r])) plan.Schedule[static_cast<std::size_t>(d)][r] = true;
    return plan;
}

// Reads a fixture file through the definition readers. The name is set by hand afterwards, since
// it appears as the Id in the analytics lines.
Data::GrandOpeningScheduleData TestPlan() {
    const auto doc = Engine::LoadYamlFile(std::string(PF_FIXTURE_DIR) + "/events/GrandOpeningTestSchedule.yaml");
    Data::GrandOpeningScheduleData plan;
    Data::LoadContext context;
    ReadValue(doc, {}, plan, context);
    plan.CachedName = "GrandOpeningTestSchedule";
    return plan;
}

// Saved times hold whole milliseconds, so expected values have to be rounded down the same way
// before they are compared.
Framework::Data::SaveTime Saved(Engine::UtcTime t) { return std::chrono::floor<std::chrono::milliseconds>(t); }

// The stubs come before the mode, which keeps unowned references to them and so has to be built
// last. The mode is given the address of the plan; tests that put other content into it call
// UsePlan again.
struct ModeWorld {
    ModeWorld() { mode.UsePlan(&plan); }
    GrandOpeningMode& M() { return mode; }
    // Writes the outcome straight into the record, as if the first look and the trigger had
    // already happened. The trigger task itself does not have to be completed for a stored start
    // to count.
    void NewPlayerStartedAt(Engine::UtcTime start) {
        auto& p = player.record;
        p.GrandOpeningEligibilityResolved = true;
        p.GrandOpeningEligible = true;
        p.GrandOpeningStartDate = Saved(start);
    }
    // Sets the flag and the date but no stored wind-down horizon, so the local runs alone decide
    // how long the wind-down lasts.
    void EndedEarlyAt(Engine::UtcTime ended) {
        player.record.GrandOpeningEndedEarly = true;
        player.record.GrandOpeningEndedEarlyDate = Saved(ended);
    }

    TestTime time;
    Settings settings;
    Analytics analytics;
    // A record stub exposes the live record and, as `saved`, what was last stored. Tests read
    // `saved` where a change has to survive a restart, and `record` to set up the starting state.
    TestSupport::RecordStub<Data::PlayerState> player;
    TestSupport::RecordStub<Data::TaskState> tasks;
    TestSupport::RecordStub<Data::EventScheduleState> completions;
    // The second row is the ending one: completing an instance of PvpCommunityEventDefault ends
    // the grand opening early.
    Data::GrandOpeningScheduleData plan =
        Plan(14, {{"DuelEventDefault", false, {2, 3, 4}}, {"PvpCommunityEventDefault", true, {0, 1, 2, 3, 4, 5}}});
    GrandOpeningMode mode{Unowned<Events::IEventSettings>(settings),
                          Unowned<Framework::Core::ITimeProvider>(time),
                          Unowned<GrandOpeningMode::Player>(player),
                          Unowned<GrandOpeningMode::Tasks>(tasks),
                          Unowned<GrandOpeningMode::Completions>(completions),
                          {},
                          Di::Optional<Core::ISendAnalyticsCommand>(Unowned<Core::ISendAnalyticsCommand>(analytics))};
};

// ---- The mode decision -------------------------------------------------------------------------

TEST(GrandOpeningMode, EachOutcomeOfTheDecisionHasItsLine) {
    // Every case begins with a new ModeWorld and the default plan, and setUp changes just what
    // leads to its outcome. The log line is compared as a whole, so the days and dates inside it
    // are checked too.
    struct Case {
        const char* what;
        std::function<void(ModeWorld&)> setUp;
        bool inMode;
        const char* line;
    };
    const auto start = kStart;
    const Case cases[] = {
        {"setting off", [](ModeWorld& w) { w.settings.enabled = false; }, false,
         "[GO_DBG] IsInGrandOpeningMode: IsGrandOpeningEnabled=false"},
        {"no plan", [](ModeWorld& w) { w.mode.UsePlan(nullptr); }, false,
         "[GO_DBG] IsInGrandOpeningMode: GrandOpeningScheduleData=null"},
        {"an empty plan is none",
         [](ModeWorld& w) {
             w.plan.EventRows.clear();
             w.mode.UsePlan(&w.plan);
         },
         false, "[GO_DBG] IsInGrandOpeningMode: GrandOpeningScheduleData=null"},
        {"reported", [](ModeWorld& w) { w.player.record.GrandOpeningEndReported = true; }, false,
         "[GO_DBG] IsInGrandOpeningMode: ended"},
        {"recovered from the completions",
         [start](ModeWorld& w) {
             // The early-end flag is not set here. The stored completions are searched for an
             // instance of the plan's ending config: the empty id and Other__3 are passed over,
             // and PvpCommunityEventDefault__362 counts as the early end.
             w.NewPlayerStartedAt(start);
             w.completions.record.CompletedEffectiveInstanceIds = {"", "Other__3", "PvpCommunityEventDefault__362"};
         },
         false, "[GO_DBG] Grand Opening ended early (recovered) by completed event: PvpCommunityEventDefault__362"},
        {"ended early without dates", [](ModeWorld& w) { w.player.record.GrandOpeningEndedEarly = true; }, false,
         "[GO_DBG] IsInGrandOpeningMode: ended early, no wind-down"},
        {"winding down",
         [start](ModeWorld& w) {
             // The end at 73 h falls on day 3 and the clock at 96 h on day 4. The duel's run
             // covers days 2 to 4, so it contains day 3 and ends when day 5 begins, five days
             // after 28 December: 2 January.
             w.NewPlayerStartedAt(start);
             w.EndedEarlyAt(start + 72h + 1h);
             w.time.now = start + 96h;
             // The third callback reports the run as unfinished, which the wind-down needs in
             // order to go on.
             w.mode.Attach({{}, {}, [](const ActiveEventRecord&) { return true; }});
         },
         true, "[GO_DBG] IsInGrandOpeningMode: winding down, endedDay=3 currentDay=4 until=2027-01-02 00:00:00Z"},
        {"wind-down over",
         [start](ModeWorld& w) {
             // Again the early end is on day 3 and the duel's run lasts until 120 h. The clock
             // stands at 144 h, past that horizon.
             w.NewPlayerStartedAt(start);
             w.EndedEarlyAt(start + 72h);
             w.time.now = start + 24h * 6;
         },
         false, "[GO_DBG] IsInGrandOpeningMode: wind-down finished"},
        {"existing player", [](ModeWorld& w) { w.tasks.record.CompletedTasksHash.insert(Trigger); }, false,
         "[GO_DBG] IsInGrandOpeningMode: not eligible (existing player)"},
        {"waiting for the trigger", [](ModeWorld&) {}, false,
         "[GO_DBG] IsInGrandOpeningMode: blocked - trigger 'Cafe-Zone01-03CafeKitchen-001CleanDebris' not completed"},
        {"an empty trigger waits for ever", [](ModeWorld& w) { w.settings.trigger = ""; }, false,
         "[GO_DBG] IsInGrandOpeningMode: blocked - trigger '' not completed"},
        {"running",
         [start](ModeWorld& w) {
             w.NewPlayerStartedAt(start);
             // 77 hours hold three whole days, so the current day is 3; the five hours left over
             // are dropped.
             w.time.now = start + 24h * 3 + 5h;
         },
         true, "[GO_DBG] IsInGrandOpeningMode: startDate=2026-12-28 00:00:00Z currentDay=3 DayCount=14 result=True"},
        {"over by days",
         [start](ModeWorld& w) {
             w.NewPlayerStartedAt(start);
             // Days run from 0 to 13 in a plan of 14, so day 14 is the first one outside it.
             w.time.now = start + 24h * 14;
         },
         false, "[GO_DBG] IsInGrandOpeningMode: startDate=2026-12-28 00:00:00Z currentDay=14 DayCount=14 result=False"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModeWorld w;
        c.setUp(w);
        // The capture begins after setUp, so the lines it holds come from the decision alone.
        TestSupport::LogCapture log;
        GrandOpeningDays days;
        EXPECT_EQ(w.M().IsInGrandOpeningMode(days), c.inMode);
        EXPECT_TRUE(log.Has(LogLevel::Info, c.line)) << testing::PrintToString(log.Messages());
    }
}

TEST(GrandOpeningMode, TheFirstLookDecidesTheCohortAndTheTriggerStartsIt) {
    ModeWorld w;
    w.time.now = kStart + 10h;
    GrandOpeningDays days;
    // The trigger is not completed at this first look, which makes the player eligible and stores
    // that decision. The mode stays off until the trigger is done.
    EXPECT_FALSE(w.M().IsInGrandOpeningMode(days));
    EXPECT_TRUE(w.player.saved.GrandOpeningEligibilityResolved);
    EXPECT_TRUE(w.player.saved.GrandOpeningEligible);
    EXPECT_TRUE(w.M().IsAwaitingGrandOpeningStart());
    EXPECT_TRUE(w.M().IsGrandOpeningCohort());
    // A dash marks a switch whose value has not been fixed for this player yet.
    EXPECT_EQ(w.M().GrandOpeningArms(), "Exclusive=-;Horizon=-");
    // The trigger task is done: it starts now, with the exclusive switch fixed.
    w.settings.exclusive = true;
    w.tasks.record.CompletedTasksHash.insert(Trigger);
    EXPECT_TRUE(w.M().IsInGrandOpeningMode(days));
    EXPECT_EQ(w.player.saved.GrandOpeningStartDate, Saved(kStart + 10h));
    EXPECT_EQ(days.CurrentDay, 0);
    EXPECT_EQ(days.StartDate, kStart + 10h);
    EXPECT_FALSE(w.M().IsAwaitingGrandOpeningStart());
    // Value carries the current day. In Type, Exclusive has become 1 with the start, while Horizon
    // keeps its dash because that one is settled at an early end.
    EXPECT_EQ(w.analytics.sent,
              std::vector<std::string>{"GrandOpeningStarted Value=0 Id=GrandOpeningTest Type=Exclusive=1;Horizon=-"});
    // Switched later, the stored switch holds.
    w.settings.exclusive = false;
    EXPECT_TRUE(w.M().UseExclusiveEvents());
    // Day 0 lasts until 10:00 the next day; day 14 ends it and reports once.
    w.time.now = kStart + 24h + 9h;
    EXPECT_TRUE(w.M().IsInGrandOpeningMode(days));
    EXPECT_EQ(days.CurrentDay, 0);
    // Days are counted from the player's own start at 10:00 and not from midnight, so the
    // fourteenth day ends at that hour.
    w.time.now = kStart + 10h + 24h * 14;
    EXPECT_FALSE(w.M().IsInGrandOpeningMode(days));
    EXPECT_TRUE(w.player.saved.GrandOpeningEndReported);
    EXPECT_FALSE(w.M().IsInGrandOpeningJourney());
    EXPECT_EQ(w.analytics.sent.back(), "GrandOpeningEnded Value=14 Id=GrandOpeningTest Type=Exclusive=1;Horizon=-");
    // The end is already stored as reported, so a direct second call sends nothing: one start and
    // one end remain.
    w.M().ReportGrandOpeningEnded();
    EXPECT_EQ(w.analytics.sent.size(), 2u);
}

TEST(GrandOpeningMode, AnExistingPlayerStaysOneWhenTheSettingComesOnLater) {
    ModeWorld w;
    w.settings.enabled = false;
    w.tasks.record.CompletedTasksHash.insert(Trigger);
    GrandOpeningDays days;
    EXPECT_FALSE(w.M().IsInGrandOpeningMode(days));
    EXPECT_FALSE(w.player.record.GrandOpeningEligibilityResolved) << "the setting off decides nothing";
    // The first look with the setting on sees the task done: an existing player for good.
    w.settings.enabled = true;
    EXPECT_FALSE(w.M().IsInGrandOpeningMode(days));
    EXPECT_TRUE(w.player.saved.GrandOpeningEligibilityResolved);
    EXPECT_FALSE(w.player.saved.GrandOpeningEligible);
    // This look finds the stored decision and gives the same answer. No start took place, so no
    // analytics line is expected either.
    EXPECT_FALSE(w.M().IsInGrandOpeningMode(days));
    EXPECT_FALSE(w.M().IsGrandOpeningCohort());
    EXPECT_FALSE(w.M().IsInGrandOpeningJourney());
    EXPECT_TRUE(w.analytics.sent.empty());
}

// The journey goes by the player's record, while the mode itself also asks the setting. Code that
// needs to know whether the feature is running now therefore cannot use the journey for it.
TEST(GrandOpeningMode, WithTheSettingOffTheJourneyStillCountsAnEligiblePlayer) {
    ModeWorld w;
    w.NewPlayerStartedAt(kStart);
    w.settings.enabled = false;
    GrandOpeningDays days;
    EXPECT_FALSE(w.M().IsInGrandOpeningMode(days));
    EXPECT_TRUE(w.M().IsInGrandOpeningJourney());
    EXPECT_FALSE(w.M().IsAwaitingGrandOpeningStart());
}

// ---- Runs and horizons -------------------------------------------------------------------------

TEST(GrandOpeningWindDown, RunsAreMaximalStretchesOfMarkedDays) {
    const auto plan = Plan(8, {{"A", false, {0, 1, 4, 5, 6}}, {"B", false, {7}}});
    struct Case {
        int row, day;
        bool found;
        int first, last;
    };
    // Row 0 has two stretches, 0-1 and 4-6, and asking for any day inside one gives both of its
    // ends. Day 2 lies in the gap; days -1 and 8 and row 2 are outside the grid and simply count
    // as not found. Row 1 ends on the last day of the plan, so the edge of the grid closes the
    // run.
    const Case cases[] = {{0, 0, true, 0, 1},   {0, 1, true, 0, 1},  {0, 2, false, 0, 0}, {0, 5, true, 4, 6},
                          {0, -1, false, 0, 0}, {0, 8, false, 0, 0}, {1, 7, true, 7, 7},  {2, 0, false, 0, 0}};
    for (const auto& c : cases) {
        // No run can have a -9 in it, so an output left unwritten on a hit would show.
        int first = -9, last = -9;
        EXPECT_EQ(WD::TryGetRun(plan, c.row, c.day, first, last), c.found) << c.row << "/" << c.day;
        // On a miss the two outputs are not checked, so callers have to test the result before
        // they use them.
        if (c.found) {
            EXPECT_EQ(first, c.first) << c.row << "/" << c.day;
            EXPECT_EQ(last, c.last) << c.row << "/" << c.day;
        }
    }
}

TEST(GrandOpeningWindDown, RunsAllowedAndHorizons) {
    // Early end on day 5 while a row runs days 4 to 7; another row runs days 9 to 10.
    const auto plan =
        Plan(14, {{"A", false, {4, 5, 6, 7}}, {"B", false, {9, 10}}, {"End", true, {3, 4, 5, 6, 7, 8, 9, 10, 11}}});
    const auto start = kStart;
    // Two hours into day 5, which lies inside A's run of days 4 to 7.
    const auto ended = start + 24h * 5 + 2h;
    // A run lasts to the end of its last day, so A ends when day 8 begins. The ending row is
    // marked up to day 11 and would have given day 12.
    const auto local = WD::LocalHorizon(&plan, start, 5, ended);
    EXPECT_EQ(local, start + 24h * 8) << "the running row's end; the ending row does not count";
    // With no plan, or no run on the day of the end, the horizon falls back to the time of the
    // early end itself.
    EXPECT_EQ(WD::LocalHorizon(nullptr, start, 5, ended), ended);
    EXPECT_EQ(WD::LocalHorizon(&plan, start, 1, ended), ended) << "nothing runs on day 1";
    struct Case {
        int first, last, windDownDay;
        Engine::UtcTime horizon;
        bool allowed;
    };
    // A run is allowed if it began no later than the wind-down day, or if it is over by the
    // horizon. Days 9 to 10 end at the start of day 11: a horizon at exactly that time lets the
    // run through, one second less does not.
    const Case cases[] = {
        {4, 7, 5, kMin, true},               // started by the wind-down day
        {9, 10, 5, kMin, false},             // later runs never with the horizon at the minimum
        {9, 10, 5, start + 24h * 11, true},  // it ends exactly at the horizon
        {9, 10, 5, start + 24h * 11 - 1s, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WD::RunAllowed(start, c.first, c.last, c.windDownDay, c.horizon), c.allowed) << c.first;
    EXPECT_FALSE(WD::HasUpcomingRun(plan, start, 5, 5, kMin));
    // Asks for an allowed run that starts after the current day. From day 5 that is B, on day 9,
    // as long as the horizon reaches day 11.
    EXPECT_TRUE(WD::HasUpcomingRun(plan, start, 5, 5, start + 24h * 11));
    EXPECT_FALSE(WD::HasUpcomingRun(plan, start, 9, 5, start + 24h * 11)) << "day 9 is not after the current day";
}

// ---- Local records -----------------------------------------------------------------------------

std::vector<std::string> Describe(const std::vector<ActiveEventRecord>& records, Engine::UtcTime start) {
    // The text gives the id, the whole days from the start to the record's begin, and the hours
    // from the start to its end. "DuelEventDefault__364 2-120h" begins on day 2 and ends as day 5
    // begins.
    std::vector<std::string> out;
    for (const auto& r : records)
        out.push_back(r.Id + " " + std::to_string(WD::WholeDays(start, r.StartDate)) + "-" +
                      std::to_string(std::chrono::duration_cast<std::chrono::hours>(r.EndDate - start).count()) + "h");
    return out;
}

TEST(GrandOpeningMode, ARunOnTheCurrentDayIsOneRecordNamedByItsFirstDay) {
    ModeWorld w;
    // The path in front of the config name is dropped when the id is built. The row named Other is
    // marked on day 5 and so has no record on day 3.
    w.plan = Plan(14, {{"Data/DuelEventDefault", false, {2, 3, 4}}, {"", false, {3}}, {"Other", false, {5}}});
    w.mode.UsePlan(&w.plan);
    // The fields are the current day, the start date, the wind-down day, the end of the wind-down
    // and the horizon for new runs. A wind-down day of -1 means there is none, and then no run is
    // held back.
    const auto records = w.M().BuildGrandOpeningEvents({3, kStart, -1, kMin, kMin});
    // 28 December is day 362; two days on, 364. A row without a config is skipped.
    EXPECT_EQ(Describe(records, kStart), std::vector<std::string>{"DuelEventDefault__364 2-120h"});
    // Local records carry no grand-opening tag, which sets them apart from the tagged ones of the
    // feed.
    EXPECT_FALSE(records[0].GrandOpening);
    EXPECT_TRUE(w.M().BuildGrandOpeningEvents({14, kStart, -1, kMin, kMin}).empty()) << "past the grid";
}

// Both duel rows start on day 1, 29 December, and so get the id DuelEventDefault__363. The later
// row runs to day 3 and ends at 96 h where the first would have ended at 72 h. It takes over the
// place of the first record, so the duel still stands before Other.
TEST(GrandOpeningMode, TwoRowsOfOneConfigStartingOnOneDayMakeOneRecordTheLaterWins) {
    ModeWorld w;
    w.plan =
        Plan(14, {{"DuelEventDefault", false, {1, 2}}, {"Other", false, {2}}, {"DuelEventDefault", false, {1, 2, 3}}});
    w.mode.UsePlan(&w.plan);
    EXPECT_EQ(Describe(w.M().BuildGrandOpeningEvents({2, kStart, -1, kMin, kMin}), kStart),
              (std::vector<std::string>{"DuelEventDefault__363 1-96h", "Other__364 2-72h"}));
}

TEST(GrandOpeningMode, DuringTheWindDownOnlyAllowedRunsShowAndTheEndingEventStaysListed) {
    ModeWorld w;
    // The number in the id is the day of the year and starts again in January: day 3 of the plan
    // is 31 December, hence End__365, while A begins on 1 January as A__1 and B on 3 January as
    // B__3.
    w.plan = Plan(14, {{"A", false, {4, 5, 6, 7}}, {"B", false, {6, 7}}, {"End", true, {3, 4, 5, 6}}});
    w.mode.UsePlan(&w.plan);
    // Ended on day 5; now day 6; horizon off: B (started after day 5) is not shown; the ending
    // event stays until the later of its run's end (day 7) and wind-down-until (day 8).
    EXPECT_EQ(Describe(w.M().BuildGrandOpeningEvents({6, kStart, 5, kStart + 24h * 8, kMin}), kStart),
              (std::vector<std::string>{"A__1 4-192h", "End__365 3-192h"}));
    // Horizon on and B ends by it: shown.
    EXPECT_EQ(Describe(w.M().BuildGrandOpeningEvents({6, kStart, 5, kStart + 24h * 8, kStart + 24h * 8}), kStart),
              (std::vector<std::string>{"A__1 4-192h", "B__3 6-192h", "End__365 3-192h"}));
}

// ---- The early end -----------------------------------------------------------------------------

TEST(GrandOpeningMode, AnEarlyEndWithTheHorizonSwitchRunsUntilAnExclusiveBackendEventEnds) {
    ModeWorld w;
    w.plan = Plan(14, {{"A", false, {4, 5, 6, 7}}, {"End", true, {0, 1, 2, 3, 4, 5}}});
    w.mode.UsePlan(&w.plan);
    // Just the first record can extend the wind-down: it is exclusive and runs at the moment of
    // the early end, on day 5. Plain__1 runs too but has no tag.
    std::vector<ActiveEventRecord> cache = {
        {"Exclusive__1", kStart + 24h * 2, kStart + 24h * 12, std::string("exclusive")},
        {"Later__1", kStart + 24h * 6, kStart + 24h * 13, std::string("exclusive")},  // not running at the end
        {"Plain__1", kStart, kStart + 24h * 13, std::nullopt}};
    // The first callback supplies the cached feed records that the horizon is worked out from.
    w.mode.Attach({[&cache] { return cache; }, {}, {}});
    w.NewPlayerStartedAt(kStart);
    w.settings.horizon = true;
    w.time.now = kStart + 24h * 5 + 1h;
    TestSupport::LogCapture log;
    // Takes the clock as the time of the early end and stores the horizon in the same step, so the
    // callback and the switch have to be in place before this call.
    w.M().MarkGrandOpeningEndedEarly();
    EXPECT_TRUE(w.player.saved.GrandOpeningEndedEarly);
    EXPECT_EQ(w.player.saved.GrandOpeningWindDownUntil, Saved(kStart + 24h * 12));
    EXPECT_TRUE(
        log.Has(LogLevel::Info, "[GO_DBG] Wind-down horizon 2027-01-09 00:00:00Z (ended 2027-01-02 01:00:00Z)"));
    // Every local run finished, yet the stored horizon (later than the local one) keeps the mode.
    w.time.now = kStart + 24h * 11;
    GrandOpeningDays days;
    EXPECT_TRUE(w.M().IsInGrandOpeningMode(days));
    EXPECT_EQ(days.WindDownDay, 5);
    // The stored horizon also becomes the limit for new local runs.
    EXPECT_EQ(days.NewRunsUntil, kStart + 24h * 12);
    // The horizon is exclusive: at that very instant the mode is over, and the same look reports
    // the end.
    w.time.now = kStart + 24h * 12;
    EXPECT_FALSE(w.M().IsInGrandOpeningMode(days));
    EXPECT_TRUE(w.player.saved.GrandOpeningEndReported);
    // With the switch off the wind-down ends with the local runs.
    ModeWorld off;
    // A copy of the plan, so that the second world's mode points at a plan of its own.
    off.plan = w.plan;
    off.mode.UsePlan(&off.plan);
    off.NewPlayerStartedAt(kStart);
    off.time.now = kStart + 24h * 5 + 1h;
    off.M().MarkGrandOpeningEndedEarly();
    // The minimum means that no horizon was stored.
    EXPECT_EQ(off.player.saved.GrandOpeningWindDownUntil, Framework::Data::SaveTime::min());
    // The early end fixed the horizon switch at 0. The exclusive switch keeps its dash, because
    // the start was written into the record directly and did not go through the trigger.
    EXPECT_EQ(off.M().GrandOpeningArms(), "Exclusive=-;Horizon=0");
    // A's run of days 4 to 7 ends as day 8 begins, and with no stored horizon the mode ends with
    // it.
    off.time.now = kStart + 24h * 8;
    EXPECT_FALSE(off.M().IsInGrandOpeningMode(days));
}

TEST(GrandOpeningMode, TheWindDownGoesOnWhileALocalRunIsUnfinished) {
    ModeWorld w;
    w.plan = Plan(14, {{"A", false, {4, 5, 6, 7}}, {"End", true, {0, 1, 2, 3, 4, 5}}});
    w.mode.UsePlan(&w.plan);
    bool unfinished = true;
    // The third callback tells whether the event of a run is still unfinished. It captures the
    // flag by reference, so changing the flag later changes its answer.
    w.mode.Attach({{}, {}, [&unfinished](const ActiveEventRecord&) { return unfinished; }});
    w.NewPlayerStartedAt(kStart);
    w.EndedEarlyAt(kStart + 24h * 5);
    w.time.now = kStart + 24h * 6;
    GrandOpeningDays days;
    EXPECT_TRUE(w.M().IsInGrandOpeningMode(days));
    // A completed A (no bonus to follow) lets the wind-down finish before its run's end.
    unfinished = false;
    // The clock has not moved since the look before, so the callback alone makes the difference.
    EXPECT_FALSE(w.M().IsInGrandOpeningMode(days));
}

// ---- Feed filters ------------------------------------------------------------------------------

TEST(GrandOpeningMode, FeedFilters) {
    ModeWorld w;
    // The second callback lists the configs that pass whatever their tag; Memories01 passes below
    // even when it is tagged exclusive.
    w.mode.Attach({{}, [] { return std::vector<std::string>{"Memories01"}; }, {}});
    struct Case {
        ActiveEventRecord record;
        bool serverTags, passes;
    };
    // With serverTags off the tags are not consulted, so just the listed configs get through. With
    // it on, both passthrough and exclusive records pass, and an untagged one still does not.
    const Case cases[] = {
        {Record("Memories01__1"), false, true},
        {Record("Memories01__1", kStart, "exclusive"), false, true},
        {Record("Duel__1", kStart, "passthrough"), false, false},
        {Record("Duel__1", kStart, "passthrough"), true, true},
        {Record("Duel__1", kStart, "exclusive"), true, true},
        {Record("Duel__1"), true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(w.M().IsGrandOpeningPassthrough(c.record, c.serverTags), c.passes)
            << c.record.Id << " " << c.record.GrandOpening.value_or("-") << " " << c.serverTags;
    EXPECT_TRUE(GrandOpeningMode::IsGrandOpeningExclusive(Record("X__1", kStart, "exclusive")));
    // The default plan marks the pvp row as the ending one and the duel row as a normal one.
    EXPECT_TRUE(w.M().IsGrandOpeningEndingConfig("PvpCommunityEventDefault"));
    EXPECT_FALSE(w.M().IsGrandOpeningEndingConfig("DuelEventDefault"));
}

// ---- The small plan on the real schedule --------------------------------------------------------

struct Journey {
    Journey() {
        community.CachedName = "CommunityEventDefault";
        pvp.CachedName = "PvpCommunityEventDefault";
        duel.CachedName = "DuelEventDefault";
        schedule.RegisterEventConfig(&community);
        schedule.RegisterEventConfig(&pvp);
        schedule.RegisterEventConfig(&duel);
        mode.UsePlan(&plan);
        // Every feed record lasts 30 days, longer than the whole journey, so a change in the list
        // comes from the mode and not from an expired record.
        w.feed.Set({Record("Backend__1", kStart + 24h * 30), Record("Tagged__1", kStart + 24h * 30, "passthrough"),
                    Record("Exclusive__1", kStart + 24h * 30, "exclusive")});
    }
    // Invalidates first so that the refresh fetches, however little time has passed, and then
    // reads the whole cache and not a typed query.
    std::vector<std::string> Ids() {
        w.schedule.InvalidateCache();
        schedule.InvalidateCache();
        w.Await(schedule.RefreshRawEventsIfStale());
        std::vector<std::string> ids;
        for (const auto& r : schedule.Events()) ids.push_back(r.Id);
        return ids;
    }

    ScheduleWorld w;
    Settings settings;
    Analytics analytics;
    TestSupport::RecordStub<Data::PlayerState> player;
    TestSupport::RecordStub<Data::TaskState> tasks;
    // Declared ahead of the mode, since the constructor hands its address over and the mode reads
    // the plan from then on.
    Data::GrandOpeningScheduleData plan = TestPlan();
    Data::CommunityEventData community;
    Data::PvpCommunityEventData pvp;
    Data::DuelEventData duel;
    // The completions are the same state record the schedule writes to, so an event completed
    // through the schedule is visible to the mode as well.
    GrandOpeningMode mode{Unowned<Events::IEventSettings>(settings),
                          Unowned<Framework::Core::ITimeProvider>(w.time),
                          Unowned<GrandOpeningMode::Player>(player),
                          Unowned<GrandOpeningMode::Tasks>(tasks),
                          Unowned<GrandOpeningMode::Completions>(w.state),
                          {},
                          Di::Optional<Core::ISendAnalyticsCommand>(Unowned<Core::ISendAnalyticsCommand>(analytics))};
    // Built after the mode it refers to. Both get the same analytics stub, so the lines in `sent`
    // can come from either of them.
    Events::EventSchedule schedule{
        w.server,
        Unowned<Framework::Core::ITimeProvider>(w.time),
        Unowned<Events::EventSchedule::StateRecord>(w.state),
        nullptr,
        Unowned(w.scheduler),
        Unowned(w.bus),
        Unowned<Events::IGrandOpeningMode>(mode),
        Di::Optional<Core::ISendAnalyticsCommand>(Unowned<Core::ISendAnalyticsCommand>(analytics))};
};

TEST(GrandOpeningJourney, ANewPlayerWaitsRunsTheDaysEndsEarlyWindsDownAndReportsTheEnd) {
    Journey j;
    ASSERT_EQ(j.plan.EventRows.size(), 3u);
    // Waiting for the trigger: the normal feed, less what is exclusive and what does not pass.
    EXPECT_TRUE(j.Ids().empty()) << "awaiting with the live switch off: the collections only (none here)";
    EXPECT_FALSE(j.schedule.IsGrandOpeningActive());
    // The analytics flag is already on while the player waits, although the schedule does not
    // count the grand opening as active yet.
    EXPECT_TRUE(j.analytics.inGrandOpening);
    // The trigger task is done: day 0 lists the duel and the pvp event, with the passthrough feed.
    j.tasks.record.CompletedTasksHash.insert(Trigger);
    // 28 December is day 362 of the year, which gives both ids their suffix. Tagged__1 does not
    // join: the exclusive switch is off, and then the tags of the feed are not consulted.
    EXPECT_EQ(j.Ids(), (std::vector<std::string>{"DuelEventDefault__362", "PvpCommunityEventDefault__362"}));
    EXPECT_TRUE(j.schedule.IsGrandOpeningActive());
    // The duel runs on days 0 and 1 and so ends at 48 h; the pvp event lasts through day 3 and
    // ends at 96 h.
    EXPECT_EQ(j.schedule.Events()[0].EndDate, kStart + 48h);
    EXPECT_EQ(j.schedule.Events()[1].EndDate, kStart + 24h * 4);
    // Day 1: the community event joins.
    j.w.Advance(24h);
    // The order is that of the plan's rows and not of the start dates: the community event began a
    // day later than the pvp event and still stands before it.
    EXPECT_EQ(j.Ids(), (std::vector<std::string>{"DuelEventDefault__362", "CommunityEventDefault__363",
                                                 "PvpCommunityEventDefault__362"}));
    // The pvp event is completed on day 1: the grand opening ends early and winds down.
    j.schedule.OnEventCompleted({"PvpCommunityEventDefault__362"});
    EXPECT_TRUE(j.player.saved.GrandOpeningEndedEarly);
    // Value is the day of the early end, and Reason is the completed instance that caused it. Both
    // switches are off, so each is fixed at 0.
    EXPECT_EQ(j.analytics.sent.back(),
              "GrandOpeningWindDownStarted Value=1 Id=GrandOpeningTestSchedule Reason=PvpCommunityEventDefault__362 "
              "Type=Exclusive=0;Horizon=0");
    j.w.Advance(24h);
    EXPECT_EQ(j.Ids(), (std::vector<std::string>{"CommunityEventDefault__363", "PvpCommunityEventDefault__362"}))
        << "day 2: the community run goes on, the ending event stays listed";
    EXPECT_TRUE(j.schedule.IsGrandOpeningActive());
    // The community event's run ends with day 3: the wind-down is over and the end reported.
    j.w.Advance(48h);
    // The clock is at 96 h, the end of the community run, so the normal feed is back. The
    // exclusive record is left out there, while the passthrough one is an ordinary record again.
    EXPECT_EQ(j.Ids(), (std::vector<std::string>{"Backend__1", "Tagged__1"}));
    EXPECT_FALSE(j.schedule.IsGrandOpeningActive());
    EXPECT_TRUE(j.player.saved.GrandOpeningEndReported);
    EXPECT_EQ(j.analytics.sent.back(),
              "GrandOpeningEnded Value=4 Id=GrandOpeningTestSchedule Type=Exclusive=0;Horizon=0");
    EXPECT_FALSE(j.analytics.inGrandOpening);
}

TEST(GrandOpeningJourney, AnExistingPlayerNeverEnters) {
    Journey j;
    // The trigger is completed before the first look, which is what makes this an existing player.
    // The later start of another day brings no new decision, and no analytics line is sent at any
    // point.
    j.tasks.record.CompletedTasksHash.insert(Trigger);
    EXPECT_EQ(j.Ids(), (std::vector<std::string>{"Backend__1", "Tagged__1"}));
    j.w.Advance(24h);
    EXPECT_EQ(j.Ids(), (std::vector<std::string>{"Backend__1", "Tagged__1"}));
    EXPECT_FALSE(j.schedule.IsGrandOpeningActive());
    EXPECT_FALSE(j.player.saved.GrandOpeningEligible);
    EXPECT_TRUE(j.analytics.sent.empty());
}

}  // namespace
