#pragma once
// Which islands hold an item cache, for the whole game and across restarts (ItemCacheState):
// completed islands earn caches (one per ItemCachesMinCompletedIslands of them), dealt to random
// completed islands when a cache is asked for, at most one per island, and none again until
// ItemCacheCooldownInMinutes of the device's clock have passed since the last one was collected.
// A new entry has no cell; the island's spawner picks a reachable spot on its first load and
// stores it, so later loads put the cache back on the same cell.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "data/IntVectors.h"
#include "platform/di/Deps.h"

namespace Engine {
class IClock;
class IRandomSource;
}  // namespace Engine
namespace Pebblefen::Data {
class ItemCacheState;
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::World {

class IItemCacheSettings;

class ItemCacheLocator final {
public:
    static constexpr const char* NoCacheSpawned = "No item cache spawned";
    static constexpr const char* NewCacheOn = "New item cache on ";
    static constexpr const char* InvalidWorld = "Attempting to store location for an invalid world";
    static constexpr const char* NothingToRelease = "Could not find the location to release";

    template <class T>
    using Record = Framework::Data::ISaveManager<T>;
    using Deps = Di::Deps<Record<Data::ItemCacheState>, Record<Data::PlayerState>, IItemCacheSettings, Engine::IClock,
                          Engine::IRandomSource>;
    ItemCacheLocator(std::shared_ptr<Record<Data::ItemCacheState>> itemCacheState,
                     std::shared_ptr<Record<Data::PlayerState>> playerState,
                     std::shared_ptr<IItemCacheSettings> settings, std::shared_ptr<Engine::IClock> clock,
                     std::shared_ptr<Engine::IRandomSource> random);

    // The island's entry (dealing new caches first when they are due): the world and its cell,
    // or none and (0, 0, 0).
    std::pair<std::optional<std::string>, Data::Vector3Int> GetCache(const std::string& world);
    void StoreLocation(const std::string& world, Data::Vector3Int cell);
    void ReleaseLocation(const std::string& world);
    // Every entry gone, no cooldown: the next ask deals afresh.
    void Reset();
    int GetMaxCacheLocations() const;
    // A completed island without a cache, or none (a repeated pick).
    std::optional<std::string> FindLocation();

private:
    std::shared_ptr<Record<Data::ItemCacheState>> state_;
    std::shared_ptr<Record<Data::PlayerState>> player_;
    std::shared_ptr<IItemCacheSettings> settings_;
    std::shared_ptr<Engine::IClock> clock_;
    std::shared_ptr<Engine::IRandomSource> random_;
};

}  // namespace Pebblefen::World
