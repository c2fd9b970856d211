/*
 * Evaluates triggers on demand and keeps no result, so an answer can turn back to false.
 */
#include "tutorial/triggers/CompositeTriggers.h"

#include "platform/base/Clock.h"
#include "platform/engine/Runtime.h"

namespace Pebblefen::Tutorial {

// An empty list is false, while AllTrigger's is true; entries must not be null.
bool AnyTrigger::IsTriggered() {
    for (const auto& t : triggers_)
        if (t->IsTriggered()) return true;
    return false;
}

bool AllTrigger::IsTriggered() {
    for (const auto& t : triggers_)
        if (!t->IsTriggered()) return false;
    return true;
}

// The clock is read through the member, since the parameter is already moved from; runtime_ must
// stay declared before started_.
TimerTrigger::TimerTrigger(std::shared_ptr<Engine::Runtime> runtime)
    : runtime_(std::move(runtime)), started_(runtime_->Clock().UtcNow()) {}

TimerTrigger& TimerTrigger::Seconds(float duration) {
    duration_ = std::chrono::duration<double>(duration);
    return *this;
}

bool TimerTrigger::IsTriggered() {
    return runtime_->Clock().UtcNow() >=
           started_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(duration_);
}

}  // namespace Pebblefen::Tutorial
