/*
 * Plays the reveal as one coroutine: Start subscribes Play to PlaySignal, Play hands Reveal to the
 * scheduler, and Reveal steps through clouds, fades and burst with two waits between. The scene
 * objects are optional references checked before use, so a missing one drops its own part and
 * leaves the timing unchanged. Play passes alive_ to the scheduler as the sequence's lifetime, and
 * OnDestroy resets it.
 */
#include "world/effects/TaskRevealEffect.h"

#include "platform/async/Scheduler.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/CanvasGroup.h"
#include "rewards/MergeTileEffect.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(TaskRevealEffect, "TaskRevealEffect",
                        .Field("DustClouds", &TaskRevealEffect::DustClouds)
                            .Field("UpgradeBurst", &TaskRevealEffect::UpgradeBurst)
                            .Field("Sparkle", &TaskRevealEffect::Sparkle)
                            .Field("Background", &TaskRevealEffect::Background));

void TaskRevealEffect::Construct(std::shared_ptr<Di::SignalBus> signalBus, std::shared_ptr<Engine::Tweener> tweener) {
    signals_ = std::move(signalBus);
    tweener_ = std::move(tweener);
}

void TaskRevealEffect::Start() {
    // On a bus where PlaySignal is not declared no subscription is made, and the effect starts
    // only by a direct call to Play.
    if (signals_ && signals_->IsDeclared<PlaySignal>())
        subscription_ = signals_->Subscribe<PlaySignal>([this] { Play(); }, *this);
}

void TaskRevealEffect::OnDestroy() {
    subscription_ = {};
    alive_.reset();
}

void TaskRevealEffect::Play() {
    if (!Owner() || !Owner()->GetScene()) return;
    GetRuntime().Scheduler().Start(Reveal(), Async::Lifetime(alive_), "TaskRevealEffect.Play");
}

Async::Task<void> TaskRevealEffect::Reveal() {
    ++running_;
    auto& scheduler = GetRuntime().Scheduler();
    if (auto* clouds = DustClouds.Get()) clouds->SetActive(true);
    // Rewound: neither plays until the background has faded in.
    for (auto* effect : {UpgradeBurst.Get(), Sparkle.Get()})
        if (effect) effect->Stop();
    Engine::Ref<Engine::CanvasGroup> background = Background;
    // The tween's closures hold their own copy of the reference, as they run after this call has
    // returned. Without a background or tweener nothing fades, but the waits below still hold the
    // burst back.
    auto fade = [this, background](float to, float seconds, Engine::Ease ease) {
        if (!background || !tweener_ || !Owner()) return;
        tweener_
            ->To([background] { return background ? background->alpha : 0.0f; },
                 [background](float a) {
                     if (background) background->alpha = a;
                 },
                 to, seconds, *Owner())
            .SetEase(ease);
    };
    fade(1, FadeInSeconds, Engine::Ease::InExpo);
    co_await scheduler.Delay(FadeInSeconds);
    fade(0, FadeOutSeconds, Engine::Ease::OutExpo);
    for (auto* effect : {UpgradeBurst.Get(), Sparkle.Get()})
        if (effect) effect->Play();
    // The fade-out takes the first 0.25 s of this 0.5 s, so the background is gone before the
    // clouds are switched off.
    co_await scheduler.Delay(BurstSeconds);
    if (auto* clouds = DustClouds.Get()) clouds->SetActive(false);
    --running_;
}

}  // namespace Pebblefen::World
