/*
 * Does the day and run arithmetic of the grand-opening plan, without state of its own. The plan is
 * a grid read as Schedule[day][row], and a run is an unbroken stretch of marked days in one row.
 * TryGetRun finds a run's edges; LocalHorizon and HasUpcomingRun build on it to tell how long a
 * wind-down lasts and whether more is to come.
 */
#include "events/GrandOpeningWindDown.h"

#include <algorithm>
#include <chrono>

#include "data/LiveEventData.h"

namespace Pebblefen::Events {

namespace {
using Days = std::chrono::duration<std::int64_t, std::ratio<86400>>;

// Out-of-range cells read as unmarked, so the days may have lists of different lengths.
bool Marked(const Data::GrandOpeningScheduleData& s, int day, int row) {
    if (day < 0 || day >= static_cast<int>(s.Schedule.size())) return false;
    const auto& cells = s.Schedule[static_cast<std::size_t>(day)];
    return row >= 0 && row < static_cast<int>(cells.size()) && cells[static_cast<std::size_t>(row)];
}
}  // namespace

int GrandOpeningWindDown::GridDays(const Data::GrandOpeningScheduleData& schedule) {
    return static_cast<int>(schedule.Schedule.size());
}

// Rows need both an event and a grid column: with 5 event rows and at most 3 cells in a day, 3 are
// walked.
int GrandOpeningWindDown::WalkedRows(const Data::GrandOpeningScheduleData& schedule) {
    std::size_t gridRows = 0;
    for (const auto& day : schedule.Schedule) gridRows = std::max(gridRows, day.size());
    return static_cast<int>(std::min(schedule.EventRows.size(), gridRows));
}

Engine::UtcTime GrandOpeningWindDown::DayStart(Engine::UtcTime start, int day) { return start + Days(day); }

int GrandOpeningWindDown::WholeDays(Engine::UtcTime from, Engine::UtcTime to) {
    // Cuts toward zero: 47 hours give 1, and 5 hours backwards give 0, not -1.
    return static_cast<int>(std::chrono::duration_cast<Days>(to - from).count());
}

// On false the two outputs are left untouched. With days 2, 3 and 4 marked, asking for day 3 gives
// 2 and 4.
bool GrandOpeningWindDown::TryGetRun(const Data::GrandOpeningScheduleData& schedule, int row, int day, int& runStartDay,
                                     int& runEndDay) {
    if (day < 0 || day >= GridDays(schedule) || !Marked(schedule, day, row)) return false;
    runStartDay = day;
    while (runStartDay > 0 && Marked(schedule, runStartDay - 1, row)) --runStartDay;
    runEndDay = day;
    while (runEndDay + 1 < GridDays(schedule) && Marked(schedule, runEndDay + 1, row)) ++runEndDay;
    return true;
}

bool GrandOpeningWindDown::RunAllowed(Engine::UtcTime startDate, int runStartDay, int runEndDay, int windDownDay,
                                      Engine::UtcTime horizon) {
    // A run begun by the wind-down day may finish whatever the horizon; a later one must fit in
    // whole. With the horizon at day 6, a run over days 4 to 5 fits, but one over 5 to 6 doesn't.
    if (runStartDay <= windDownDay) return true;
    return DayStart(startDate, runEndDay + 1) <= horizon;
}

Engine::UtcTime GrandOpeningWindDown::LocalHorizon(const Data::GrandOpeningScheduleData* schedule,
                                                   Engine::UtcTime startDate, int windDownDay,
                                                   Engine::UtcTime endedDate) {
    // The early end is the lower bound, returned as it is when no other run covers that day.
    Engine::UtcTime horizon = endedDate;
    if (!schedule) return horizon;
    for (int row = 0; row < WalkedRows(*schedule); ++row) {
        const auto& r = schedule->EventRows[static_cast<std::size_t>(row)];
        if (r.EventConfig.empty() || r.EndsGrandOpeningOnCompletion) continue;
        int first = 0, last = 0;
        if (TryGetRun(*schedule, row, windDownDay, first, last))
            horizon = std::max(horizon, DayStart(startDate, last + 1));
    }
    return horizon;
}

bool GrandOpeningWindDown::HasUpcomingRun(const Data::GrandOpeningScheduleData& schedule, Engine::UtcTime startDate,
                                          int currentDay, int windDownDay, Engine::UtcTime horizon) {
    // Runs that began by today or by the wind-down day aren't upcoming.
    const int from = std::max(currentDay + 1, windDownDay + 1);
    for (int row = 0; row < WalkedRows(schedule); ++row) {
        const auto& r = schedule.EventRows[static_cast<std::size_t>(row)];
        if (r.EventConfig.empty() || r.EndsGrandOpeningOnCompletion) continue;
        for (int day = std::max(from, 0); day < GridDays(schedule); ++day) {
            // Only a run's first day passes, so each run is judged once and one already going is
            // skipped.
            if (!Marked(schedule, day, row) || (day > 0 && Marked(schedule, day - 1, row))) continue;
            int first = 0, last = 0;
            TryGetRun(schedule, row, day, first, last);
            if (RunAllowed(startDate, first, last, windDownDay, horizon)) return true;
        }
    }
    return false;
}

}  // namespace Pebblefen::Events
