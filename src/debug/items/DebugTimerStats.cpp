#include "debug/items/DebugTimerStats.h"

#include "platform/tween/Timers.h"

namespace Pebblefen::Debug {

void DebugTimerStats::Invoke() {
    enabled_ = !enabled_;
    timers_->SetStatisticsEnabled(enabled_);
    OnRefresh(*this);  // the label shows the new value
}

}  // namespace Pebblefen::Debug
