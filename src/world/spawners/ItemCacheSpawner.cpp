/*
 * Places, moves and removes the one cache of the island in play, with the locator as the lasting
 * record and spawnedItemCache_ as the live object. Refresh asks the locator and either reuses the
 * stored cell or scans the tile map, picks a spot and claims it. Despawn and DespawnImmediate
 * release the entry and then destroy the object, differing only in when it goes. Construct or
 * Setup has to supply the services before Start, which subscribes to the signals and runs the
 * first Refresh.
 */
#include "world/spawners/ItemCacheSpawner.h"

#include <algorithm>

#include "data/AdventureConfig.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/RandomSource.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Tilemap.h"
#include "platform/ui/WorldTransform.h"
#include "world/avatar/FoxController.h"
#include "world/spawners/BaseRandomWorldSpawner.h"
#include "world/spawners/ItemCache.h"
#include "world/spawners/ItemCacheLocator.h"

namespace Pebblefen::World {

namespace {
bool StartsWithAny(const std::string& name, const std::vector<std::string>& prefixes) {
    // "CacheSpot_2" matches the prefix "CacheSpot"; a name shorter than the prefix does not match.
    // An empty list matches nothing, while an empty prefix matches every name.
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const std::string& p) { return name.compare(0, p.size(), p) == 0; });
}
}  // namespace

PF_INJECTABLE_COMPONENT(ItemCacheSpawner, "ItemCacheSpawner",
                        .Field("TileMap", &ItemCacheSpawner::TileMap)
                            .Field("TileMapPropPrefixesToInclude", &ItemCacheSpawner::TileMapPropPrefixesToInclude)
                            .Field("TileMapPropPrefixesToExclude", &ItemCacheSpawner::TileMapPropPrefixesToExclude));

void ItemCacheSpawner::Construct(std::shared_ptr<ItemFactory> factory, std::shared_ptr<ItemCacheLocator> locator,
                                 std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                                 std::shared_ptr<Data::AdventureConfig> adventureConfig,
                                 std::shared_ptr<Di::SignalBus> signals, Di::Optional<Engine::IRandomSource> random,
                                 Di::Optional<FoxController> player) {
    s_.factory = std::move(factory);
    s_.locator = std::move(locator);
    s_.playerState = std::move(playerState);
    s_.adventureConfig = std::move(adventureConfig);
    s_.signals = std::move(signals);
    s_.random = std::move(random);
    std::shared_ptr<FoxController> fox = std::move(player);
    // The weak pointer keeps the spawner from holding the fox alive. Once the fox is gone no tile
    // counts as reachable, whereas with no fox from the start the test is left out and every named
    // tile counts.
    if (fox)
        s_.reachable = [weak = std::weak_ptr<FoxController>(fox)](Engine::Vec2 at) {
            auto avatar = weak.lock();
            return avatar && avatar->PathExists(at);
        };
}

void ItemCacheSpawner::Start() {
    if (s_.signals) {
        subscriptions_.push_back(s_.signals->Subscribe<RefreshSignal>([this](const RefreshSignal&) { Refresh(); }));
        subscriptions_.push_back(
            s_.signals->Subscribe<DespawnSignal>([this](const DespawnSignal&) { DespawnImmediate(); }));
    }
    Refresh();
}

void ItemCacheSpawner::OnDestroy() {
    // The handlers and the frame hook capture this, so they are dropped before the spawner goes.
    subscriptions_.clear();
    pendingDestroy_ = {};
}

std::string ItemCacheSpawner::CurrentWorld() const {
    if (!s_.playerState || !s_.adventureConfig) return {};
    const int land = s_.playerState->Data().CurrentLand;
    const auto& islands = s_.adventureConfig->Islands();
    // CurrentLand comes from the save and is used as an index, so it is checked against the
    // adventure's islands: with 5 of them, 0 to 4 are good. Callers take the empty name as "no
    // island" and do nothing.
    if (land < 0 || land >= static_cast<int>(islands.size())) return {};
    return islands[land].AssetName;
}

void ItemCacheSpawner::Refresh() {
    const std::string world = CurrentWorld();
    if (world.empty() || !s_.locator) return;
    const auto [found, cell] = s_.locator->GetCache(world);
    // A stored cell wins, so the cache returns to the same place without a new scan. An entry
    // still at (0, 0, 0) gets a random spot, which Spawn then stores; with no entry nothing is
    // placed.
    if (cell != Data::Vector3Int{}) {
        Spawn(Engine::Cell{cell.x, cell.y});
    } else if (found) {
        RefreshSpawnPositions();
        Spawn();
    }
}

