/*
 * Plays the particle system from Start, then destroys the owning object from Update once that
 * system has stopped.
 */
#include "world/effects/Sparkles.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "rewards/MergeTileEffect.h"

namespace Pebblefen::World {

PF_COMPONENT(Sparkles, "Sparkles", .Field("ps", &Sparkles::ps));

void Sparkles::Start() {
    if (!ps && Owner())
        if (auto* found = Owner()->GetComponentInChildren<Rewards::MergeTileEffect>(true))
            ps = found->SelfRef<Rewards::MergeTileEffect>();
    if (auto* system = ps.Get()) {
        system->Play();
        // Set only after Play, so Update cannot take a system that has not begun for one that has
        // ended.
        started_ = true;
    }
}

void Sparkles::Update() {
    // Its particle system has ended: the sparkle is done for good.
    if (started_ && ps && !ps->IsPlaying() && Owner()) GetRuntime().Destroy(*Owner());
}

}  // namespace Pebblefen::World
