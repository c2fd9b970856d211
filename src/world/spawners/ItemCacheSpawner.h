#pragma once
// The island's item cache: when the locator holds an entry for this island the spawner places
// the cache, on the entry's cell or, for a new entry, on a random spot the fox can walk to (a
// tile whose name begins with one of TileMapPropPrefixesToInclude, or, with that list empty, with
// none of TileMapPropPrefixesToExclude), which it stores. RefreshSignal asks again (the debug
// refresh deals afresh), DespawnSignal takes the cache away at once.
//
//   - {type: ItemCacheSpawner, TileMap: MainGrid/SpawnSpots, TileMapPropPrefixesToInclude: [CacheSpot]}
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/TileGrid.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class IRandomSource;
class Tilemap;
}  // namespace Engine
namespace Pebblefen::Data {
struct AdventureConfig;
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::World {

class FoxController;
class ItemCache;
class ItemCacheLocator;

class ItemCacheSpawner final : public Engine::Component {
public:
    using ItemFactory = Di::Factory<ItemCache, Engine::Cell, Engine::Vec2>;
    static constexpr const char* Template = "Templates/ItemCache";
    static constexpr const char* Parent = "ItemCaches";

    struct RefreshSignal {};
    struct DespawnSignal {};

    struct Services {
        std::shared_ptr<ItemFactory> factory;
        std::shared_ptr<ItemCacheLocator> locator;
        std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState;
        std::shared_ptr<Data::AdventureConfig> adventureConfig;
        std::shared_ptr<Di::SignalBus> signals;         // optional: no refresh or despawn signals
        std::shared_ptr<Engine::IRandomSource> random;  // optional: the first spot
        std::function<bool(Engine::Vec2)> reachable;    // none: every spot
    };

    // ---- Scene values ----
    Engine::Ref<Engine::Tilemap> TileMap;
    std::vector<std::string> TileMapPropPrefixesToInclude;
    std::vector<std::string> TileMapPropPrefixesToExclude;

    void Construct(std::shared_ptr<ItemFactory> factory, std::shared_ptr<ItemCacheLocator> locator,
                   std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                   std::shared_ptr<Data::AdventureConfig> adventureConfig, std::shared_ptr<Di::SignalBus> signals,
                   Di::Optional<Engine::IRandomSource> random, Di::Optional<FoxController> player);
    // Tests hand the services in directly.
    void Setup(Services services) { s_ = std::move(services); }

    void Start() override;
    void OnDestroy() override;

    void Refresh();
    void Spawn();
    void Spawn(Engine::Cell cell);
    void RefreshSpawnPositions();
    void ClaimPoint(Engine::Cell cell);
    void ReleasePoint();
    // The cache's entry released, its object destroyed at the end of the frame (at once).
    void Despawn();
    void DespawnImmediate();

    const std::vector<Engine::Cell>& SpawnPositions() const { return spawnPositions_; }
    ItemCache* SpawnedItemCache() const;
    Engine::Vec2 GridToWorld(Engine::Cell cell) const;

private:
    // The name of the island in play, empty when CurrentLand is no island of the adventure.
    std::string CurrentWorld() const;
    void DestroyCache(bool immediate);

    Services s_;
    std::vector<Engine::Cell> spawnPositions_;
    std::shared_ptr<ItemCache> spawnedItemCache_;
    std::vector<Di::Subscription> subscriptions_;
    Engine::FrameHook pendingDestroy_;
    Engine::Ref<Engine::GameObject> doomed_;
};

}  // namespace Pebblefen::World
