#pragma once
// The island's butterflies: a random spawner over the tiles named "ButterflySpot". Besides
// placing them it hands a butterfly a new spot when it flies on: one no other butterfly holds.
#include <memory>
#include <stdexcept>

#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "world/spawners/BaseRandomWorldSpawner.h"

namespace Pebblefen::World {

class Butterfly;

class ButterflySpawner final : public BaseRandomWorldSpawner {
public:
    using ItemFactory = Di::Factory<Butterfly, Engine::Cell, Engine::Vec2>;
    static constexpr const char* Template = "Templates/Butterfly";
    static constexpr const char* Parent = "Butterflies";
    static constexpr const char* NoPositionsError = "No spawn positions available!";

    // Every spot is held: a butterfly that wants to fly on stays where it is.
    struct NoSpawnPositions : std::runtime_error {
        NoSpawnPositions() : std::runtime_error(NoPositionsError) {}
    };

    void Construct(std::shared_ptr<Framework::Core::ITimeProvider> time, std::shared_ptr<Engine::IRandomSource> random,
                   std::shared_ptr<ItemFactory> factory);

    // A free spot for the butterfly at `old`: the old one released, the new one claimed. Throws
    // NoSpawnPositions (and changes nothing) when every spot is held.
    Engine::Cell SelectNewDestination(Engine::Cell old);
    // A spot no living butterfly holds (the count − 1 pick). Throws NoSpawnPositions.
    Engine::Cell GetRandomAvailable();

protected:
    std::shared_ptr<BaseSpawnedItem> SpawnedItemFactory(Engine::Cell cell, Engine::Vec2 world) override;

private:
    std::shared_ptr<ItemFactory> factory_;
    std::vector<Engine::Cell> unclaimed_;
};

}  // namespace Pebblefen::World
