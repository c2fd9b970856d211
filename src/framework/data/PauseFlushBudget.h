#pragma once
// How long the save managers may block the main thread at a pause, all together: the first
// flush of a pause opens a 2-second window and every manager waits at most what is left of it.
// A pause less than 10 seconds after the window opened gets only the rest of the same window.
// One instance shared by every save manager of the process (bound app-wide).
#include <chrono>
#include <optional>

#include "platform/base/Clock.h"

namespace Pebblefen::Framework::Data {

class PauseFlushBudget {
public:
    static constexpr std::chrono::seconds Budget{2};
    static constexpr std::chrono::seconds NewPauseGap{10};

    // What is left of the window at `now` (universal time), opening a new window first when
    // the last one opened more than NewPauseGap ago, or "later" than now (the clock was set
    // back: the wait is never longer than Budget).
    std::chrono::milliseconds Remaining(Engine::UtcTime now);

private:
    std::optional<Engine::UtcTime> windowStart_;
};

}  // namespace Pebblefen::Framework::Data
