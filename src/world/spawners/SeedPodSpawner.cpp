/*
 * Supplies the random spawner with seed pods: Construct hands time and randomness to the base
 * class and keeps the factory, and SpawnedItemFactory makes a pod for a given cell.
 */
#include "world/spawners/SeedPodSpawner.h"

#include "platform/base/RandomSource.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Tilemap.h"
#include "world/spawners/SeedPod.h"

namespace Pebblefen::World {

// These fields are inherited, so a plain &SeedPodSpawner::MaxSpawns has the type of a base class
// member pointer; the casts turn each into a member pointer of SeedPodSpawner.
PF_INJECTABLE_COMPONENT(
    SeedPodSpawner, "SeedPodSpawner",
    .Field("TileMap", static_cast<Engine::Ref<Engine::Tilemap> SeedPodSpawner::*>(&SeedPodSpawner::TileMap))
        .Field("MaxSpawns", static_cast<int SeedPodSpawner::*>(&SeedPodSpawner::MaxSpawns))
        .Field("TileMapPropName", static_cast<std::string SeedPodSpawner::*>(&SeedPodSpawner::TileMapPropName))
        .Field("SpawnIntervalSeconds", static_cast<int SeedPodSpawner::*>(&SeedPodSpawner::SpawnIntervalSeconds)));

void SeedPodSpawner::Construct(std::shared_ptr<Framework::Core::ITimeProvider> time,
                               std::shared_ptr<Engine::IRandomSource> random, std::shared_ptr<ItemFactory> factory) {
    ConstructSpawner(std::move(time), std::move(random));
    factory_ = std::move(factory);
}

std::shared_ptr<BaseSpawnedItem> SeedPodSpawner::SpawnedItemFactory(Engine::Cell cell, Engine::Vec2 world) {
    if (!factory_) return nullptr;
    auto pod = factory_->Create(cell, world);
    // Without this link the pod's Replace returns at once, and neither an emptied nor an old pod
    // would ever be exchanged.
    if (pod) pod->SetSpawner(*this);
    return pod;
}

}  // namespace Pebblefen::World
