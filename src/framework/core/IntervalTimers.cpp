/*
 * Turns three looped timers into three events that other code can subscribe to. Initialize
 * registers the timers, each timer calls the method that raises its event, and Dispose cancels
 * them.
 */
#include "framework/core/IntervalTimers.h"

#include <stdexcept>
#include <utility>

#include "platform/tween/Timer.h"
#include "platform/tween/Timers.h"

namespace Pebblefen::Framework::Core {

IntervalTimers::IntervalTimers(std::shared_ptr<Engine::Timers> timers) : timers_(std::move(timers)) {
    if (!timers_) throw std::invalid_argument("IntervalTimers needs the timer utility");
}

IntervalTimers::~IntervalTimers() { Dispose(); }

void IntervalTimers::Initialize() {
    // Game time, no per-update callback, no owner: the container's Dispose ends them.
    one_ = timers_->Register(
        1.0, [this] { OneSecond(); }, {}, true, false);
    two_ = timers_->Register(
        2.0, [this] { TwoSecond(); }, {}, true, false);
    oneMinute_ = timers_->Register(
        60.0, [this] { OneMinute(); }, {}, true, false);
}

// The timer callbacks capture this object, so they must be cancelled before it goes. The
// destructor calls this as well; after an explicit Dispose, Cancel therefore receives empty
// handles.
void IntervalTimers::Dispose() {
    timers_->Cancel(one_);
    timers_->Cancel(two_);
    timers_->Cancel(oneMinute_);
    one_.reset();
    two_.reset();
    oneMinute_.reset();
}

void IntervalTimers::OneSecond() { onOneSecond_.Raise("IntervalTimers.OnOneSecond"); }
void IntervalTimers::TwoSecond() { onTwoSecond_.Raise("IntervalTimers.OnTwoSecond"); }
void IntervalTimers::OneMinute() { onOneMinute_.Raise("IntervalTimers.OnOneMinute"); }

}  // namespace Pebblefen::Framework::Core
