#pragma once
// Where the trigger factories find the container that injects their products, and the one
// shared never-true trigger. The runner stores the game scene's container here when it starts,
// before any definition builds its steps; a factory that injects its product fails without it.
// One instance per game scene, owned by its container.
#include <memory>
#include <stdexcept>

#include "tutorial/engine/Trigger.h"

namespace Di {
class Container;
}

namespace Pebblefen::Tutorial {

class Triggers {
public:
    // The container also ticks the triggers that poll per frame.
    void Store(Di::Container& container, Di::Container& tickManager) {
        container_ = &container;
        tickManager_ = &tickManager;
    }
    bool HasContainer() const { return container_ != nullptr; }
    Di::Container& Container() const {
        if (!container_) throw std::logic_error("Triggers: the tutorial runner has not stored its container yet");
        return *container_;
    }
    Di::Container& TickManager() const {
        if (!tickManager_) throw std::logic_error("Triggers: the tutorial runner has not stored its container yet");
        return *tickManager_;
    }
    // One instance, shared by every definition that passes it.
    const std::shared_ptr<NeverTrigger>& Never() const { return never_; }

private:
    Di::Container* container_ = nullptr;
    Di::Container* tickManager_ = nullptr;
    std::shared_ptr<NeverTrigger> never_ = std::make_shared<NeverTrigger>();
};

}  // namespace Pebblefen::Tutorial
