#pragma once
// The schedule arithmetic of the grand opening, pure functions of the plan and their arguments.
//
// Day d of a grand opening that started at `start` is the 24 hours from start + d days. A run of a
// row is a maximal stretch of consecutive marked days; its events end at start + (last day + 1)
// days. After an early end (on the wind-down day) the runs that had started by then finish, and a
// run that starts later is allowed only when it ends by the horizon (none with the horizon at the
// minimum).
#include "platform/base/Clock.h"

namespace Pebblefen::Data {
struct GrandOpeningScheduleData;
}

namespace Pebblefen::Events {

class GrandOpeningWindDown {
public:
    // Days of the plan's grid and the rows walked (the smaller of the row list and the grid's rows).
    static int GridDays(const Data::GrandOpeningScheduleData& schedule);
    static int WalkedRows(const Data::GrandOpeningScheduleData& schedule);
    // start + days.
    static Engine::UtcTime DayStart(Engine::UtcTime start, int day);
    // Whole days from `from` to `to`, truncated towards zero.
    static int WholeDays(Engine::UtcTime from, Engine::UtcTime to);

    // The run of `row` through `day`: false for a day outside the grid or an unmarked cell.
    static bool TryGetRun(const Data::GrandOpeningScheduleData& schedule, int row, int day, int& runStartDay,
                          int& runEndDay);
    // A run that starts by the wind-down day is allowed; a later one only when it ends by the horizon.
    static bool RunAllowed(Engine::UtcTime startDate, int runStartDay, int runEndDay, int windDownDay,
                           Engine::UtcTime horizon);
    // The latest of `endedDate` and the ends of the runs (of rows with a config, not ending rows)
    // that go through the wind-down day.
    static Engine::UtcTime LocalHorizon(const Data::GrandOpeningScheduleData* schedule, Engine::UtcTime startDate,
                                        int windDownDay, Engine::UtcTime endedDate);
    // Whether a run of a row with a config, not an ending row, starts after both the current day
    // and the wind-down day and is allowed.
    static bool HasUpcomingRun(const Data::GrandOpeningScheduleData& schedule, Engine::UtcTime startDate,
                               int currentDay, int windDownDay, Engine::UtcTime horizon);
};

}  // namespace Pebblefen::Events
