/*
 * Plays a list of shots by switching scene objects on and off and sending each caption as a dialog
 * step signal. Start shows the first shot, each tap moves currentElement_ on by one, and an index
 * past the list leads to EndCutscene. A shot without caption also starts a delayed end on the
 * scheduler. The ended_ flag lets the end happen once, and the player's IsIntroCompleted decides
 * how much of it is carried out. Construct has to run before Start, or no signal is fired and no
 * delay runs.
 */
#include "tasks/cutscene/CutsceneSequencer.h"

#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "tasks/cutscene/CutsceneSignals.h"
#include "tasks/dialog/DialogSignals.h"

namespace Pebblefen::Tasks {

namespace {

void ReadElements(CutsceneSequencer& sequencer, const Engine::Value& v, Engine::BuildContext& ctx) {
    if (!v.IsList()) v.Fail("SceneElements", "expected a list");
    const auto& items = v.Items();
    sequencer.SceneElements.clear();
    sequencer.SceneElements.resize(items.size());  // sized first: references resolve into the elements
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto& e = sequencer.SceneElements[i];
        const Engine::Value& item = items[i];
        e.Caption = item.GetString("Caption");
        e.AnimationTrigger = item.GetString("AnimationTrigger");
        e.KeepEnabled = item.GetBool("KeepEnabled");
        e.DelayInSeconds = static_cast<float>(item.GetDouble("DelayInSeconds"));
        // An element without this key keeps an empty reference, which ShowElement passes over.
        if (const auto* object = item.Find("ActivatedObject"))
            Engine::FieldReader<Engine::Ref<Engine::GameObject>>::Read(*object, ctx, "ActivatedObject",
                                                                       e.ActivatedObject);
        if (const auto* camera = item.Find("ActivatedCamera"))
            Engine::FieldReader<Engine::Ref<Engine::GameObject>>::Read(*camera, ctx, "ActivatedCamera",
                                                                       e.ActivatedCamera);
    }
}

}  // namespace

PF_INJECTABLE_COMPONENT(CutsceneSequencer, "CutsceneSequencer",
                        .Custom("SceneElements", &ReadElements).Field("TapTarget", &CutsceneSequencer::TapTarget));

void CutsceneSequencer::Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
                                  Di::Optional<PlayerRecord> player) {
    signals_ = std::move(signals);
    scheduler_ = std::move(scheduler);
    player_ = std::move(player);
}

void CutsceneSequencer::Start() {
    if (auto* tap = TapTarget.Get()) {
        tap->Owner()->SetActive(true);
        // The weak handle covers a component that goes before its button, and listening_ covers
        // the time after the end. The handle is tested first, so that listening_ is not read from
        // a destroyed object.
        tap->onClick.AddListener([this, alive = std::weak_ptr<void>(Lifetime())] {
            if (!alive.expired() && listening_) OnTouch();
        });
        listening_ = true;
    }
    // Fired before the first shot, because an empty list makes ShowElement end the cutscene at
    // once, and that end may fire the opposite signal.
    if (signals_) signals_->Fire(CutsceneVisibilitySignal{.IsPlaying = true});
    ShowElement(currentElement_);
}

void CutsceneSequencer::OnDestroy() { listening_ = false; }

void CutsceneSequencer::AdvanceCutscene() {
    if (ended_) return;
    ++currentElement_;
    ShowElement(currentElement_);
}

void CutsceneSequencer::ShowElement(int index) {
    // With 3 elements, indexes 0 to 2 are shots; the third advance makes the index 3 and ends the
    // cutscene.
    if (index < 0 || index >= static_cast<int>(SceneElements.size())) {
        EndCutscene();
        return;
    }
    // Switching off comes before switching on, so an object used by two shots in a row is active
    // again afterwards.
    for (auto& element : SceneElements) {
        if (element.KeepEnabled) continue;
        if (auto* camera = element.ActivatedCamera.Get()) camera->SetActive(false);
        if (auto* object = element.ActivatedObject.Get()) object->SetActive(false);
    }
    const CutsceneElement& shot = SceneElements[static_cast<std::size_t>(index)];
    if (auto* camera = shot.ActivatedCamera.Get()) camera->SetActive(true);
    if (auto* object = shot.ActivatedObject.Get()) {
        object->SetActive(true);
        if (auto* animator = object->GetComponentInChildren<Engine::Animator>();
            animator && !shot.AnimationTrigger.empty())
            animator->SetTrigger(shot.AnimationTrigger);
    }
    if (signals_) {
        DialogStepSignal step;
        // A shot without caption still sends its step, with this flag false as in the closing
        // step.
        step.IsTutorialActive = !shot.Caption.empty();
        step.ActiveTutorialText = shot.Caption;
        step.IsMoreTextAvailable = true;
        step.Portrait = DialogPortrait{Data::DialogCharacter::None, Data::DialogMood::Normal, Data::DialogMood::Normal,
                                       DialogAlignment::Left};
        step.IsCutsceneMode = true;
        step.PlayerCostume = player_ ? player_->Data().ActiveCostume : std::string("Default");
        signals_->Fire(step);
    }
    // A shot without caption ends the cutscene after its own delay, even when taps went on.
    if (shot.Caption.empty() && scheduler_) {
        auto self = SelfRef<CutsceneSequencer>();
        const double delay = shot.DelayInSeconds;
        // The coroutine takes its values as parameters because those are copied into its frame;
        // captures would go with the lambda object at the end of this block, before the delay is
        // over.
        auto wait = [](std::shared_ptr<Async::Scheduler> scheduler, Engine::Ref<CutsceneSequencer> sequencer,
                       double seconds, std::shared_ptr<PlayerRecord> player) -> Async::Task<void> {
            co_await scheduler->Delay(seconds);
            auto* s = sequencer.Get();
            // The sequencer may have gone during the wait. With the intro already done the delay
            // ends nothing, and the shot stays until a tap.
            if (s && !(player && player->Data().IsIntroCompleted)) s->EndCutscene();
        };
        scheduler_->Start(wait(scheduler_, self, delay, player_ ? player_.Shared() : nullptr), Lifetime(),
                          "CutsceneSequencer.Delay");
    }
}

void CutsceneSequencer::EndCutscene() {
    if (ended_) return;
    if (player_ && player_->Data().IsIntroCompleted) {
        ended_ = true;  // a replay's end: the intro stays done, nothing else changes
        return;
    }
    // Set before the signals go out, so that a listener that ends or advances the cutscene in
    // response returns at once.
    ended_ = true;
    if (signals_) {
        DialogStepSignal closing;
        closing.IsTutorialActive = false;
        closing.IsCutsceneMode = true;
        signals_->Fire(closing);
    }
    listening_ = false;
    if (auto* tap = TapTarget.Get()) tap->Owner()->SetActive(false);
    Owner()->SetActive(false);
    if (player_) {
        // Set before ForceSave, so that the saved record contains it.
        player_->Data().IsIntroCompleted = true;
        player_->ForceSave();
    }
    if (signals_) signals_->Fire(CutsceneVisibilitySignal{.IsPlaying = false});
}

}  // namespace Pebblefen::Tasks
