#pragma once
// "Time +1d": the game's clock a day on (not saved), the event schedule asked again, and the
// one-minute tick raised at once so that timed features see the new day.
#include <memory>
#include <string>

#include "debug/menu/BaseDebugMenuItem.h"

namespace Pebblefen::Framework::Core {
class ITimeProvider;
class IntervalTimers;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Events {
class EventSchedule;
}

namespace Pebblefen::Debug {

class DebugAddDay final : public BaseDebugMenuItem {
public:
    DebugAddDay(std::shared_ptr<Framework::Core::ITimeProvider> time, std::shared_ptr<Events::EventSchedule> schedule,
                std::shared_ptr<Framework::Core::IntervalTimers> timers)
        : time_(std::move(time)), schedule_(std::move(schedule)), timers_(std::move(timers)) {}

    std::string Name() const override { return "Time +1d"; }
    void Invoke() override;

private:
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Events::EventSchedule> schedule_;  // may be null: no schedule here
    std::shared_ptr<Framework::Core::IntervalTimers> timers_;
};

}  // namespace Pebblefen::Debug
