/*
 * Puts a pooled sprite at a point and flies it to another with two tweens of equal length, one for
 * position and one for scale. The end of the scale tween counts as the end of the flight and
 * returns the particle to its pool.
 */
#include "rewards/TileParticle.h"

#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "rewards/ScreenPoints.h"

namespace Pebblefen::Rewards {

PF_INJECTABLE_COMPONENT(TileParticle, "TileParticle", .Field("Image", &TileParticle::Image));

void TileParticle::Construct(std::shared_ptr<Engine::Tweener> tweener) { tweener_ = std::move(tweener); }

void TileParticle::Show(const std::string& sprite, Engine::Vec2 at, float scale) {
    if (auto* image = Image.Get()) image->sprite = sprite;
    auto* object = Owner();
    if (!object) return;
    // Assigned, not multiplied, so the half size left by an earlier flight does not carry over.
    object->GetTransform().localScale = {scale, scale};
    ScreenPoints::MoveTo(*object, at);
}

void TileParticle::Animate(Engine::Vec2 to, std::function<void()> onComplete, std::weak_ptr<Pool> pool) {
    auto* object = Owner();
    // With nothing to animate, the flight counts as finished at once, so the caller still gets its
    // callback.
    if (!object || !tweener_) {
        if (onComplete) onComplete();
        if (auto owner = pool.lock()) owner->Despawn(*this);
        return;
    }
    Engine::Ref<Engine::GameObject> flying = object->SelfRef();
    // If no pivot can be read, the target serves as the current position.
    tweener_
        ->To([flying, to] { return flying ? ScreenPoints::PivotOf(*flying).value_or(to) : to; },
             [flying](Engine::Vec2 at) {
                 if (flying) ScreenPoints::MoveTo(*flying, at);
             },
             to, FlightSeconds, flying)
        .SetEase(Engine::Ease::InOutQuart);
    Engine::Ref<TileParticle> self = SelfRef<TileParticle>();
    tweener_->ScaleLocal(*object, {0.5f, 0.5f}, FlightSeconds)
        .OnComplete([self, pool, onComplete = std::move(onComplete)] {
            // The callback does not depend on the particle or the pool still being there; only the
            // despawn needs both.
            if (onComplete) onComplete();
            if (auto owner = pool.lock(); owner && self) owner->Despawn(*self);
        });
}

}  // namespace Pebblefen::Rewards
