#pragma once
// An item cache hidden on the island: a world task (its TaskMarker, a repeatable task of the
// island) with a forage point beside it. Completing its task collects it: the island's entry is
// released (the cooldown starts) and the cache goes at the end of the frame.
//
//   name: ItemCache
//   components: [{type: ItemCache, ForagePoint: Point, SupplyEffectAnchor: Point, Task: Task}]
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Ref.h"
#include "world/spawners/BaseSpawnedItem.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class GameObject;
}
namespace Pebblefen::Tasks {
class TaskMarker;
class TaskMarkerServices;
}  // namespace Pebblefen::Tasks

namespace Pebblefen::World {

class ItemCacheSpawner;

class ItemCache final : public BaseSpawnedItem {
public:
    // ---- Scene values ----
    Engine::Ref<Engine::GameObject> ForagePoint;
    Engine::Ref<Engine::GameObject> SupplyEffectAnchor;
    Engine::Ref<Tasks::TaskMarker> Task;

    void Construct(Di::Optional<Di::SignalBus> signals, Di::Optional<Tasks::TaskMarkerServices> markers);
    void SetSpawner(ItemCacheSpawner& spawner);

    void Start() override;
    void OnDestroy() override;

    // The task is done: the cache goes.
    void Collect();

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Tasks::TaskMarkerServices> markers_;
    Engine::Ref<ItemCacheSpawner> spawner_;
    Di::Subscription completed_;
    bool collected_ = false;
};

}  // namespace Pebblefen::World
