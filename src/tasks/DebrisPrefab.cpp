/*
 * Gives a piece of debris its slime texture and carries it away when its group is cleared.
 * AnimateRemove stores the resting position in originalPos before it lifts and fades the piece,
 * and ResetAnimation relies on that value to put it back.
 */
#include "tasks/DebrisPrefab.h"

#include <utility>

#include "platform/base/RandomSource.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/MaterialPropertyBlock.h"
#include "platform/ui/Rigidbody2D.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteRenderer.h"
#include "tasks/ICorruptionCommands.h"

namespace Pebblefen::Tasks {

PF_INJECTABLE_COMPONENT(
    DebrisPrefab, "DebrisPrefab",
    .Field("RemoveDistance", &DebrisPrefab::RemoveDistance).Field("originalPos", &DebrisPrefab::originalPos));

namespace {
constexpr std::uint32_t kSlimeMap = Engine::MaterialPropertyBlock::PropertyToID("SlimeMap");
}

void DebrisPrefab::Construct(Di::Optional<Engine::Tweener> tweener, Di::Optional<Engine::IRandomSource> random,
                             Di::Optional<ICorruptionCommands> corruption) {
    tweener_ = std::move(tweener);
    random_ = std::move(random);
    corruption_ = std::move(corruption);
}

void DebrisPrefab::Start() {
    auto* sprite = GetComponent<Engine::SpriteRenderer>();
    if (!sprite || !corruption_) return;
    auto slime = corruption_->SlimeMap();
    if (!slime) return;
    Engine::MaterialPropertyBlock block;
    // The renderer's present block is read first and written back with the texture added, so
    // properties already set on it are kept.
    sprite->GetPropertyBlock(block);
    block.SetTexture(kSlimeMap, Engine::Sprite::Whole(std::move(slime), 1));
    sprite->SetPropertyBlock(block);
}

void DebrisPrefab::AnimateRemove() {
    Engine::GameObject& self = *Owner();
    // Must come before any movement; a second call without a ResetAnimation between would record
    // the raised position as the resting one.
    originalPos = self.GetTransform().localPosition;
    if (auto* parent = self.Parent())
        if (auto* body = parent->GetComponent<Engine::Rigidbody2D>()) body->simulated = false;
    const float r = random_ ? random_->RangeInclusive(0, 1) : 0.5f;
    // RemoveDistance holds a base rise in x and a random extra in y. With {2, 1} the rise lies
    // between 2 and 3, and the fallback r of 0.5 gives 2.5.
    const Engine::Vec2 to = originalPos + Engine::Vec2{0, RemoveDistance.x + RemoveDistance.y * r};
    auto* sprite = GetComponent<Engine::SpriteRenderer>();
    if (!tweener_) {
        // No tweens in this scene: the piece is gone at once.
        self.GetTransform().localPosition = to;
        if (sprite) sprite->color.a = 0;
        return;
    }
    tweener_->MoveLocal(self, to, RemoveSeconds);
    if (sprite) {
        // The closures outlive this call, so they hold a reference; if the renderer has gone, the
        // getter reports 0, the alpha the fade is heading for.
        Engine::Ref<Engine::SpriteRenderer> ref(self.GetComponentShared<Engine::SpriteRenderer>());
        tweener_->To([ref] { return ref ? ref->color.a : 0.0f; },
                     [ref](float a) {
                         if (ref) ref->color.a = a;
                     },
                     0.0f, RemoveSeconds, self);
    }
}

void DebrisPrefab::ResetAnimation() {
    Engine::GameObject& self = *Owner();
    // Tweens are stopped first, since one still running would overwrite the colour and position
    // restored below.
    if (tweener_) tweener_->KillTarget(self);
    if (auto* sprite = GetComponent<Engine::SpriteRenderer>()) sprite->color = Engine::Color::White();
    // If AnimateRemove has not run, this is the position loaded from the scene's "originalPos"
    // field.
    self.GetTransform().localPosition = originalPos;
}

}  // namespace Pebblefen::Tasks
