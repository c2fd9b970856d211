/*
 * Watches one pod and swaps it for a new one when it is emptied or too old. Start notes the
 * creation time and finds the button, Update checks both conditions, and Replace hands the work to
 * the spawner set by SetSpawner.
 */
#include "world/spawners/SeedPod.h"

#include <chrono>

#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "world/objects/ForagedMergeTileSpawner.h"
#include "world/objects/InteractionPoint.h"
#include "world/spawners/SeedPodSpawner.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(SeedPod, "SeedPod",
                        .Field("ItemSpawner", &SeedPod::ItemSpawner).Field("ForagePoint", &SeedPod::ForagePoint));

void SeedPod::Construct(std::shared_ptr<Framework::Core::ITimeProvider> timeProvider) {
    time_ = std::move(timeProvider);
}

void SeedPod::SetSpawner(SeedPodSpawner& spawner) { spawner_ = spawner.SelfRef<SeedPodSpawner>(); }

void SeedPod::Start() {
    started_ = true;
    if (time_) creationTime_ = time_->Now();
    if (auto* point = ForagePoint.Get())
        if (auto* interaction = point->GetComponent<InteractionPoint>())
            point_ = interaction->SelfRef<InteractionPoint>();
}

void SeedPod::Update() {
    if (!started_) return;
    auto* point = ForagePoint.Get();
    auto* forage = ItemSpawner.Get();
    // WasSpawned keeps a pod whose supply has not been put out yet from being taken for an emptied
    // one.
    if (point && point->ActiveInHierarchy() && forage && forage->WasSpawned && !forage->HasSupply()) {
        Replace();
        return;
    }
    if (!time_) return;
    const auto age = std::chrono::duration<double>(time_->Now() - creationTime_).count();
    auto* interaction = point_.Get();
    // At exactly 180 seconds the pod still stays. While its button is visible an older pod waits,
    // and it goes on the first update that finds the button hidden or missing.
    if (age > TimeToLiveSeconds && !(interaction && interaction->IsVisible())) Replace();
}

void SeedPod::Replace() {
    auto* spawner = spawner_.Get();
    if (!spawner) return;
    // Stops further updates from replacing the same pod again. Without a spawner the flag stays
    // set, so the next update tries once more.
    started_ = false;
    spawner->Despawn(*this);
    spawner->SpawnOffscreen();
}

}  // namespace Pebblefen::World
