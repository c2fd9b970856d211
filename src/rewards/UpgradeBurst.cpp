/*
 * Runs a pooled burst from spawn to return. Spawn installs the return callback, places the object
 * and calls Play. Stop, called from outside or by Update once the particles have ended, halts both
 * effects and runs that callback. A Stop on an inactive burst does nothing.
 */
#include "rewards/UpgradeBurst.h"

#include <exception>

#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/WorldTransform.h"
#include "rewards/MergeTileEffect.h"
#include "ui/AudioClips.h"

namespace Pebblefen::Rewards {

PF_INJECTABLE_COMPONENT(UpgradeBurst, "UpgradeBurst", .Field("ps", &UpgradeBurst::ps));
// ps is inherited, so its address has the base's member-pointer type; the cast makes it one of
// ParticleRevealIsland.
PF_INJECTABLE_COMPONENT(ParticleRevealIsland, "ParticleRevealIsland",
                        .Field("ps",
                               static_cast<Engine::Ref<MergeTileEffect> ParticleRevealIsland::*>(&UpgradeBurst::ps)));

void UpgradeBurst::Construct(Di::Optional<Ui::AudioClips> clips) { clips_ = std::move(clips); }

MergeTileEffect* UpgradeBurst::System() {
    if (!ps && Owner())
        if (auto* found = Owner()->GetComponentInChildren<MergeTileEffect>(true))
            ps = found->SelfRef<MergeTileEffect>();
    return ps.Get();
}

void UpgradeBurst::Place(Engine::Vec2 at, Engine::GameObject* parent) {
    auto* object = Owner();
    if (!object) return;
    if (parent) object->SetParent(parent);
    Engine::SetWorldPosition(*object, at);
}

void UpgradeBurst::Play() {
    active_ = true;
    if (auto* system = System()) system->Play();
    if (clips_)
        if (auto* sound = clips_->BuildingUpgrade.Get()) sound->Play();
}

void UpgradeBurst::Stop() {
    if (!active_) return;
    // Cleared before the callback below, so a Stop reached again through OnDespawned ends at the
    // check above.
    active_ = false;
    if (auto* system = System()) system->Stop();
    if (clips_)
        if (auto* sound = clips_->BuildingUpgrade.Get()) sound->Stop();
    // The exchange empties the member before the call, so each spawn's callback runs at most once.
    if (auto back = std::exchange(returnToPool_, nullptr)) {
        try {
            back();
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("[UpgradeBurst] ") + e.what());
        }
    }
}

void UpgradeBurst::OnDespawned() {
    // Taken back by its pool's owner: nothing keeps playing.
    returnToPool_ = nullptr;
    Stop();
}

// Reads ps directly because Play has already resolved it through System(). Without a particle
// system the burst stays active until Stop is called.
void UpgradeBurst::Update() {
    // Its particle system ended by itself: back to the pool.
    if (active_ && ps && !ps->IsPlaying()) Stop();
}

}  // namespace Pebblefen::Rewards
