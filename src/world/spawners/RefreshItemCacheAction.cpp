/*
 * Clears the caches and has them dealt anew in three ordered steps: the release made by the
 * despawn starts a cooldown, which Reset must wipe before the refresh asks the locator.
 */
#include "world/spawners/RefreshItemCacheAction.h"

#include "platform/di/SignalBus.h"
#include "world/spawners/ItemCacheLocator.h"
#include "world/spawners/ItemCacheSpawner.h"

namespace Pebblefen::World {

void RefreshItemCacheAction::Invoke() {
    signals_->Fire(ItemCacheSpawner::DespawnSignal{});
    locator_->Reset();
    signals_->Fire(ItemCacheSpawner::RefreshSignal{});
}

}  // namespace Pebblefen::World
