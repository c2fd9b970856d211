/*
 * Plays a picture's grow-and-fade as rounds of two parallel tweens. Both Play forms go through
 * Start into Round, and the scale tween's completion either begins the next round or calls Stop.
 * Stop ends the play through Halt, then despawns the effect or, without a pool, switches its
 * object off. playing_ guards that ending, so it happens once per play.
 */
#include "rewards/MergeTileEffect.h"

#include <cmath>
#include <exception>

#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/SpriteRenderer.h"
#include "rewards/IEffectZoom.h"

namespace Pebblefen::Rewards {

PF_INJECTABLE_COMPONENT(MergeTileEffect, "MergeTileEffect",
                        .Field("Sprite", &MergeTileEffect::Sprite)
                            .Field("Graphic", &MergeTileEffect::Graphic)
                            .Field("Duration", &MergeTileEffect::Duration)
                            .Field("StartScale", &MergeTileEffect::StartScale)
                            .Field("EndScale", &MergeTileEffect::EndScale)
                            .Field("Animate", &MergeTileEffect::Animate)
                            .Field("Loop", &MergeTileEffect::Loop));

// Current zoom over default: 6 over 4 gives 1.5. Zero, negative, infinite or NaN values give 1, so
// no broken scale reaches a transform.
float IEffectZoom::ZoomFactor() const {
    const float current = CurrentZoom(), base = DefaultZoom();
    if (!(std::isfinite(current) && std::isfinite(base)) || current <= 0 || base <= 0) return 1;
    return current / base;
}

void MergeTileEffect::Construct(std::shared_ptr<Engine::Tweener> tweener, Di::Optional<IEffectZoom> zoom) {
    tweener_ = std::move(tweener);
    zoomSource_ = std::move(zoom);
    // The template's scale, as the pool made the copy.
    if (auto* object = Owner()) originalScale_ = object->GetTransform().localScale;
}

void MergeTileEffect::OnSpawned() {
    zoom_ = zoomSource_ ? zoomSource_->ZoomFactor() : 1.0f;
    // Set from originalScale_ rather than multiplied onto the present scale, so reuse does not
    // pile up zoom factors.
    if (auto* object = Owner()) object->GetTransform().localScale = originalScale_ * zoom_;
}

void MergeTileEffect::OnDespawned() {
    // Taken back while it plays (its owner despawned it): cleared at once, nothing left running.
    if (playing_) Halt();
}

void MergeTileEffect::Play(Pool& pool) { Start(&pool); }

void MergeTileEffect::Play() {
    if (auto* object = Owner()) object->SetActive(true);
    Start(nullptr);
}

Engine::Color MergeTileEffect::BaseColor() const {
    if (auto* sprite = Sprite.Get()) return sprite->color;
    if (auto* graphic = Graphic.Get()) return graphic->color;
    return {};
}

void MergeTileEffect::SetColor(Engine::Color color) {
    if (auto* sprite = Sprite.Get()) sprite->color = color;
    if (auto* graphic = Graphic.Get()) graphic->color = color;
}

void MergeTileEffect::Start(Pool* pool) {
    // Played again while it plays: it starts over.
    if (scale_.IsActive()) scale_.Kill();
    if (fade_.IsActive()) fade_.Kill();
    pool_ = pool;
    // Must be set before the check below: Stop does nothing unless playing_ is true, and the
    // effect would not go back to its pool.
    playing_ = true;
    emitting_ = true;
    if (!Owner() || !tweener_) {
        Stop();
        return;
    }
    Round();
}

void MergeTileEffect::Round() {
    auto* object = Owner();
    const bool fades = Sprite.Get() || Graphic.Get();
    // The colour is read only once. Halt leaves the picture with alpha 0, so reading it again on a
    // later play would make the effect invisible.
    if (fades && !colorTaken_) {
        color_ = BaseColor();
        colorTaken_ = true;
    }
    if (fades) SetColor(color_);
    if (!Animate) return;
    object->GetTransform().localScale = StartScale * zoom_;
    // The scale tween alone decides when a round ends. With the default scales and a zoom of 1.5
    // it runs from 0.75 to 2.25.
    scale_ =
        tweener_->ScaleLocal(*object, EndScale * zoom_, Duration).SetEase(Engine::Ease::OutQuad).OnComplete([this] {
            if (Loop && emitting_ && playing_)
                Round();
            else
                Stop();
        });
    if (!fades) return;
    Engine::Ref<MergeTileEffect> self = SelfRef<MergeTileEffect>();
    fade_ = tweener_
                ->To([self] { return self ? self->BaseColor() : Engine::Color{}; },
                     [self](Engine::Color c) {
                         if (self) self->SetColor(c);
                     },
                     Engine::Color{color_.r, color_.g, color_.b, 0}, Duration, *object)
                .SetEase(Engine::Ease::InQuad);
}

Engine::GameObject* MergeTileEffect::Home() {
    // The first call with an owner fixes the answer, even when there is no parent, so call it
    // before the effect is parented to a tile.
    if (!homeTaken_ && Owner()) {
        homeTaken_ = true;
        if (auto* parent = Owner()->Parent()) home_ = parent->SelfRef();
    }
    return home_.Get();
}

void MergeTileEffect::Halt() {
    playing_ = false;
    pool_ = nullptr;
    if (scale_.IsActive()) scale_.Kill();
    if (fade_.IsActive()) fade_.Kill();
    if (colorTaken_) SetColor(Engine::Color{color_.r, color_.g, color_.b, 0});
}

void MergeTileEffect::Stop() {
    if (!playing_) return;
    // Halt clears pool_, so the pool is copied first. Halt also clears playing_ before the
    // despawn, so OnDespawned finds nothing left to halt.
    Pool* pool = pool_;
    Halt();
    if (!pool) {
        if (auto* object = Owner()) object->SetActive(false);
        return;
    }
    try {
        pool->Despawn(*this);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[MergeTileEffect] ") + e.what());
    }
}

}  // namespace Pebblefen::Rewards
