#pragma once
// What a reward-track event hands its window when it opens it: the event's definition (a copy:
// the running event may end while the window shows), whether it has ended (the window is shown
// for a last claim), whether this is the event's first opening, and what to run once the window
// has closed.
#include <functional>

#include "achievements/EventData.h"

namespace Pebblefen::Achievements {

struct RewardTrackEventData {
    EventData ActiveEventData;
    bool IsExpired = false;
    bool IsFirstOpen = false;
    std::function<void()> OnClose;
};

}  // namespace Pebblefen::Achievements
