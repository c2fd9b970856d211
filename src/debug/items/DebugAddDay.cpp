/*
 * Adds to the current offset, so two taps from 0 give 48 hours. The schedule's cache is dropped
 * before the tick, so tick listeners don't meet stale answers.
 */
#include "debug/items/DebugAddDay.h"

#include "events/EventSchedule.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"

namespace Pebblefen::Debug {

void DebugAddDay::Invoke() {
    time_->SetModifierHours(time_->ModifierHours() + 24);
    if (schedule_) schedule_->InvalidateCache();
    timers_->OneMinute();
}

}  // namespace Pebblefen::Debug