void ItemCacheSpawner::RefreshSpawnPositions() {
    spawnPositions_.clear();
    auto* map = TileMap.Get();
    if (!map) return;
    const auto [lo, hi] = map->CellBounds();
    // Both corners belong to the bounds, hence <=: from (0, 0) to (2, 1) that is 3 × 2 = 6 cells.
    for (int y = lo.y; y <= hi.y; ++y)
        for (int x = lo.x; x <= hi.x; ++x) {
            const std::string tile = map->GetTile({x, y});
            if (tile.empty()) continue;
            bool qualifies = false;
            // The exclude list is read only when the include list is empty. With both empty no
            // tile qualifies, so no new spot can be found.
            if (!TileMapPropPrefixesToInclude.empty())
                qualifies = StartsWithAny(tile, TileMapPropPrefixesToInclude);
            else if (!TileMapPropPrefixesToExclude.empty())
                qualifies = !StartsWithAny(tile, TileMapPropPrefixesToExclude);
            if (!qualifies) continue;
            // The walk test comes last, so a path is sought only for tiles whose names already
            // passed. It takes the world position, not the cell.
            if (s_.reachable && !s_.reachable(GridToWorld({x, y}))) continue;
            spawnPositions_.push_back({x, y});
        }
}

void ItemCacheSpawner::Spawn() {
    // The entry keeps its empty cell, so a later Refresh scans again.
    if (spawnPositions_.empty()) return;
    // Without a random source r is 0, which makes the choice repeatable.
    const float r = s_.random ? s_.random->RangeInclusive(0, 1) : 0.0f;
    const Engine::Cell cell =
        spawnPositions_[BaseRandomWorldSpawner::PickIndex(r, static_cast<int>(spawnPositions_.size()))];
    Spawn(cell);
    ClaimPoint(cell);
}

void ItemCacheSpawner::Spawn(Engine::Cell cell) {
    if (!s_.factory) return;
    // One cache an island: a refresh that finds it placed again moves it.
    if (spawnedItemCache_) DestroyCache(true);
    spawnedItemCache_ = s_.factory->Create(cell, GridToWorld(cell));
    // The cache needs this link to report its collection back through Despawn.
    if (spawnedItemCache_) spawnedItemCache_->SetSpawner(*this);
}

void ItemCacheSpawner::ClaimPoint(Engine::Cell cell) {
    const std::string world = CurrentWorld();
    // Tile cells are flat, so z is stored as 0. The locator only updates an entry it already
    // holds; claiming does not create one.
    if (!world.empty() && s_.locator) s_.locator->StoreLocation(world, {cell.x, cell.y, 0});
}

void ItemCacheSpawner::ReleasePoint() {
    // The entry is found through CurrentLand at the time of the call, so this must run while the
    // player's record still names this island.
    const std::string world = CurrentWorld();
    if (!world.empty() && s_.locator) s_.locator->ReleaseLocation(world);
}

void ItemCacheSpawner::Despawn() {
    ReleasePoint();
    DestroyCache(false);
}

void ItemCacheSpawner::DespawnImmediate() {
    ReleasePoint();
    DestroyCache(true);
}

ItemCache* ItemCacheSpawner::SpawnedItemCache() const {
    // The shared pointer can outlast the object it belonged to, so a cache without an owner counts
    // as none.
    return spawnedItemCache_ && spawnedItemCache_->Owner() ? spawnedItemCache_.get() : nullptr;
}

void ItemCacheSpawner::DestroyCache(bool immediate) {
    // Taken out of the field first, so SpawnedItemCache answers null from here on, even while the
    // object waits for the end of the frame.
    auto cache = std::move(spawnedItemCache_);
    spawnedItemCache_.reset();
    auto* owner = cache ? cache->Owner() : nullptr;
    if (!owner || owner->IsDestroyed()) return;
    // A spawner that is in no scene does not wait for a frame hook and destroys the object
    // directly.
    if (immediate || !GetScene()) {
        GetRuntime().Destroy(*owner);
        return;
    }
    // Its task's completion is still running on it: it goes once the frame is over.
    doomed_ = owner->SelfRef();
    pendingDestroy_ = GetRuntime().AddFrameHook(Engine::FramePhase::EndOfFrame, [this] {
        // Read through the Ref again, because the object may have been destroyed by other means
        // since the hook was set.
        if (auto* doomed = doomed_.Get()) GetRuntime().Destroy(*doomed);
        doomed_ = {};
        pendingDestroy_ = {};
    });
}

Engine::Vec2 ItemCacheSpawner::GridToWorld(Engine::Cell cell) const {
    auto* map = TileMap.Get();
    if (map && map->Grid()) return map->Grid()->GetCellCenterWorld(cell);
    const Engine::Vec2 at = map && map->Owner() ? Engine::WorldPositionOf(*map->Owner()) : Engine::Vec2{};
    // Without a grid, cells count as one unit wide from the map's own position: cell (2, 3) of a
    // map at (10, 20) has its centre at (12.5, 23.5).
    return {at.x + static_cast<float>(cell.x) + 0.5f, at.y + static_cast<float>(cell.y) + 0.5f};
}

}  // namespace Pebblefen::World
