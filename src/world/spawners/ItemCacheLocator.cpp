/*
 * Deals, looks up and releases cache entries in the saved ItemCacheState. GetCache first tops the
 * entries up when the count is below the maximum and the cooldown is over, then searches them for
 * the world asked about. StoreLocation later fills in the cell of a dealt entry, and
 * ReleaseLocation removes the entry and stamps the time the next deal is measured from. Each
 * change is saved at once.
 */
#include "world/spawners/ItemCacheLocator.h"

#include <algorithm>
#include <chrono>

#include "data/records/ItemCacheState.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/RandomSource.h"
#include "world/spawners/IItemCacheSettings.h"

namespace Pebblefen::World {

namespace {
// Marks an entry whose spot is still to be picked; the spawner compares against the same zero
// vector.
const Data::Vector3Int NoCell{};

Framework::Data::SaveTime ToSaveTime(Engine::UtcTime t) {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(t);
}
}  // namespace

ItemCacheLocator::ItemCacheLocator(std::shared_ptr<Record<Data::ItemCacheState>> itemCacheState,
                                   std::shared_ptr<Record<Data::PlayerState>> playerState,
                                   std::shared_ptr<IItemCacheSettings> settings, std::shared_ptr<Engine::IClock> clock,
                                   std::shared_ptr<Engine::IRandomSource> random)
    : state_(std::move(itemCacheState)),
      player_(std::move(playerState)),
      settings_(std::move(settings)),
      clock_(std::move(clock)),
      random_(std::move(random)) {}

int ItemCacheLocator::GetMaxCacheLocations() const {
    const int perCache = settings_->ItemCachesMinCompletedIslands();
    // With 3 islands per cache, 7 completed islands allow 7 / 3 = 2 caches. Zero or less allows
    // none and keeps the division below from failing.
    if (perCache <= 0) return 0;
    return static_cast<int>(player_->Data().CompletedIslands.size()) / perCache;
}

std::optional<std::string> ItemCacheLocator::FindLocation() {
    const auto& completed = player_->Data().CompletedIslands;
    if (completed.empty()) return std::nullopt;
    // The upper bound must be exclusive, as the result is used as an index. There is one pick per
    // call: if it hits an island that has an entry, the caller gets none.
    const std::string& name = completed[random_->Range(0, static_cast<int>(completed.size()))];
    const auto& positions = state_->Data().Positions;
    if (std::any_of(positions.begin(), positions.end(), [&](const auto& p) { return p.WorldId == name; })) {
        Engine::Log::Info(NoCacheSpawned);
        return std::nullopt;
    }
    Engine::Log::Info(NewCacheOn + name);
    return name;
}

std::pair<std::optional<std::string>, Data::Vector3Int> ItemCacheLocator::GetCache(const std::string& world) {
    if (!settings_->ItemCachesEnabled()) return {std::nullopt, NoCell};
    auto& state = state_->Data();
    const int max = GetMaxCacheLocations();
    const auto now = ToSaveTime(clock_->UtcNow());
    // A negative setting counts as no cooldown. With 240 minutes, a release at 12:00 allows the
    // next deal just after 16:00, as the comparison is strict.
    const auto cooldown = std::chrono::minutes(std::max(0, settings_->ItemCacheCooldownInMinutes()));
    if (static_cast<int>(state.Positions.size()) < max && state.LastReleaseTime + cooldown < now) {
        // Fixed before the loop, because Positions grows inside it. A pick that fails leaves the
        // count short, and a later call tries again.
        const int due = max - static_cast<int>(state.Positions.size());
        for (int i = 0; i < due; ++i)
            if (auto name = FindLocation()) state.Positions.push_back({*name, NoCell});
        state_->ForceSave();
    }
    for (const auto& position : state.Positions)
        if (position.WorldId == world) return {position.WorldId, position.Cell};
    return {std::nullopt, NoCell};
}

void ItemCacheLocator::StoreLocation(const std::string& world, Data::Vector3Int cell) {
    auto& positions = state_->Data().Positions;
    for (auto& position : positions)
        if (position.WorldId == world) {
            position.Cell = cell;
            state_->ForceSave();
            return;
        }
    Engine::Log::Info(InvalidWorld);
}

void ItemCacheLocator::ReleaseLocation(const std::string& world) {
    auto& state = state_->Data();
    auto it =
        std::find_if(state.Positions.begin(), state.Positions.end(), [&](const auto& p) { return p.WorldId == world; });
    // Without an entry the release time stays as it was, so a stray release does not start a
    // cooldown.
    if (it == state.Positions.end()) {
        Engine::Log::Info(NothingToRelease);
        return;
    }
    state.Positions.erase(it);
    state.LastReleaseTime = ToSaveTime(clock_->UtcNow());
    state_->ForceSave();
}

void ItemCacheLocator::Reset() {
    auto& state = state_->Data();
    state.Positions.clear();
    // The earliest time there is: even with the cooldown added it lies far in the past, so
    // GetCache may deal at once.
    state.LastReleaseTime = Framework::Data::SaveTime::min();
    state_->ForceSave();
}

}  // namespace Pebblefen::World
