#include "rewards/MergeTileEffect.h"

#include <exception>

#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/SpriteRenderer.h"

namespace Pebblefen::Rewards {

PF_INJECTABLE_COMPONENT(MergeTileEffect, "MergeTileEffect",
                        .Field("Sprite", &MergeTileEffect::Sprite)
                            .Field("Graphic", &MergeTileEffect::Graphic)
                            .Field("Duration", &MergeTileEffect::Duration)
                            .Field("StartScale", &MergeTileEffect::StartScale)
                            .Field("EndScale", &MergeTileEffect::EndScale)
                            .Field("Animate", &MergeTileEffect::Animate));

void MergeTileEffect::Construct(std::shared_ptr<Engine::Tweener> tweener) { tweener_ = std::move(tweener); }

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
    pool_ = pool;
    playing_ = true;
    auto* object = Owner();
    if (!object || !tweener_) {
        Stop();
        return;
    }
    const bool fades = Sprite.Get() || Graphic.Get();
    if (fades && !colorTaken_) {
        color_ = BaseColor();
        colorTaken_ = true;
    }
    if (fades) SetColor(color_);
    if (!Animate) return;
    object->GetTransform().localScale = StartScale;
    scale_ =
        tweener_->ScaleLocal(*object, EndScale, Duration).SetEase(Engine::Ease::OutQuad).OnComplete([this] { Stop(); });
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
    if (!homeTaken_ && Owner()) {
        homeTaken_ = true;
        if (auto* parent = Owner()->Parent()) home_ = parent->SelfRef();
    }
    return home_.Get();
}

void MergeTileEffect::Stop() {
    if (!std::exchange(playing_, false)) return;
    Pool* pool = std::exchange(pool_, nullptr);
    if (scale_.IsActive()) scale_.Kill();
    if (fade_.IsActive()) fade_.Kill();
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
