/*
 * Looks up a particle system among its children when first needed, keeps it in ps and hands Play
 * and Stop on to it; while none is found, both do nothing.
 */
#include "world/effects/SunShine.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "rewards/MergeTileEffect.h"

namespace Pebblefen::World {

PF_COMPONENT(SunShine, "SunShine", .Field("ps", &SunShine::ps));

Rewards::MergeTileEffect* SunShine::System() {
    if (!ps && Owner())
        if (auto* found = Owner()->GetComponentInChildren<Rewards::MergeTileEffect>(true))
            ps = found->SelfRef<Rewards::MergeTileEffect>();
    return ps.Get();
}

void SunShine::Start() { System(); }

void SunShine::Play() {
    if (auto* system = System()) system->Play();
}

void SunShine::Stop() {
    if (auto* system = System()) system->StopEmitting();
}

// Does not search as the others do: without a ps set beforehand or already found, the answer is
// false.
bool SunShine::IsPlaying() const { return ps && ps->IsPlaying(); }

}  // namespace Pebblefen::World
