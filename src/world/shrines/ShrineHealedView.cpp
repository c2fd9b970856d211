/*
 * Brings up the overlay, fades it in and hooks its continue button to the caller's continuation.
 * Activate resets the picture, starts FadeIn as a separate task and adds the button's listener
 * without waiting for the fade to end.
 */
#include "world/shrines/ShrineHealedView.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/async/Scheduler.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace Pebblefen::World {

PF_COMPONENT(ShrineHealedView, "ShrineHealedView", .Field("SunshineEffect", &ShrineHealedView::SunshineEffect));

void ShrineHealedView::Activate(std::function<void()> onContinue) {
    Engine::GameObject* owner = Owner();
    if (!owner) return;
    owner->SetActive(true);
    if (auto* group = GetComponent<Engine::CanvasGroup>()) group->alpha = 0;
    if (auto* sunshine = SunshineEffect.Get()) sunshine->SetActive(false);
    GetRuntime().Scheduler().Start(FadeIn(), SelfRef<ShrineHealedView>().Lock(), "ShrineHealedView.FadeIn");
    auto* button = owner->GetComponentInChildren<Engine::Button>(true);
    if (!button) return;
    Engine::Ref<Engine::Button> ref = button->SelfRef<Engine::Button>();
    button->onClick.AddListener(
        [ref, onContinue = std::move(onContinue)] {
            auto* pressed = ref.Get();
            if (!pressed) return;
            // Once: whatever else the button held goes with it.
            auto run = onContinue;
            // Removing the listeners can destroy the closure that is running, so the continuation
            // has been copied to a local first and runs from that copy.
            pressed->onClick.RemoveAllListeners();
            if (run) run();
        },
        Lifetime());
}

Async::Task<void> ShrineHealedView::FadeIn() {
    // This reference keeps the component in memory across the waits; IsDestroyed after each wait
    // ends the fade if the overlay went meanwhile.
    auto self = SelfRef<ShrineHealedView>().Lock();
    auto& scheduler = GetRuntime().Scheduler();
    auto* group = GetComponent<Engine::CanvasGroup>();
    // Adding 0.5 before the cast rounds: a float quotient of 19.99 would otherwise give 19 steps
    // and stop short of full alpha.
    const int steps = static_cast<int>(1.0f / AlphaStep + 0.5f);
    for (int step = 1; group && step <= steps; ++step) {
        co_await scheduler.FixedStep();
        if (IsDestroyed()) co_return;
        group->alpha = std::min(1.0f, static_cast<float>(step) * AlphaStep);
    }
    if (auto* sunshine = SunshineEffect.Get()) sunshine->SetActive(true);
}

void ShrineHealedView::Hide() {
    if (auto* owner = Owner()) owner->SetActive(false);
}

}  // namespace Pebblefen::World
