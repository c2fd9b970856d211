/*
 * Gives the shifted universal time and the fixed-step game time, both read from the engine runtime
 * at each call.
 */
#include "framework/core/TimeProvider.h"

#include <chrono>
#include <stdexcept>
#include <utility>

#include "platform/engine/Runtime.h"

namespace Pebblefen::Framework::Core {

TimeProvider::TimeProvider(std::shared_ptr<Engine::Runtime> runtime) : runtime_(std::move(runtime)) {
    if (!runtime_) throw std::invalid_argument("TimeProvider needs the engine runtime");
}

Engine::UtcTime TimeProvider::Now() const {
    // The modifiers add up and may be negative: -1 hours and 0 minutes turn 12:00 into 11:00.
    return runtime_->Clock().UtcNow() + std::chrono::hours(modifierHours_) + std::chrono::minutes(modifierMinutes_);
}

float TimeProvider::GameTime() const { return static_cast<float>(runtime_->GetTime().fixedTime); }

}  // namespace Pebblefen::Framework::Core
