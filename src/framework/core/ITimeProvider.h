#pragma once
// The features' clock: universal time with the debug menu's shift, and the game clock.
// Save bookkeeping does not read it: save times come from the system clock, so a debug
// day-shift never moves them.
#include "platform/base/Clock.h"

namespace Pebblefen::Framework::Core {

class ITimeProvider {
public:
    virtual ~ITimeProvider() = default;

    // Universal time plus ModifierHours hours, then plus ModifierMinutes minutes.
    virtual Engine::UtcTime Now() const = 0;
    // The engine's fixed-step game clock: seconds since start.
    virtual float GameTime() const = 0;
    // Debug shift in hours, 0 in normal play; the debug menu's add-a-day adds 24.
    virtual int ModifierHours() const = 0;
    virtual void SetModifierHours(int hours) = 0;
    // Debug shift in minutes, 0 in normal play. A feature that must know whether the clock is
    // shifted tests both modifiers for 0.
    virtual int ModifierMinutes() const = 0;
};

}  // namespace Pebblefen::Framework::Core
