/*
 * Keeps at most one bubble alive and drives it from creation to removal. Spawn first clears the
 * earlier bubble, then builds the new one, hangs it on a canvas below the fox, starts the pop and
 * sets the timer that removes it. DestroyActiveBubble is the shared way out for both the timer and
 * a new Spawn. Fox, tweener and timers are optional, and without one its step is skipped.
 */
#include "world/objects/SpeechBubbleSpawner.h"

#include "platform/di/Factory.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Timer.h"
#include "platform/tween/Timers.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/WorldTransform.h"
#include "world/avatar/FoxController.h"

namespace Pebblefen::World {

SpeechBubbleSpawner::SpeechBubbleSpawner(std::shared_ptr<Ui::SpeechBubble::Factory> speechBubbleFactory,
                                         Di::Optional<FoxController> player, Di::Optional<Engine::Tweener> tweener,
                                         Di::Optional<Engine::Timers> timers)
    : factory_(std::move(speechBubbleFactory)),
      player_(std::move(player)),
      tweener_(std::move(tweener)),
      timers_(std::move(timers)) {}

// The timer's callback holds a raw this, so a pending timer must not outlive the spawner.
SpeechBubbleSpawner::~SpeechBubbleSpawner() {
    if (timers_ && timer_) timers_->Cancel(timer_);
}

Ui::SpeechBubble* SpeechBubbleSpawner::Spawn(const std::shared_ptr<Engine::Sprite>& icon, double timeToLive) {
    DestroyActiveBubble();
    activeBubble_ = factory_->Create(icon);
    Engine::GameObject* bubble = activeBubble_ ? activeBubble_->Owner() : nullptr;
    // A bubble without an object is returned as it is: not placed, not animated and not timed, so
    // it stays active until the next Spawn or DestroyActiveBubble.
    if (!bubble) return activeBubble_.get();

    if (auto* fox = player_ ? player_->Owner() : nullptr) {
        // The first canvas among the fox's children, keeping the bubble where it is in the world.
        Engine::GameObject* canvas = nullptr;
        for (auto* c : fox->GetComponentsInChildren<Engine::Canvas>(true))
            if (c->Owner() != fox) {
                canvas = c->Owner();
                break;
            }
        // The world position is read before the parent changes and written back after, since the
        // local position counts from the parent. An anchor, if set, then overrides it.
        const Engine::Vec2 at = Engine::WorldPositionOf(*bubble);
        if (canvas) bubble->SetParent(canvas);
        Engine::SetWorldPosition(*bubble, at);
        if (auto* anchor = player_->SpeechBubbleAnchor.Get())
            Engine::SetWorldPosition(*bubble, Engine::WorldPositionOf(*anchor));
    }
    auto& transform = bubble->GetTransform();
    transform.localScale = {0.25f, 0.25f};
    transform.localRotation = 0;
    if (tweener_)
        pop_ = tweener_->ScaleLocal(*bubble, {1, 1}, 0.1).SetEase(Engine::Ease::OutBounce);
    else
        transform.localScale = {1, 1};
    if (timers_) timer_ = timers_->Register(timeToLive, [this] { DestroyActiveBubble(); });
    return activeBubble_.get();
}

void SpeechBubbleSpawner::DestroyActiveBubble() {
    if (timers_ && timer_) timers_->Cancel(timer_);
    timer_.reset();
    // The pop still targets the old bubble's object, so it is stopped before that object goes.
    if (tweener_ && pop_.IsActive()) pop_.Kill();
    if (activeBubble_ && activeBubble_->Owner()) {
        if (activeBubble_->GetScene())
            activeBubble_->Destroy();
        else
            activeBubble_->Owner()->SetParent(nullptr);
    }
    activeBubble_.reset();
}

}  // namespace Pebblefen::World
