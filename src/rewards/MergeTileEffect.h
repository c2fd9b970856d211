#pragma once
// A pooled effect: a picture that grows and fades, then goes back to its pool (a merge sparkle,
// a box breaking, the burst where a flying reward lands). The picture is a world sprite (the
// board's tile effects) or a graphic of the canvas (the reward effects over the user
// interface). Pools are bound by effect id ("SmallSparkle", "EffectExplode", ...) from templates
// of that name (EffectPools.h). An effect that is not animated by itself (the floating text) is
// moved and faded by its caller, which stops it. A looping effect (a shine, slime drops) plays
// until it is stopped, or until StopEmitting lets its last round finish.
//
// Spawned from a pool, an effect takes the scale of its template times the interface camera's
// zoom factor (IEffectZoom), so that it keeps its size on the screen; despawned while it plays,
// it is cleared at once.
#include <memory>

#include "platform/di/Deps.h"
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

class IEffectZoom;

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
    bool Loop = false;

    void Construct(std::shared_ptr<Engine::Tweener> tweener, Di::Optional<IEffectZoom> zoom = {});

    // Pool hooks: a spawned effect takes its template's scale times the zoom factor; a despawned
    // one stops and its picture is cleared.
    void OnSpawned();
    void OnDespawned();

    // Plays from the start; returns to `pool` when done or stopped.
    void Play(Pool& pool);
    // Plays an effect placed in a scene or view (no pool): when done or stopped it switches off.
    void Play();
    // Where the effect waits between plays and plays when not parented to a tile.
    Engine::GameObject* Home();
    // Stops now and returns to the pool or switches off (nothing when it is not playing).
    void Stop();
    bool IsPlaying() const { return playing_; }
    // A looping effect finishes the round it is playing, then stops (returns to its pool).
    void StopEmitting() { emitting_ = false; }
    // The scale its template had, and the zoom factor it took when last spawned.
    Engine::Vec2 OriginalScale() const { return originalScale_; }
    float SpawnZoom() const { return zoom_; }

private:
    void Start(Pool* pool);
    void Round();
    void Halt();
    Engine::Color BaseColor() const;
    void SetColor(Engine::Color color);

    std::shared_ptr<Engine::Tweener> tweener_;
    Di::Optional<IEffectZoom> zoomSource_;
    Pool* pool_ = nullptr;
    bool playing_ = false;
    bool emitting_ = true;
    Engine::Vec2 originalScale_{1, 1};
    float zoom_ = 1;
    Engine::Tween scale_, fade_;
    Engine::Ref<Engine::GameObject> home_;
    bool homeTaken_ = false;
    Engine::Color color_;
    bool colorTaken_ = false;
};

}  // namespace Pebblefen::Rewards
