/*
 * Switches a shrine between its slimed and healed looks, either at once or as a timed sequence of
 * camera, flames, fade and timeline. ActivateShrine and HealShrine are the sequences; they await
 * the smaller coroutines one after another, and each of those ends only when its own delay has run
 * out. The instant setters go straight to an end state and also stop flames in mid-tween. Flame
 * references and their authored scales are gathered once and shared by both ways, and CameraOn
 * leaves behind the event system that CameraOff switches on again.
 */
#include "world/shrines/ShrineAppearance.h"

#include <utility>

#include "platform/async/Scheduler.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/CameraBrain.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/TimelinePlayer.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VirtualCamera.h"
#include "world/camera/Controls.h"
#include "world/camera/InputManager.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(ShrineAppearance, "ShrineAppearance",
                        .Field("ShrineCamera", &ShrineAppearance::ShrineCamera)
                            .Field("Flames", &ShrineAppearance::Flames)
                            .Field("SlimedShrine", &ShrineAppearance::SlimedShrine)
                            .Field("DissolvedSlimedShrine", &ShrineAppearance::DissolvedSlimedShrine)
                            .Field("HealedShrine", &ShrineAppearance::HealedShrine)
                            .Field("UseCameraOnActivate", &ShrineAppearance::UseCameraOnActivate)
                            .Field("UserCameraOnHeal", &ShrineAppearance::UserCameraOnHeal)
                            .Field("OnHealedDirector", &ShrineAppearance::OnHealedDirector));

void ShrineAppearance::Construct(Di::Optional<InputManager> input, Di::Optional<Engine::UiSystem> ui,
                                 Di::Optional<Engine::Tweener> tweener) {
    input_ = std::move(input);
    ui_ = std::move(ui);
    tweener_ = std::move(tweener);
}

// An empty reference is skipped, so each picture is optional, and an object already in the wanted
// state is left untouched.
void ShrineAppearance::Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}

// Fills two lists that share an index: flames_[i] rests at flameScales_[i]. It must run before any
// flame is scaled, or a shrunken size would be kept as the resting one. The flag is set even when
// Flames is empty, so children added later are not picked up.
void ShrineAppearance::CountFlames() {
    if (flamesCounted_) return;
    flamesCounted_ = true;
    if (auto* flames = Flames.Get())
        for (const auto& child : flames->Children()) {
            flames_.push_back(child->SelfRef());
            flameScales_.push_back(child->GetTransform().localScale);
        }
}

void ShrineAppearance::FlamesOff() {
    CountFlames();
    for (std::size_t i = 0; i < flames_.size(); ++i)
        if (auto* flame = flames_[i].Get()) {
            // The tween goes first; one still running would overwrite the restored scale on its
            // next step.
            if (tweener_) tweener_->KillTarget(*flame);
            flame->GetTransform().localScale = flameScales_[i];
            flame->SetActive(false);
        }
}

void ShrineAppearance::DeactivateShrine() {
    Show(SlimedShrine, true);
    Show(DissolvedSlimedShrine, true);
    Show(HealedShrine, false);
    FlamesOff();
}

// Reaches the same pictures and flames as HealShrine, but with no waits, callbacks, camera or
// timeline.
void ShrineAppearance::HealShrineFast() {
    Show(SlimedShrine, false);
    Show(DissolvedSlimedShrine, false);
    Show(HealedShrine, true);
    FlamesOff();
}

void ShrineAppearance::ShrineActivated() {
    if (OnShrineActivated) OnShrineActivated();
}

// Pops the flames one after another, not together: with three live flames the call takes three
// times FlameSeconds. A flame whose object is gone is skipped and costs no time.
Async::Task<void> ShrineAppearance::SetFlames(bool isEnabled) {
    // Held in the coroutine frame so this object outlives the waits and IsDestroyed can still be
    // asked after them.
    auto self = SelfRef<ShrineAppearance>().Lock();
    auto& scheduler = GetRuntime().Scheduler();
    CountFlames();
    for (std::size_t i = 0; i < flames_.size(); ++i) {
        auto* flame = flames_[i].Get();
        if (!flame) continue;
        flame->SetActive(true);
        // Each flame pops to the scale it was authored with (read once, so a flame popped out
        // before comes back at its size).
        const Engine::Vec2 rest = flameScales_[i];
        if (isEnabled) flame->GetTransform().localScale = {0, 0};
        if (tweener_)
            tweener_->ScaleLocal(*flame, isEnabled ? rest : Engine::Vec2{0, 0}, FlameSeconds)
                .SetEase(Engine::Ease::InOutElastic);
        co_await scheduler.Delay(FlameSeconds);
        if (IsDestroyed()) co_return;
        // Looked up again because the flame may have been destroyed during the delay.
        if (auto* shown = flames_[i].Get()) {
            shown->SetActive(isEnabled);
            // Back to full size once hidden, so the next use does not start from a scale of zero.
            if (!isEnabled) shown->GetTransform().localScale = rest;
        }
    }
}

