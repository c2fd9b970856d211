/*
 * Connects a scene object's sprite renderer to the streaming manager. Injection and OnEnable may
 * come in either order; whichever is second calls Enable, which resolves the atlas and registers.
 * From then on the manager drives the picture through ApplyStreamedSprite and ClearStreamedSprite.
 * The position and alpha captured in OnEnable are the rest state that animations end at and that
 * cancelling restores.
 */
#include "ui/DynamicSpriteRenderer.h"

#include <cmath>
#include <utility>

#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/WorldTransform.h"
#include "ui/DynamicSpriteManager.h"

namespace Pebblefen::Ui {

namespace {
// Settings returns a reference, so the fallback has to be an object that outlives the call.
const DynamicSpriteAnimationSettings kDefaultSettings{};
}  // namespace

DynamicSpriteRenderer::~DynamicSpriteRenderer() {
    // The manager may already be gone, hence the weak pointer. Unregistering a renderer that is
    // not registered does nothing.
    if (auto manager = manager_.lock()) manager->Unregister(this);
}

void DynamicSpriteRenderer::Construct(std::shared_ptr<DynamicSpriteManager> manager,
                                      Di::Optional<DynamicSpriteAtlasMap> atlasMap,
                                      Di::Optional<DynamicSpriteAnimationSettings> settings) {
    // Held weakly, so renderers do not keep the manager alive.
    manager_ = manager;
    atlasMap_ = atlasMap.Shared();
    settings_ = settings.Shared();
    constructed_ = true;
    // Switched on before the scene's injection reached it: it registers now.
    if (live_) Enable();
}

const DynamicSpriteAnimationSettings& DynamicSpriteRenderer::Settings() const {
    return settings_ ? *settings_ : kDefaultSettings;
}

Engine::SpriteRenderer* DynamicSpriteRenderer::Renderer() const {
    if (auto* r = spriteRenderer_.Get()) return r;
    // Covers a reference that is not set yet or whose renderer was destroyed.
    return Owner() ? Owner()->GetComponent<Engine::SpriteRenderer>() : nullptr;
}

void DynamicSpriteRenderer::CaptureRest() {
    if (auto* o = Owner()) restLocalPosition_ = o->GetTransform().localPosition;
    auto* r = Renderer();
    // Without a sprite renderer the object counts as fully opaque.
    restAlpha_ = r ? r->color.a : 1.0f;
    restCaptured_ = true;
}

void DynamicSpriteRenderer::OnEnable() {
    live_ = true;
    if (auto* r = Owner() ? Owner()->GetComponent<Engine::SpriteRenderer>() : nullptr) {
        spriteRenderer_ = r->SelfRef<Engine::SpriteRenderer>();
        // Captured anew on every enable. OnDisable has already cancelled a running animation, so a
        // half-finished drop or fade is not taken for the rest state.
        CaptureRest();
        // What the scene file drew there never shows: the picture comes from the stream.
        r->sprite.clear();
        r->SetSprite(nullptr);
    } else {
        CaptureRest();
    }
    // Before injection there is no manager or atlas map; Construct then does this step.
    if (constructed_) Enable();
}

void DynamicSpriteRenderer::Enable() {
    // Resolved on each enable, so a StreamId changed while the object was off takes effect.
    ResolveAtlas();
    // Without a sprite name or an atlas there is nothing to stream, so the manager does not hear
    // of this renderer.
    if (!HasStreamData()) return;
    if (auto manager = manager_.lock()) manager->Register(this);
}

void DynamicSpriteRenderer::OnDisable() {
    live_ = false;
    CancelStreamInAnimation();
    // The resolved atlas stays set here because the manager needs it to find the stream to
    // release.
    if (auto manager = manager_.lock()) manager->Unregister(this);
}

void DynamicSpriteRenderer::ResolveAtlas() {
    // Cleared first, so a missing map does not leave an earlier address behind.
    resolvedAtlas_.clear();
    if (!atlasMap_) {
        if (auto manager = manager_.lock()) manager->ReportMissingAtlasMap();
        return;
    }
    resolvedAtlas_ = atlasMap_->Resolve(StreamId);
    if (resolvedAtlas_.empty() && Verbose && !StreamId.empty())
        Engine::Log::Warning("[DynamicSpriteRenderer] StreamId '" + StreamId + "' (" +
                             (Owner() ? Owner()->Name() : std::string()) +
                             ") has no atlas map entry — run Generate/Rebuild Mapping in the World Atlas Manager.");
}

void DynamicSpriteRenderer::ApplyStreamedSprite(const std::shared_ptr<Engine::Sprite>& sprite, bool animate) {
    auto* r = Renderer();
    if (!r) return;
    spriteRenderer_ = r->SelfRef<Engine::SpriteRenderer>();
    r->sprite.clear();
    r->SetSprite(sprite);
    const auto& s = Settings();
    // A null sprite is set without animation.
    const bool drop = animate && sprite && s.EnableDropIn;
    const bool fade = animate && sprite && s.EnableFadeIn;
    if (drop || fade) PlayStreamInAnimation(drop, fade, s);
}

void DynamicSpriteRenderer::ClearStreamedSprite() {
    CancelStreamInAnimation();
    if (auto* r = Renderer()) {
        r->sprite.clear();
        r->SetSprite(nullptr);
    }
}

void DynamicSpriteRenderer::PlayStreamInAnimation(bool drop, bool fade, const DynamicSpriteAnimationSettings& s) {
    // The rest state must be known before the cancel, which writes it back to the object.
    if (!restCaptured_) CaptureRest();
    CancelStreamInAnimation();
    auto manager = manager_.lock();
    Engine::Tweener* tweener = manager ? manager->GetTweener() : nullptr;
    if (!tweener || !Owner()) return;  // no tweens here: shown at rest at once
    // Drop and fade share one delay, so they start together.
    const double delay = manager->StartJitter(s.MaxStartJitter);
    if (drop) {
        Engine::GameObject& object = *Owner();
        // Starts above the rest position: at rest y 2 and height 0.5 the object waits at y 2.5
        // until the delay is over.
        object.GetTransform().localPosition = restLocalPosition_ + Engine::Vec2{0, s.DropInHeight};
        moveTween_ = tweener->MoveLocal(object, restLocalPosition_, s.DropInDuration)
                         .SetEase(Engine::Ease::OutBounce)
                         .SetDelay(delay);
    }
    if (fade) {
        SetRendererAlpha(0);
        // The tween may outlast this component, so its callbacks go through a reference that they
        // check on every use.
        Engine::Ref<DynamicSpriteRenderer> self = SelfRef<DynamicSpriteRenderer>();
        auto get = [self] {
            auto* me = self.Get();
            auto* r = me ? me->Renderer() : nullptr;
            return r ? r->color.a : 0.0f;
        };
        auto set = [self](float a) {
            if (auto* me = self.Get()) me->SetRendererAlpha(a);
        };
        fadeTween_ =
            tweener->To(get, set, restAlpha_, s.FadeInDuration, self).SetEase(Engine::Ease::OutCubic).SetDelay(delay);
    }
}

void DynamicSpriteRenderer::CancelStreamInAnimation() {
    if (moveTween_.IsActive()) moveTween_.Kill();
    if (fadeTween_.IsActive()) fadeTween_.Kill();
    moveTween_ = {};
    fadeTween_ = {};
    // The rest state is written back whether or not a tween was running, so a repeated call
    // changes nothing more.
    if (restCaptured_ && Owner()) Owner()->GetTransform().localPosition = restLocalPosition_;
    SetRendererAlpha(restCaptured_ ? restAlpha_ : 1.0f);
}

void DynamicSpriteRenderer::SetRendererAlpha(float alpha) {
    if (auto* r = Renderer()) r->color.a = alpha;
}

Engine::Rect DynamicSpriteRenderer::GetWorldCullBounds() const {
    const Engine::GameObject* o = Owner();
    if (!o) return {};
    const Engine::WorldTransform world = Engine::WorldTransform::Of(*o);
    // Only position and scale enter the box, not rotation. At (10, 4) with scale 2, size (2, 2)
    // and offset (0, 1), the centre is (10, 6), both sides are 4 and the corner is (8, 4).
    const Engine::Vec2 centre{world.tx + world.scale.x * CullBoundsOffset.x,
                              world.ty + world.scale.y * CullBoundsOffset.y};
    // A mirrored object has a negative scale; the overlap test needs sizes that are not negative.
    const float w = std::fabs(world.scale.x * CullBoundsSize.x), h = std::fabs(world.scale.y * CullBoundsSize.y);
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

// The quoted names are the keys used in scene files, so renaming one means changing those files
// too.
PF_INJECTABLE_COMPONENT(DynamicSpriteRenderer, "DynamicSpriteRenderer",
                        .Field("StreamId", &DynamicSpriteRenderer::StreamId)
                            .Field("SpriteName", &DynamicSpriteRenderer::SpriteName)
                            .Field("CullBoundsSize", &DynamicSpriteRenderer::CullBoundsSize)
                            .Field("CullBoundsOffset", &DynamicSpriteRenderer::CullBoundsOffset)
                            .Field("Verbose", &DynamicSpriteRenderer::Verbose));

}  // namespace Pebblefen::Ui
