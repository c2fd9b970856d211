/*
 * Grows and fades a pooled sprite, then hands the object back to its pool. TileEffects::Play
 * spawns an effect, sets its parent and position, and passes the pool to MergeTileEffect::Play,
 * which holds on to it until Stop. The scale tween's completion and StopAllUnder both end in Stop,
 * and the stored pool pointer is what marks an effect as playing.
 */
#include "board/MergeTileEffect.h"

#include "board/IMergeTile.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/WorldTransform.h"

namespace Pebblefen::Board {

PF_INJECTABLE_COMPONENT(MergeTileEffect, "MergeTileEffect",
    .Field("Sprite", &MergeTileEffect::Sprite)
    .Field("Duration", &MergeTileEffect::Duration)
    .Field("StartScale", &MergeTileEffect::StartScale)
    .Field("EndScale", &MergeTileEffect::EndScale));

void MergeTileEffect::Construct(std::shared_ptr<Engine::Tweener> tweener) { tweener_ = std::move(tweener); }

void MergeTileEffect::Play(Pool& pool) {
    pool_ = &pool;
    auto* object = Owner();
    auto* sprite = Sprite.Get();
    if (!object || !tweener_) {
        Stop();
        return;
    }
    // The colour is read on the first play only: a finished fade leaves alpha at 0, so reading it
    // again on a reused effect would keep the sprite invisible.
    if (sprite && !colorTaken_) {
        color_ = sprite->color;
        colorTaken_ = true;
    }
    object->GetTransform().localScale = StartScale;
    if (sprite) sprite->color = color_;
    scale_ = tweener_->ScaleLocal(*object, EndScale, Duration).SetEase(Engine::Ease::OutQuad).OnComplete([this] { Stop(); });
    if (sprite) {
        Engine::Ref<Engine::SpriteRenderer> target = Sprite;
        fade_ = tweener_->To([target] { return target ? target->color : Engine::Color{}; },
                             [target](Engine::Color c) {
                                 if (target) target->color = c;
                             },
                             Engine::Color{color_.r, color_.g, color_.b, 0}, Duration, *sprite)
                    .SetEase(Engine::Ease::InQuad);
    }
}

Engine::GameObject* MergeTileEffect::Home() {
    if (!homeTaken_ && Owner()) {
        homeTaken_ = true;
        if (auto* parent = Owner()->Parent()) home_ = parent->SelfRef();
    }
    return home_.Get();
}

void MergeTileEffect::Stop() {
    // Clearing pool_ first makes a repeated Stop return at once, so one play is despawned at most
    // once.
    Pool* pool = std::exchange(pool_, nullptr);
    if (!pool) return;
    if (scale_.IsActive()) scale_.Kill();
    if (fade_.IsActive()) fade_.Kill();
    try {
        pool->Despawn(*this);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[MergeTileEffect] ") + e.what());
    }
}

MergeTileEffect* TileEffects::Play(IEffectsTile& tile, std::string_view id, bool parented) {
    auto it = pools_.find(id);
    if (it == pools_.end() || !it->second) {
        Engine::Log::Warning("[TileEffects] No effect pool '" + std::string(id) + "'");
        return nullptr;
    }
    Engine::GameObject* holder = tile.EffectsTransform();
    auto effect = it->second->Spawn();
    if (auto* object = effect->Owner()) {
        const Engine::Vec2 at = holder ? Engine::WorldPositionOf(*holder) : Engine::Vec2{};
        // Home() has to run before SetParent: its first call records the current parent, which
        // after the move would be the tile's holder.
        Engine::GameObject* home = effect->Home();
        object->SetParent(parented && holder ? holder : home);
        // Set after SetParent, so the world position holds under whichever parent was chosen.
        Engine::SetWorldPosition(*object, at);
    }
    effect->Play(*it->second);
    return effect.get();
}

void TileEffects::StopAllUnder(Engine::GameObject& holder) {
    for (auto* effect : holder.GetComponentsInChildren<MergeTileEffect>(true)) effect->Stop();
}

}  // namespace Pebblefen::Board
