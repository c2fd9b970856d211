/*
 * Takes a drop from its pool, places it in the world and gives it back from Update once its
 * particles no longer play. pool_ also marks a drop as handed out: Spawn sets it, and Update does
 * nothing while it is null.
 */
#include "world/effects/SlimeParticle.h"

#include <exception>

#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/WorldTransform.h"
#include "rewards/MergeTileEffect.h"

namespace Pebblefen::World {

PF_COMPONENT(SlimeParticle, "SlimeParticle", .Field("ps", &SlimeParticle::ps));

SlimeParticle* SlimeParticle::Spawn(Pool& pool, Engine::Vec2 at, Engine::GameObject* parent) {
    auto drop = pool.Spawn();
    drop->pool_ = &pool;
    if (auto* object = drop->Owner()) {
        if (parent) object->SetParent(parent);
        Engine::SetWorldPosition(*object, at);
    }
    return drop.get();
}

Rewards::MergeTileEffect* SlimeParticle::System() {
    if (!ps && Owner())
        if (auto* found = Owner()->GetComponentInChildren<Rewards::MergeTileEffect>(true))
            ps = found->SelfRef<Rewards::MergeTileEffect>();
    return ps.Get();
}

void SlimeParticle::Init() {
    if (auto* system = System()) system->Play();
}

void SlimeParticle::Stop() {
    if (auto* system = System()) system->StopEmitting();
}

// False without a particle system too, so such a drop goes back on its first Update.
bool SlimeParticle::IsAlive() const { return ps && ps->IsPlaying(); }

void SlimeParticle::Update() {
    if (!pool_ || IsAlive()) return;
    // Cleared before the call, so even a Despawn that throws is attempted only once per spawn.
    Pool* pool = std::exchange(pool_, nullptr);
    try {
        pool->Despawn(*this);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[SlimeParticle] ") + e.what());
    }
}

}  // namespace Pebblefen::World
