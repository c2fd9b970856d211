/*
 * Decides from the saved player record, the clock and a plan whether a player is in the grand
 * opening, and builds the event records listed meanwhile. IsInGrandOpeningMode is the centre, and
 * asking it can change state: it fixes eligibility, stamps the start, recovers an early end and
 * reports the end. The GrandOpeningDays it fills is what BuildGrandOpeningEvents takes. Day and
 * run arithmetic is left to GrandOpeningWindDown. Attach supplies callbacks into the schedule;
 * each is tested before its call, so an empty one just skips its check.
 */
#include "events/GrandOpeningMode.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/DataLoader.h"
#include "data/LiveEventData.h"
#include "data/records/EventScheduleState.h"
#include "data/records/PlayerState.h"
#include "data/records/TaskState.h"
#include "events/GrandOpeningWindDown.h"
#include "events/IEventSettings.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "ui/IEventSchedule.h"

namespace Pebblefen::Events {

namespace {
using WD = GrandOpeningWindDown;
using SaveTime = Framework::Data::SaveTime;

// Stands for "not set" wherever a time is compared with it.
constexpr Engine::UtcTime kMin = Engine::UtcTime::min();

// The unset value is mapped by hand here and in Saved, since casting one clock's minimum to
// another resolution need not give the other's minimum, and the "not set" tests would then miss
// it.
Engine::UtcTime Utc(SaveTime t) {
    return t == SaveTime::min() ? kMin : std::chrono::time_point_cast<Engine::UtcTime::duration>(t);
}
// Rounds down to milliseconds, so a saved time can lie slightly before the one passed in.
SaveTime Saved(Engine::UtcTime t) {
    return t == kMin ? SaveTime::min() : std::chrono::floor<std::chrono::milliseconds>(t);
}
const char* Bool(bool b) { return b ? "True" : "False"; }
const char* Switch(bool resolved, bool value) { return !resolved ? "-" : value ? "1" : "0"; }
}  // namespace

GrandOpeningMode::GrandOpeningMode(std::shared_ptr<IEventSettings> settings,
                                   std::shared_ptr<Framework::Core::ITimeProvider> time, std::shared_ptr<Player> player,
                                   std::shared_ptr<Tasks> tasks, std::shared_ptr<Completions> completions,
                                   Di::Optional<Data::DataLoader> definitions,
                                   Di::Optional<Core::ISendAnalyticsCommand> analytics)
    : settings_(std::move(settings)),
      time_(std::move(time)),
      player_(std::move(player)),
      tasks_(std::move(tasks)),
      completions_(std::move(completions)),
      analytics_(std::move(analytics)) {
    // Tests the members, because the parameters have already been moved from. The definitions and
    // the analytics may be absent.
    if (!settings_ || !time_ || !player_ || !tasks_ || !completions_)
        throw std::invalid_argument(
            "GrandOpeningMode needs the settings, the time, the player record, the tasks' record and the "
            "schedule's record");
    // Only the address of the loader's plan is kept, not the loader, so that data must outlive
    // this object.
    if (definitions) UsePlan(&definitions->GrandOpeningScheduleData());
}

void GrandOpeningMode::UsePlan(const Data::GrandOpeningScheduleData* plan) {
    // A plan without rows counts as no plan, so a non-null plan_ has at least one row.
    plan_ = plan && !plan->EventRows.empty() ? plan : nullptr;
}

bool GrandOpeningMode::Enabled() { return settings_->IsGrandOpeningEnabled() && plan_; }

std::string GrandOpeningMode::Universal(Engine::UtcTime time) {
    // The unset time gets a fixed text and skips the calendar conversion below.
    if (time == kMin) return "0001-01-01 00:00:00Z";
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day ymd{day};
    const std::chrono::hh_mm_ss clock{std::chrono::floor<std::chrono::seconds>(time - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::string GrandOpeningMode::ConfigName(const std::string& address) {
    // "Events/Spring/EggHunt" gives "EggHunt"; an address without a slash comes back whole.
    const auto slash = address.find_last_of('/');
    return slash == std::string::npos ? address : address.substr(slash + 1);
}

// ---- The mode decision -------------------------------------------------------------------------

bool GrandOpeningMode::IsInGrandOpeningMode(GrandOpeningDays& days) {
    // Reset first, so that a false answer leaves neutral values. A WindDownDay of -1 means "not
    // winding down".
    days = GrandOpeningDays{0, kMin, -1, kMin, kMin};
    if (!settings_->IsGrandOpeningEnabled()) {
        Engine::Log::Info("[GO_DBG] IsInGrandOpeningMode: IsGrandOpeningEnabled=false");
        return false;
    }
    if (!plan_) {
        Engine::Log::Info("[GO_DBG] IsInGrandOpeningMode: GrandOpeningScheduleData=null");
        return false;
    }
    auto& p = player_->Data();
    // Once the end is reported the answer stays false, whatever the settings or the plan say
    // later.
    if (p.GrandOpeningEndReported) {
        Engine::Log::Info("[GO_DBG] IsInGrandOpeningMode: ended");
        return false;
    }
    // An ending event completed while nobody marked the early end (a run before this one).
    if (!p.GrandOpeningEndedEarly) {
        // Stops at the first match, as one ending event is enough. The end is stamped with the
        // present time, not with the time of the completion, so the wind-down counts from this
        // call.
        for (const auto& id : completions_->Data().CompletedEffectiveInstanceIds) {
            if (id.empty() || id.find("__") == std::string::npos) continue;
            if (!IsGrandOpeningEndingConfig(Ui::IEventSchedule::GetEventPrefix(id))) continue;
            MarkGrandOpeningEndedEarly();
            Engine::Log::Info("[GO_DBG] Grand Opening ended early (recovered) by completed event: " + id);
            break;
        }
    }
    const auto now = time_->Now();
    if (p.GrandOpeningEndedEarly) {
        const auto start = Utc(p.GrandOpeningStartDate), ended = Utc(p.GrandOpeningEndedEarlyDate);
        // Without both dates there are no days to count. If the start is the missing one,
        // ReportGrandOpeningEnded does nothing, and later calls come through here again.
        if (start == kMin || ended == kMin) {
            Engine::Log::Info("[GO_DBG] IsInGrandOpeningMode: ended early, no wind-down");
            ReportGrandOpeningEnded();
            return false;
        }
        // Kept at 0 or more even if the clock went back, because a negative day would read as "not
        // winding down".
        const int windDownDay = std::max(0, WD::WholeDays(start, ended));
        const int currentDay = WD::WholeDays(start, now);
        const auto local = WD::LocalHorizon(plan_, start, windDownDay, ended);
        // With the horizon switch off newRunsUntil stays at the minimum, so no run that begins
        // after the wind-down day is let in.
        Engine::UtcTime until = local, newRunsUntil = kMin;
        if (UseWindDownHorizon()) {
            const auto stored = Utc(player_->Data().GrandOpeningWindDownUntil);
            // The stored horizon wins because it may include a feed event that is no longer
            // cached; the local one fills in when none was saved.
            until = stored != kMin ? stored : local;
            newRunsUntil = until;
        }
        // Filled before the test below, since HasUnfinishedWindDownRuns works from these values.
        days = GrandOpeningDays{currentDay, start, windDownDay, until, newRunsUntil};
        // A horizon beyond the local runs comes from an exclusive feed event and holds the mode
        // open until then by itself. Otherwise the mode lasts only while some local run is
        // unfinished or still to come, so it can end before the horizon.
        if (now < until && (until > local || HasUnfinishedWindDownRuns(days))) {
            Engine::Log::Info("[GO_DBG] IsInGrandOpeningMode: winding down, endedDay=" + std::to_string(windDownDay) +
                              " currentDay=" + std::to_string(currentDay) + " until=" + Universal(until));
            return true;
        }
        // Clears the values filled for the test, to keep the rule that false comes with neutral
        // days.
        days = GrandOpeningDays{0, kMin, -1, kMin, kMin};
        Engine::Log::Info("[GO_DBG] IsInGrandOpeningMode: wind-down finished");
        ReportGrandOpeningEnded();
        return false;
    }

    auto start = Utc(p.GrandOpeningStartDate);
    if (start == kMin) {
        const std::string trigger = settings_->GrandOpeningTaskTrigger();
        // An empty trigger counts as not done: the player can become eligible, but the start waits
        // until a trigger is set and completed.
        const bool triggered = !trigger.empty() && tasks_->Data().CompletedTasksHash.count(trigger) != 0;
        if (!p.GrandOpeningEligibilityResolved) {
            // The first look decides for good: a player who has done the trigger task is an
            // existing player.
            p.GrandOpeningEligible = !triggered;
            p.GrandOpeningEligibilityResolved = true;
            player_->ForceSave();
        }
        if (!player_->Data().GrandOpeningEligible) {
            Engine::Log::Info("[GO_DBG] IsInGrandOpeningMode: not eligible (existing player)");
            return false;
        }
        if (!triggered) {
            Engine::Log::Info("[GO_DBG] IsInGrandOpeningMode: blocked - trigger '" + trigger + "' not completed");
            return false;
        }
        player_->Data().GrandOpeningStartDate = Saved(now);
        // Read back from the record, so that this call counts from the same rounded time as later
        // ones.
        start = Utc(player_->Data().GrandOpeningStartDate);
        // Fixed before the save and the analytics, so that the switch is stored with the start
        // date and the start event reports it as 1 or 0, not "-".
        UseExclusiveEvents();
        player_->ForceSave();
        FireGrandOpeningAnalytics(Core::ToString(Core::PebblefenEvents::GrandOpeningStarted), "");
    }
    // Days are counted in full 24 hours from the start, not by calendar date. With DayCount 7,
    // days 0 to 6 are in the mode, and it ends 168 hours after the start.
    const int currentDay = WD::WholeDays(start, now);
    const bool inMode = currentDay < plan_->DayCount;
    Engine::Log::Info("[GO_DBG] IsInGrandOpeningMode: startDate=" + Universal(start) +
                      " currentDay=" + std::to_string(currentDay) + " DayCount=" + std::to_string(plan_->DayCount) +
                      " result=" + Bool(inMode));
    if (!inMode) {
        ReportGrandOpeningEnded();
        return false;
    }
    days = GrandOpeningDays{currentDay, start, -1, kMin, kMin};
    return true;
}

// True from the eligibility decision until the end is reported, so it covers the wait for the
// trigger and the wind-down too. It reads only the record, not the remote switch or the plan.
bool GrandOpeningMode::IsInGrandOpeningJourney() {
    const auto& p = player_->Data();
    return p.GrandOpeningEligibilityResolved && p.GrandOpeningEligible && !p.GrandOpeningEndReported;
}

// Unlike the journey test, this needs the remote switch on and a plan, since otherwise the start
// can't come.
bool GrandOpeningMode::IsAwaitingGrandOpeningStart() {
    const auto& p = player_->Data();
    return Enabled() && p.GrandOpeningEligibilityResolved && p.GrandOpeningEligible && !p.GrandOpeningEndedEarly &&
           !p.GrandOpeningEndReported && p.GrandOpeningStartDate == SaveTime::min();
}

// Stays true after the grand opening has ended.
bool GrandOpeningMode::IsGrandOpeningCohort() {
    const auto& p = player_->Data();
    return p.GrandOpeningEligibilityResolved && p.GrandOpeningEligible;
}

// ---- Switches ----------------------------------------------------------------------------------

bool GrandOpeningMode::UseExclusiveEvents() {
    // The first call copies the remote setting into the player record; later changes to the
    // setting no longer reach this player.
    auto& p = player_->Data();
    if (!p.GrandOpeningExclusiveEventsResolved) {
        p.GrandOpeningExclusiveEvents = settings_->GrandOpeningExclusiveEvents();
        p.GrandOpeningExclusiveEventsResolved = true;
        player_->RequestSave();
    }
    return p.GrandOpeningExclusiveEvents;
}

bool GrandOpeningMode::UseWindDownHorizon() {
    auto& p = player_->Data();
    if (!p.GrandOpeningWindDownHorizonResolved) {
        // Reached when no early end has fixed the switch. It is derived from the record, not from
        // the remote setting: a stored horizon means it was on. MarkGrandOpeningEndedEarly
        // overwrites the result.
        p.GrandOpeningWindDownHorizon = p.GrandOpeningWindDownUntil != SaveTime::min();
        p.GrandOpeningWindDownHorizonResolved = true;
        player_->RequestSave();
    }
    return p.GrandOpeningWindDownHorizon;
}

// After the start and before any early end this typically reads "Exclusive=1;Horizon=-".
std::string GrandOpeningMode::GrandOpeningArms() {
    const auto& p = player_->Data();
    return std::string("Exclusive=") + Switch(p.GrandOpeningExclusiveEventsResolved, p.GrandOpeningExclusiveEvents) +
           ";Horizon=" + Switch(p.GrandOpeningWindDownHorizonResolved, p.GrandOpeningWindDownHorizon);
}

// ---- Local records -----------------------------------------------------------------------------

ActiveEventRecord GrandOpeningMode::LocalRecord(const std::string& config, Engine::UtcTime startDate, int runStartDay,
                                                Engine::UtcTime endDate) {
    // The id is taken from the run's first day, not from today, so it stays the same through the
    // run. A start on 30 January with runStartDay 3 gives 2 February, the 33rd day, hence
    // "EggHunt__33".
    const auto start = WD::DayStart(startDate, runStartDay);
    const auto day = std::chrono::floor<std::chrono::days>(start);
    const std::chrono::year_month_day ymd{day};
    const auto newYear = std::chrono::sys_days{ymd.year() / std::chrono::January / 1};
    const int dayOfYear = static_cast<int>((day - newYear).count()) + 1;
    return ActiveEventRecord{config + "__" + std::to_string(dayOfYear), start, endDate, std::nullopt};
}

std::vector<ActiveEventRecord> GrandOpeningMode::BuildGrandOpeningEvents(const GrandOpeningDays& days) {
    std::vector<ActiveEventRecord> out;
    if (!plan_) return out;
    // Ids stay unique: two rows with the same config and the same first day share an id, and the
    // later record replaces the earlier one in its place.
    auto add = [&out](ActiveEventRecord record) {
        auto it = std::find_if(out.begin(), out.end(), [&record](const auto& r) { return r.Id == record.Id; });
        if (it != out.end())
            *it = std::move(record);
        else
            out.push_back(std::move(record));
    };
    const bool windingDown = days.WindDownDay >= 0;
    const int rows = WD::WalkedRows(*plan_);
    // The grid's length is separate from DayCount; past its last day no ordinary run is listed.
    if (days.CurrentDay < WD::GridDays(*plan_)) {
        for (int row = 0; row < rows; ++row) {
            const auto& r = plan_->EventRows[static_cast<std::size_t>(row)];
            // The ending row is left to the second loop while winding down, where it gets a longer
            // end.
            if (r.EventConfig.empty() || (windingDown && r.EndsGrandOpeningOnCompletion)) continue;
            int first = 0, last = 0;
            if (!WD::TryGetRun(*plan_, row, days.CurrentDay, first, last)) continue;
            if (windingDown && !WD::RunAllowed(days.StartDate, first, last, days.WindDownDay, days.NewRunsUntil))
                continue;
            // The end is exclusive, at the start of the day after the last: a run over days 2 to 4
            // ends as day 5 begins.
            add(LocalRecord(ConfigName(r.EventConfig), days.StartDate, first, WD::DayStart(days.StartDate, last + 1)));
        }
    }
    if (windingDown) {
        // The ending event stays listed through the whole wind-down.
        for (int row = 0; row < rows; ++row) {
            const auto& r = plan_->EventRows[static_cast<std::size_t>(row)];
            if (r.EventConfig.empty() || !r.EndsGrandOpeningOnCompletion) continue;
            int first = 0, last = 0;
            // Looked up by the wind-down day, because the current day may have moved past the run.
            // If its run ended with day 3 but the wind-down lasts to day 7, the record ends at day
            // 7.
            if (!WD::TryGetRun(*plan_, row, days.WindDownDay, first, last)) continue;
            add(LocalRecord(ConfigName(r.EventConfig), days.StartDate, first,
                            std::max(WD::DayStart(days.StartDate, last + 1), days.WindDownUntil)));
        }
    }
    return out;
}

bool GrandOpeningMode::HasUnfinishedWindDownRuns(const GrandOpeningDays& days) {
    if (!plan_) return false;
    // A run still to come is enough to keep the wind-down going, without asking about those listed
    // now.
    if (WD::HasUpcomingRun(*plan_, days.StartDate, days.CurrentDay, days.WindDownDay, days.NewRunsUntil)) return true;
    const auto now = time_->Now();
    for (const auto& record : BuildGrandOpeningEvents(days)) {
        // The ending event is listed for the whole wind-down, so counting it could hold the mode
        // open on its own.
        if (IsGrandOpeningEndingConfig(Ui::IEventSchedule::GetEventPrefix(record.Id))) continue;
        if (now < record.EndDate && access_.IsUnfinished && access_.IsUnfinished(record)) return true;
    }
    return false;
}

// ---- Feed filters ------------------------------------------------------------------------------

bool GrandOpeningMode::IsGrandOpeningPassthrough(const ActiveEventRecord& record, bool serverTags) {
    const std::string config = Ui::IEventSchedule::GetEventPrefix(record.Id);
    if (access_.PassthroughConfigs) {
        // Held in a local so that both iterators belong to the same list.
        const auto listed = access_.PassthroughConfigs();
        if (std::find(listed.begin(), listed.end(), config) != listed.end()) return true;
    }
    // Feed tags count only if the caller allows them; a config from the list above passes either
    // way.
    return serverTags && record.GrandOpening &&
           (*record.GrandOpening == ActiveEventRecord::GrandOpeningPassthrough ||
            *record.GrandOpening == ActiveEventRecord::GrandOpeningExclusive);
}

// ---- The early end and the end -----------------------------------------------------------------

bool GrandOpeningMode::HasGrandOpeningEndedEarly() { return player_->Data().GrandOpeningEndedEarly; }

// Compares asset names, so configName must come without its folder path.
bool GrandOpeningMode::IsGrandOpeningEndingConfig(const std::string& configName) {
    if (!plan_ || configName.empty()) return false;
    return std::any_of(plan_->EventRows.begin(), plan_->EventRows.end(), [&configName](const auto& r) {
        return r.EndsGrandOpeningOnCompletion && !r.EventConfig.empty() && ConfigName(r.EventConfig) == configName;
    });
}

// Nothing here stops a second call, which would move the end date; IsInGrandOpeningMode calls it
// only while the flag is clear.
void GrandOpeningMode::MarkGrandOpeningEndedEarly() {
    const auto now = time_->Now();
    auto& p = player_->Data();
    p.GrandOpeningEndedEarly = true;
    p.GrandOpeningEndedEarlyDate = Saved(now);
    // Read afresh, replacing any earlier value, then stored together with the horizon it decides.
    p.GrandOpeningWindDownHorizon = settings_->GrandOpeningWindDownHorizon();
    p.GrandOpeningWindDownHorizonResolved = true;
    p.GrandOpeningWindDownUntil =
        p.GrandOpeningWindDownHorizon ? Saved(WindDownHorizon(Utc(p.GrandOpeningStartDate), now)) : SaveTime::min();
    player_->ForceSave();
}

// Takes the latest of the early end, the ends of local runs going that day and the ends of
// exclusive feed events running at that moment. If local runs end at day 5 and an exclusive event
// at day 7, the result is day 7.
Engine::UtcTime GrandOpeningMode::WindDownHorizon(Engine::UtcTime startDate, Engine::UtcTime endedDate) {
    if (startDate == kMin || endedDate == kMin) return endedDate;
    const int windDownDay = std::max(0, WD::WholeDays(startDate, endedDate));
    auto horizon = WD::LocalHorizon(plan_, startDate, windDownDay, endedDate);
    if (access_.CachedEvents)
        for (const auto& record : access_.CachedEvents())
            if (record.IsExclusive() && record.StartDate <= endedDate && endedDate < record.EndDate &&
                record.EndDate > horizon)
                horizon = record.EndDate;
    Engine::Log::Info("[GO_DBG] Wind-down horizon " + Universal(horizon) + " (ended " + Universal(endedDate) + ")");
    return horizon;
}

void GrandOpeningMode::ReportGrandOpeningEnded() {
    auto& p = player_->Data();
    if (p.GrandOpeningStartDate == SaveTime::min() || p.GrandOpeningEndReported) return;
    // Set and saved before sending, so a repeated call can't send the end twice.
    p.GrandOpeningEndReported = true;
    player_->ForceSave();
    FireGrandOpeningAnalytics(Core::ToString(Core::PebblefenEvents::GrandOpeningEnded), "");
}

void GrandOpeningMode::FireGrandOpeningAnalytics(const std::string& eventName, const std::string& reason) {
    if (!analytics_) return;
    const auto start = Utc(player_->Data().GrandOpeningStartDate);
    // Whole days since the start: 50 hours are sent as "2", and an unset start as "0".
    const int days = start == kMin ? 0 : WD::WholeDays(start, time_->Now());
    Framework::Core::EventParameters parameters{{"Value", std::to_string(days)},
                                                {"Id", plan_ ? plan_->CachedName : std::string()}};
    if (!reason.empty()) parameters.emplace_back("Reason", reason);
    parameters.emplace_back("Type", GrandOpeningArms());
    analytics_->Invoke(eventName, parameters);
}

}  // namespace Pebblefen::Events
