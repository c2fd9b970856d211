#pragma once
// A broken bridge: its pieces stand displaced in the scene, and Repair bounces each back to its
// place (local origin, no rotation) over a second; RepairNoAnimation puts them there at once (a
// task completed before the load).
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Tweener;
}

namespace Pebblefen::World {

class BridgeRepair : public Engine::Component {
public:
    static constexpr double RepairSeconds = 1.0;

    std::vector<Engine::Ref<Engine::GameObject>> pieces;

    void Construct(std::shared_ptr<Engine::Tweener> tweener);
    void Repair();
    void RepairNoAnimation();

private:
    std::shared_ptr<Engine::Tweener> tweener_;
};

}  // namespace Pebblefen::World
