#pragma once
// A pooled effect: a picture that grows and fades, then goes back to its pool (a merge sparkle,
// a box breaking, the burst where a flying reward lands). The picture is a world sprite (the
// board's tile effects) or a graphic of the canvas (the reward effects over the user
// interface). Pools are bound by effect id ("SmallSparkle", "EffectExplode", ...) from templates
// of that name. An effect that is not animated by itself (the floating text) is moved and faded
// by its caller, which stops it.
#include <memory>

#include "platform/di/MemoryPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Graphic;
class SpriteRenderer;
class Tweener;
}  // namespace Engine

namespace Pebblefen::Rewards {

class MergeTileEffect : public Engine::Component {
public:
    using Pool = Di::MemoryPool<MergeTileEffect>;

    // Scene values of the template: the world sprite or the canvas graphic that fades.
    Engine::Ref<Engine::SpriteRenderer> Sprite;
    Engine::Ref<Engine::Graphic> Graphic;
    float Duration = 0.5f;
    Engine::Vec2 StartScale{0.5f, 0.5f};
    Engine::Vec2 EndScale{1.5f, 1.5f};
    bool Animate = true;

    void Construct(std::shared_ptr<Engine::Tweener> tweener);

    // Plays from the start; returns to `pool` when done or stopped.
    void Play(Pool& pool);
    // Plays an effect placed in a scene or view (no pool): when done or stopped it switches off.
    void Play();
    // Where the effect waits between plays and plays when not parented to a tile.
    Engine::GameObject* Home();
    // Stops now and returns to the pool or switches off (nothing when it is not playing).
    void Stop();
    bool IsPlaying() const { return playing_; }

private:
    void Start(Pool* pool);
    Engine::Color BaseColor() const;
    void SetColor(Engine::Color color);

    std::shared_ptr<Engine::Tweener> tweener_;
    Pool* pool_ = nullptr;
    bool playing_ = false;
    Engine::Tween scale_, fade_;
    Engine::Ref<Engine::GameObject> home_;
    bool homeTaken_ = false;
    Engine::Color color_;
    bool colorTaken_ = false;
};

}  // namespace Pebblefen::Rewards
