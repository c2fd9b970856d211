#pragma once
// "Timer Stats: False/True": flips the timer library's statistics switch (counts of timers
// registered and fired while on). The label shows the item's own copy of the switch, off at start.
#include <memory>
#include <string>

#include "debug/menu/BaseDebugMenuItem.h"

namespace Engine {
class Timers;
}

namespace Pebblefen::Debug {

class DebugTimerStats final : public BaseDebugMenuItem {
public:
    explicit DebugTimerStats(std::shared_ptr<Engine::Timers> timers) : timers_(std::move(timers)) {}

    std::string Name() const override { return std::string("Timer Stats: ") + (enabled_ ? "True" : "False"); }
    void Invoke() override;

private:
    std::shared_ptr<Engine::Timers> timers_;
    bool enabled_ = false;
};

}  // namespace Pebblefen::Debug
