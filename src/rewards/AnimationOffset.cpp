/*
 * Registers the component for injection and, at Start, draws one random offset that it does not
 * change afterwards.
 */
#include "rewards/AnimationOffset.h"

#include "platform/base/RandomSource.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Animator.h"

namespace Pebblefen::Rewards {

PF_INJECTABLE_COMPONENT(AnimationOffset, "AnimationOffset");

void AnimationOffset::Construct(std::shared_ptr<Engine::IRandomSource> random) { random_ = std::move(random); }

void AnimationOffset::Start() {
    auto* animator = Owner() ? Owner()->GetComponent<Engine::Animator>() : nullptr;
    // Without an animator or a random source the parameter keeps the value it has.
    if (!animator || !random_) return;
    animator->SetFloat(OffsetParameter, random_->RangeInclusive(0.0f, 1.0f));
}

}  // namespace Pebblefen::Rewards
