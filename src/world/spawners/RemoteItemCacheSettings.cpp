/*
 * Each getter reads the store's cached value anew and passes it on unchecked; ItemCacheLocator
 * itself copes with counts and minutes of zero or less.
 */
#include "world/spawners/RemoteItemCacheSettings.h"

#include "core/IServerSettings.h"

namespace Pebblefen::World {

bool RemoteItemCacheSettings::ItemCachesEnabled() { return settings_->GetCachedValue<bool>("ItemCachesEnabled"); }

int RemoteItemCacheSettings::ItemCachesMinCompletedIslands() {
    return settings_->GetCachedValue<int>("ItemCachesMinCompletedIslands");
}

int RemoteItemCacheSettings::ItemCacheCooldownInMinutes() {
    return settings_->GetCachedValue<int>("ItemCacheCooldownInMinutes");
}

}  // namespace Pebblefen::World
