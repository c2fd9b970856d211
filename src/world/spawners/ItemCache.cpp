/*
 * Ties a cache to its task: Start readies the marker and listens for completed tasks, and a
 * matching one leads through Collect to the spawner's Despawn. The link to the spawner comes
 * through SetSpawner once the factory has made the cache.
 */
#include "world/spawners/ItemCache.h"

#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "tasks/TaskMarker.h"
#include "tasks/TaskMarkerServices.h"
#include "world/spawners/ItemCacheSpawner.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(ItemCache, "ItemCache",
                        .Field("ForagePoint", &ItemCache::ForagePoint)
                            .Field("SupplyEffectAnchor", &ItemCache::SupplyEffectAnchor)
                            .Field("Task", &ItemCache::Task));

void ItemCache::Construct(Di::Optional<Di::SignalBus> signals, Di::Optional<Tasks::TaskMarkerServices> markers) {
    signals_ = std::move(signals);
    markers_ = std::move(markers);
}

void ItemCache::SetSpawner(ItemCacheSpawner& spawner) { spawner_ = spawner.SelfRef<ItemCacheSpawner>(); }

void ItemCache::Start() {
    auto* task = Task.Get();
    if (!task) return;
    // The island's markers were made ready with the island; this one comes later, so the cache
    // readies it and it joins the registry itself.
    if (markers_) {
        task->Construct(markers_);
        task->Created();
    }
    if (signals_)
        completed_ = signals_->Subscribe<Tasks::TaskMarker::TaskCompletedSignal>(
            [this](const Tasks::TaskMarker::TaskCompletedSignal& s) {
                auto* marker = Task.Get();
                // The signal can tell of another task, so the id decides. An empty id is turned
                // away, or a marker without one would match a signal without one.
                if (marker && !s.TaskId.empty() && s.TaskId == marker->Identifier()) Collect();
            });
}

// The handler holds a bare this, so the subscription must not outlive the component.
void ItemCache::OnDestroy() { completed_ = {}; }

void ItemCache::Collect() {
    // Despawn may leave the object until the end of the frame, so a second completion can still
    // arrive; the flag keeps it from releasing the entry twice.
    if (collected_) return;
    collected_ = true;
    if (auto* spawner = spawner_.Get()) spawner->Despawn();
}

}  // namespace Pebblefen::World