Async::Task<void> ShrineAppearance::DissolveShrine() {
    auto self = SelfRef<ShrineAppearance>().Lock();
    auto& scheduler = GetRuntime().Scheduler();
    Show(SlimedShrine, false);
    Show(HealedShrine, true);
    // The slimed picture fades off the healed one standing behind it.
    auto* dissolving = DissolvedSlimedShrine.Get();
    auto* renderer = dissolving ? dissolving->GetComponent<Engine::SpriteRenderer>() : nullptr;
    if (renderer) {
        renderer->color.a = 1;
        // The tween's lambdas hold a reference, not the raw pointer, since the renderer can vanish
        // while the fade runs.
        Engine::Ref<Engine::SpriteRenderer> ref = renderer->SelfRef<Engine::SpriteRenderer>();
        if (tweener_)
            tweener_->To([ref] { return ref ? ref->color.a : 0.0f; },
                         [ref](float a) {
                             if (auto* r = ref.Get()) r->color.a = a;
                         },
                         0.0f, DissolveSeconds, *Owner());
    }
    // Waits the full time even without a renderer or tweener, so the length of the sequence does
    // not depend on them.
    co_await scheduler.Delay(DissolveSeconds);
    if (IsDestroyed()) co_return;
    Show(DissolvedSlimedShrine, false);
    // Opaque again only after the object is hidden; the other order would flash the slimed picture
    // over the healed one.
    if (auto* r = renderer && DissolvedSlimedShrine.Get() ? renderer : nullptr) r->color.a = 1;
}

Async::Task<void> ShrineAppearance::CameraOn() {
    auto self = SelfRef<ShrineAppearance>().Lock();
    if (ui_)
        if (auto* events = ui_->CurrentEventSystem()) {
            events->SetEnabled(false);
            // Remembered so that CameraOff enables this very event system, whichever is current by
            // then.
            disabledInput_ = events->SelfRef<Engine::Component>();
        }
    if (input_)
        if (auto* controls = input_->GetControls()) controls->Player().Disable();
    if (auto* camera = ShrineCamera.Get()) {
        // The shot joins the game's camera brain, which takes the live camera of the highest
        // priority.
        if (auto* vc = camera->GetComponent<Engine::VirtualCamera>())
            if (auto* main = GetRuntime().Scenes().FindWithTag("MainCamera", true))
                if (auto* brain = main->GetComponent<Engine::CameraBrain>()) {
                    Engine::Ref<Engine::VirtualCamera> ref = vc->SelfRef<Engine::VirtualCamera>();
                    bool listed = false;
                    // The shot may be used for both activating and healing, so a camera already
                    // listed is not added twice.
                    for (const auto& listedCamera : brain->cameras) listed = listed || listedCamera == ref;
                    if (!listed) brain->cameras.push_back(ref);
                }
        camera->SetActive(true);
    }
    co_await GetRuntime().Scheduler().Delay(CameraSeconds);
}

Async::Task<void> ShrineAppearance::CameraOff() {
    auto self = SelfRef<ShrineAppearance>().Lock();
    // The shot is held for CameraSeconds before it is dropped, and input stays off until then.
    co_await GetRuntime().Scheduler().Delay(CameraSeconds);
    Show(ShrineCamera, false);
    if (auto* events = disabledInput_.Get()) events->SetEnabled(true);
    disabledInput_.Reset();
    if (input_)
        if (auto* controls = input_->GetControls()) controls->Player().Enable();
}

Async::Task<void> ShrineAppearance::ActivateShrine() {
    auto self = SelfRef<ShrineAppearance>().Lock();
    Show(SlimedShrine, true);
    Show(DissolvedSlimedShrine, true);
    Show(HealedShrine, false);
    if (UseCameraOnActivate) co_await CameraOn();
    co_await SetFlames(true);
    if (UseCameraOnActivate) co_await CameraOff();
    // Comes after CameraOff, so with the camera in use the listener runs when the player has
    // control again.
    if (OnShrineActivated) OnShrineActivated();
}

Async::Task<void> ShrineAppearance::HealShrine() {
    auto self = SelfRef<ShrineAppearance>().Lock();
    if (UserCameraOnHeal) co_await CameraOn();
    co_await SetFlames(false);
    co_await DissolveShrine();
    if (UserCameraOnHeal) co_await CameraOff();
    // Listeners hear of the healing before the timeline starts, while a caller awaiting this
    // method resumes only after the timeline has ended.
    if (OnShrineHealed) OnShrineHealed();
    if (auto* director = OnHealedDirector.Get()) {
        // A timeline holds at its end: it is done once there (or stopped).
        director->SetTime(0);
        director->Play();
        auto ref = OnHealedDirector;
        // Resolved anew each frame, so a destroyed director ends the wait. With a duration of 2,
        // the loop leaves at time 2 even if IsPlaying is still true.
        while (auto* playing = ref.Get()) {
            if (!playing->IsPlaying() || playing->Time() >= playing->Duration()) break;
            co_await GetRuntime().Scheduler().NextFrame();
            if (IsDestroyed()) co_return;
        }
    }
}

}  // namespace Pebblefen::World
