/*
 * Runs a kind's completion beside the task that waits for it. OnTaskCompleted starts RunSequence
 * on the scheduler and watches isCompleted_, which RunSequence sets however CompletionSequence
 * ends. The step helpers are awaited from inside that sequence and skip what they have no service
 * for. The fades work on a list of visuals collected up front, each scaled from its recorded
 * alpha.
 */
#include "tasks/BaseTaskTrigger.h"

#include <exception>
#include <utility>

#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Tilemap.h"
#include "platform/ui/WorldTransform.h"
#include "tasks/IDialogSettings.h"
#include "tasks/ITaskCamera.h"
#include "tasks/TaskTriggerServices.h"
#include "tasks/dialog/DialogPlayer.h"

namespace Pebblefen::Tasks {

void BaseTaskTrigger::Construct(std::shared_ptr<TaskTriggerServices> services) { services_ = std::move(services); }

// ---- The completion ---------------------------------------------------------------------------

Async::Task<void> BaseTaskTrigger::OnTaskCompleted(const TaskData&) {
    // Must come before the start: the sequence may finish within Start, and clearing the flag
    // after that would leave the wait below without an end.
    if (ClearsCompletedOnStart()) isCompleted_ = false;
    // A local copy keeps the services alive across the wait, even when the trigger is destroyed
    // meanwhile.
    auto services = services_;
    if (!services || !services->scheduler) {
        // Nothing to run the sequence on (the trigger was never injected): the task goes on.
        Engine::Log::Error("[TaskTrigger] " + ScenePath() + " was not injected; its effect is skipped");
        isCompleted_ = true;
        co_return;
    }
    services->scheduler->Start(RunSequence(), Lifetime(), "TaskTrigger " + ScenePath());
    if (isCompleted_) co_return;
    // The wait can outlast the trigger, so the condition holds a Ref and not this. A destroyed
    // trigger counts as done, or the task would wait for a flag nobody can set.
    Engine::Ref<BaseTaskTrigger> self = SelfRef<BaseTaskTrigger>();
    auto done = [self] {
        const BaseTaskTrigger* trigger = self.Get();
        return !trigger || trigger->IsCompleted();
    };
    co_await services->scheduler->WaitUntil(done);
}

Async::Task<void> BaseTaskTrigger::RunSequence() {
    try {
        co_await CompletionSequence();
    } catch (const std::exception& e) {
        Engine::Log::Error("[TaskTrigger] The completion of " + ScenePath() + " failed: " + e.what());
    } catch (...) {
        Engine::Log::Error("[TaskTrigger] The completion of " + ScenePath() + " failed");
    }
    // Set after both handlers, so a normal end and a failure release the waiting task alike.
    isCompleted_ = true;
}

// ---- Steps ------------------------------------------------------------------------------------

bool BaseTaskTrigger::DialogsEnabled() const {
    // Dialogs are off only when a setting is there and says so.
    return !services_ || !services_->settings || services_->settings->IsDialogEnabled();
}

Async::Task<void> BaseTaskTrigger::DialogStep(std::string knot) {
    auto services = services_;
    if (knot.empty() || !DialogsEnabled() || !services || !services->dialogPlayer) co_return;
    auto player = services->dialogPlayer;
    player->Play(knot);
    auto done = [player] { return player->IsComplete() && !player->IsPlaying(); };
    co_await services->scheduler->WaitUntil(done);
}

// Takes two waits of 0.5 s, 1 s in all, also without a camera or with ControlZoom off, so the
// steps after it keep their timing. The first wait lets the move finish before the zoom starts.
Async::Task<void> BaseTaskTrigger::CameraFocusStep(Engine::Vec2 point, std::string reason, float zoomLevel) {
    auto services = services_;
    if (services && services->camera) services->camera->MoveTo(point, FocusMoveSeconds, reason);
    co_await Wait(FocusMoveSeconds);
    if (ControlZoom && services && services->camera) services->camera->ZoomTo(zoomLevel);
    co_await Wait(FocusMoveSeconds);
}

Async::Task<void> BaseTaskTrigger::Wait(double seconds) {
    auto services = services_;
    if (services && services->scheduler && seconds > 0) co_await services->scheduler->Delay(seconds);
}

// ---- Fades ------------------------------------------------------------------------------------

void BaseTaskTrigger::RendererFade::Apply(float value) const {
    // A Ref that no longer resolves is skipped, so a fade can go on after part of the subtree was
    // destroyed.
    const FadeAuthoredAlpha* a = authored.Get();
    if (!a) return;
    // Computed from the authored alpha and not the current one, so repeated calls don't add up:
    // with 0.6 authored, a value of 0.5 gives 0.3 and a later 1 gives 0.6 again.
    if (auto* r = renderer.Get()) r->color.a = a->RendererAlpha * value;
    if (auto* t = tilemap.Get()) t->color.a = a->TilemapAlpha * value;
}

namespace {

// Walks the subtree depth first. An object without a visual adds no entry, but it is still
// switched on and its children are visited.
void Collect(Engine::GameObject& object, std::vector<BaseTaskTrigger::RendererFade>& out) {
    object.SetActive(true);
    if (auto* parent = object.Parent()) parent->SetActive(true);
    auto* renderer = object.GetComponent<Engine::SpriteRenderer>();
    auto* tilemap = object.GetComponent<Engine::Tilemap>();
    if (renderer || tilemap) {
        auto* authored = object.GetComponent<BaseTaskTrigger::FadeAuthoredAlpha>();
        // Recorded only when the component is new. A second fade starting while the first stands
        // at 0.3 would otherwise take 0.3 as the authored alpha.
        if (!authored) {
            authored = &object.AddComponent<BaseTaskTrigger::FadeAuthoredAlpha>();
            if (renderer) authored->RendererAlpha = renderer->color.a;
            if (tilemap) authored->TilemapAlpha = tilemap->color.a;
        }
        BaseTaskTrigger::RendererFade fade;
        if (renderer) fade.renderer = renderer->SelfRef<Engine::SpriteRenderer>();
        if (tilemap) fade.tilemap = tilemap->SelfRef<Engine::Tilemap>();
        fade.authored = authored->SelfRef<BaseTaskTrigger::FadeAuthoredAlpha>();
        out.push_back(std::move(fade));
    }
    // A copy: switching children on does not change the list, but a fade must not trip over one.
    const auto children = object.Children();
    for (const auto& child : children)
        if (child) Collect(*child, out);
}

}  // namespace

std::vector<BaseTaskTrigger::RendererFade> BaseTaskTrigger::CollectFades(Engine::GameObject& object) {
    std::vector<RendererFade> fades;
    Collect(object, fades);
    return fades;
}

Engine::Tween BaseTaskTrigger::AnimateFade(Engine::GameObject& object, float toAlpha, double duration, double delay) {
    auto fades = std::make_shared<std::vector<RendererFade>>(CollectFades(object));
    // Only a target of exactly 0 fades out from 1; a target of 0.5 starts from 0.
    const float start = toAlpha == 0 ? 1.0f : 0.0f;
    // Applied now and not at the first tween step, because collecting has just switched the
    // objects on and a delayed fade-in would show them at full alpha until it starts.
    for (const auto& fade : *fades) fade.Apply(start);
    Engine::Ref<Engine::GameObject> target = object.SelfRef();
    auto tweener = services_ ? services_->tweener : nullptr;
    if (!tweener) {
        for (const auto& fade : *fades) fade.Apply(toAlpha);
        if (toAlpha == 0) object.SetActive(false);
        return {};
    }
    // Shared by the getter and the setter, which both outlive this call; the list of fades is
    // shared for the same reason.
    auto value = std::make_shared<float>(start);
    Engine::Tween tween = tweener->To([value] { return *value; },
                                      [value, fades](float v) {
                                          *value = v;
                                          for (const auto& fade : *fades) fade.Apply(v);
                                      },
                                      toAlpha, duration, target);
    tween.SetEase(toAlpha > 0 ? Engine::Ease::InSine : Engine::Ease::OutSine);
    if (toAlpha == 0)
        tween.OnComplete([target] {
            if (auto* o = target.Get()) o->SetActive(false);
        });
    if (delay > 0) tween.SetDelay(delay);
    return tween;
}

// Empty child entries are left out of both the sum and the count.
Engine::Vec2 BaseTaskTrigger::GetAvgPos(const Engine::GameObject& parent) {
    Engine::Vec2 sum{};
    int count = 0;
    for (const auto& child : parent.Children()) {
        if (!child) continue;
        sum = sum + Engine::WorldPositionOf(*child);
        ++count;
    }
    return count ? Engine::Vec2{sum.x / count, sum.y / count} : Engine::Vec2{};
}

Engine::Vec2 BaseTaskTrigger::GetAvgPos(const std::vector<Engine::Ref<Engine::GameObject>>& objects) {
    Engine::Vec2 sum{};
    int count = 0;
    for (const auto& ref : objects) {
        const Engine::GameObject* o = ref.Get();
        // A destroyed object doesn't pull the mean towards the origin: with two left at x 0 and 6
        // out of three, the result is 3, not 2.
        if (!o) continue;
        sum = sum + Engine::WorldPositionOf(*o);
        ++count;
    }
    return count ? Engine::Vec2{sum.x / count, sum.y / count} : Engine::Vec2{};
}

// Climbs from the owner to the root, putting each parent's name in front: "Cleanup", then
// "001ClearDebris/Cleanup". Without an owner the path is empty.
std::string BaseTaskTrigger::ScenePath() const {
    std::string path;
    for (const Engine::GameObject* o = Owner(); o; o = o->Parent())
        path = path.empty() ? o->Name() : o->Name() + "/" + path;
    return path;
}

}  // namespace Pebblefen::Tasks
