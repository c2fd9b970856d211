#pragma once
// Where the action factories find the container that injects their products. The runner stores
// the game scene's container here when it starts, before any definition builds its steps; a
// factory that injects its product fails without it. One instance per game scene, owned by its
// container.
#include <stdexcept>

namespace Di {
class Container;
}

namespace Pebblefen::Tutorial {

class Actions {
public:
    void Store(Di::Container& container) { container_ = &container; }
    bool HasContainer() const { return container_ != nullptr; }
    Di::Container& Container() const {
        if (!container_) throw std::logic_error("Actions: the tutorial runner has not stored its container yet");
        return *container_;
    }

private:
    Di::Container* container_ = nullptr;
};

}  // namespace Pebblefen::Tutorial
