/*
 * Adds to the shared random spawner only what is particular to seed pods: their factory and the
 * hook that creates one.
 */
#pragma once
// The island's seed pods: a random spawner over the tiles named "SeedPodSpot".
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "world/spawners/BaseRandomWorldSpawner.h"

namespace Pebblefen::World {

class SeedPod;

class SeedPodSpawner final : public BaseRandomWorldSpawner {
public:
    using ItemFactory = Di::Factory<SeedPod, Engine::Cell, Engine::Vec2>;
    static constexpr const char* Template = "Templates/SeedPod";
    static constexpr const char* Parent = "SeedPods";

    void Construct(std::shared_ptr<Framework::Core::ITimeProvider> time, std::shared_ptr<Engine::IRandomSource> random,
                   std::shared_ptr<ItemFactory> factory);

protected:
    // Gives null when there is no factory or the factory made no pod, so the caller has to allow
    // for an empty result.
    std::shared_ptr<BaseSpawnedItem> SpawnedItemFactory(Engine::Cell cell, Engine::Vec2 world) override;

private:
    std::shared_ptr<ItemFactory> factory_;
};

}  // namespace Pebblefen::World
