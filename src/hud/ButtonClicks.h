#pragma once
// The taps of a bar's buttons: each object gets a button (one is added when it has none) whose
// click runs its action while the owner lives; Clear takes every listener off again (the owner's
// OnDestroy). An object that is not there is skipped.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Pebblefen::Hud {

class ButtonClicks {
public:
    void Wire(Engine::GameObject* object, std::function<void()> action, std::weak_ptr<void> ownerLifetime);
    void Clear();

private:
    std::vector<std::pair<Engine::GameObject*, std::uint64_t>> listeners_;
};

}  // namespace Pebblefen::Hud
