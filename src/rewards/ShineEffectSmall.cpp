/*
 * Drives a particle effect that is looked up on first use and kept in ps; Init and Stop do nothing
 * when there is none.
 */
#include "rewards/ShineEffectSmall.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "rewards/MergeTileEffect.h"

namespace Pebblefen::Rewards {

PF_COMPONENT(ShineEffectSmall, "ShineEffectSmall", .Field("ps", &ShineEffectSmall::ps));

MergeTileEffect* ShineEffectSmall::System() {
    if (!ps && Owner())
        if (auto* found = Owner()->GetComponentInChildren<MergeTileEffect>(true))
            ps = found->SelfRef<MergeTileEffect>();
    return ps.Get();
}

void ShineEffectSmall::Init() {
    if (auto* system = System()) system->Play();
}

void ShineEffectSmall::Stop() {
    if (auto* system = System()) system->StopEmitting();
}

// Does no lookup of its own, so it answers false until ps is set or a call to Init or Stop has
// found the effect.
bool ShineEffectSmall::IsPlaying() const { return ps && ps->IsPlaying(); }

}  // namespace Pebblefen::Rewards
