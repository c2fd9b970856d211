/*
 * Supplies butterflies to the base spawner and hands them new spots when they move.
 * SpawnedItemFactory links each butterfly back to this spawner, and the butterfly later calls
 * SelectNewDestination through that link. Both sides work on the base class's claim list.
 */
#include "world/spawners/ButterflySpawner.h"

#include <algorithm>

#include "platform/base/RandomSource.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Tilemap.h"
#include "world/spawners/Butterfly.h"

namespace Pebblefen::World {

// The address of an inherited member has the base class's pointer type, so each is cast to a
// pointer to a member of ButterflySpawner.
PF_INJECTABLE_COMPONENT(
    ButterflySpawner, "ButterflySpawner",
    .Field("TileMap", static_cast<Engine::Ref<Engine::Tilemap> ButterflySpawner::*>(&ButterflySpawner::TileMap))
        .Field("MaxSpawns", static_cast<int ButterflySpawner::*>(&ButterflySpawner::MaxSpawns))
        .Field("TileMapPropName", static_cast<std::string ButterflySpawner::*>(&ButterflySpawner::TileMapPropName))
        .Field("SpawnIntervalSeconds", static_cast<int ButterflySpawner::*>(&ButterflySpawner::SpawnIntervalSeconds)));

void ButterflySpawner::Construct(std::shared_ptr<Framework::Core::ITimeProvider> time,
                                 std::shared_ptr<Engine::IRandomSource> random, std::shared_ptr<ItemFactory> factory) {
    ConstructSpawner(std::move(time), std::move(random));
    factory_ = std::move(factory);
}

Engine::Cell ButterflySpawner::GetRandomAvailable() {
    unclaimed_.clear();
    for (const auto& cell : spawnPositions_)
        if (std::find(reserved_.begin(), reserved_.end(), cell) == reserved_.end()) unclaimed_.push_back(cell);
    // Thrown rather than returning some cell, so the caller can tell that every spot is claimed.
    if (unclaimed_.empty()) throw NoSpawnPositions();
    return unclaimed_[PickIndex(RandomValue(), static_cast<int>(unclaimed_.size()))];
}

Engine::Cell ButterflySpawner::SelectNewDestination(Engine::Cell old) {
    // Picked while the old cell is still claimed, so the butterfly cannot draw the spot it is
    // leaving, and a throw leaves the claims untouched.
    const Engine::Cell cell = GetRandomAvailable();
    ReleasePoint(old);
    ClaimPoint(cell);
    return cell;
}

std::shared_ptr<BaseSpawnedItem> ButterflySpawner::SpawnedItemFactory(Engine::Cell cell, Engine::Vec2 world) {
    if (!factory_) return nullptr;
    auto butterfly = factory_->Create(cell, world);
    if (butterfly) butterfly->SetSpawner(*this);
    return butterfly;
}

}  // namespace Pebblefen::World
