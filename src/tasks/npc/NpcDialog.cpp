/*
 * Starts a character's dialog and lets its speech bubble go afterwards. A tap passes through the
 * checks in Tap to PlayDialog, which hands the knot chosen by GetDialogId to the shared dialog
 * player. That player holds the playing state, so a dialog started by one character also blocks
 * taps on the others that use it. Start registers the character and its two-second timer, and
 * OnDestroy takes both back.
 */
#include "tasks/npc/NpcDialog.h"

#include "framework/core/IntervalTimers.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "tasks/TaskFocusMode.h"
#include "tasks/dialog/DialogPlayer.h"
#include "tasks/npc/IAdventureDialogs.h"
#include "tasks/npc/NpcRegistry.h"
#include "tasks/npc/NpcSpeechBubble.h"
#include "tasks/npc/NpcWander.h"

namespace Pebblefen::Tasks {

namespace {
void ReadCharacter(NpcDialog& npc, const Engine::Value& v, Engine::BuildContext&) {
    const std::string& text = v.Text();
    if (!Data::TryParse(text, npc.NpcId)) v.Fail("NpcId", "'" + text + "' is no character");
}
}  // namespace

PF_INJECTABLE_COMPONENT(NpcDialog, "NpcDialog",
                        .Custom("NpcId", &ReadCharacter)
                            .Field("NpcIcon", &NpcDialog::NpcIcon)
                            .Field("PlayOnAwake", &NpcDialog::PlayOnAwake)
                            .Field("SpeechBubble", &NpcDialog::SpeechBubble)
                            .Field("DialogId", &NpcDialog::DialogId));

void NpcDialog::Construct(std::shared_ptr<NpcRegistry> registry, std::shared_ptr<DialogPlayer> dialogPlayer,
                          std::shared_ptr<Di::SignalBus> signals,
                          std::shared_ptr<Framework::Core::IntervalTimers> timers,
                          Di::Optional<IAdventureDialogs> adventure) {
    registry_ = std::move(registry);
    dialogPlayer_ = std::move(dialogPlayer);
    signals_ = std::move(signals);
    timers_ = std::move(timers);
    adventure_ = std::move(adventure);
}

void NpcDialog::Start() {
    if (registry_) {
        // The result is kept so that OnDestroy only unregisters a character that got the id; a
        // duplicate still answers taps and keeps its timer.
        registered_ = registry_->Add(*this);
        if (!registered_)
            Engine::Log::Warning("[NpcDialog] " + Data::ToString(NpcId) + " is registered already; " + Owner()->Path() +
                                 " can't be found by id");
    }
    if (timers_) {
        // The callback holds a bare this, so it asks the weak lifetime first and does nothing once
        // the character is gone.
        std::weak_ptr<void> alive = Lifetime();
        tick_ = timers_->AddOnTwoSecond([this, alive] {
            if (!alive.expired()) UpdateSpeechBubble();
        });
    }
    // Playing at start skips the checks of Tap: neither a hidden bubble nor a running dialog is
    // looked at here.
    if (PlayOnAwake) PlayDialog();
    UpdateSpeechBubble();
}

void NpcDialog::OnDestroy() {
    if (timers_ && tick_) timers_->RemoveOnTwoSecond(tick_);
    tick_ = 0;
    if (registry_ && registered_) registry_->Remove(*this);
    registered_ = false;
}

void NpcDialog::OnPointerClick(Engine::PointerEventData&) { Tap(); }

// Makes no checks of its own beyond null services; Tap is the guarded way in. Switching
// forceActive off hides the bubble at the bubble's next Update, not at once.
void NpcDialog::PlayDialog() {
    if (auto* wander = Owner() ? Owner()->GetComponent<NpcWander>() : nullptr; wander && signals_)
        signals_->Fire(TaskFocusMode::FocusTaskSignal{.Focus = false, .ActiveTask = wander});
    if (dialogPlayer_) dialogPlayer_->Play(GetDialogId());
    if (auto* bubble = SpeechBubble.Get()) bubble->forceActive = false;
}

bool NpcDialog::Tap() {
    if (!dialogPlayer_) return false;
    const std::string dialog = GetDialogId();
    if (dialog.empty() || !dialogPlayer_->DoesPathExist(dialog)) return false;
    if (dialogPlayer_->IsPlaying()) return false;
    // A character without a bubble passes this check; with one, the state shown at the bubble's
    // last Update counts.
    if (auto* bubble = SpeechBubble.Get(); bubble && !bubble->IsVisible()) return false;
    if (DialogId.empty() && !HasAdventureDialog()) return false;
    PlayDialog();
    return true;
}

bool NpcDialog::HasSomethingToSay() const {
    // Stricter than Tap, which asks only IsPlaying: the player must also report that it is
    // complete.
    if (!dialogPlayer_ || dialogPlayer_->IsPlaying() || !dialogPlayer_->IsComplete()) return false;
    if (DialogId.empty() && !HasAdventureDialog()) return false;
    const std::string dialog = GetDialogId();
    return !dialog.empty() && dialogPlayer_->DoesPathExist(dialog);
}

bool NpcDialog::HasAdventureDialog() const { return adventure_ && adventure_->ActiveDialogFor(NpcId); }

// An open adventure step wins over the character's own knot. With DialogId "DivevaChat", the
// step's knot is returned while the step is open and "DivevaChat" again once it closes, so the id
// must be asked for afresh at each use.
std::string NpcDialog::GetDialogId() const {
    if (adventure_)
        if (const std::string* step = adventure_->ActiveDialogFor(NpcId)) return *step;
    return DialogId;
}

bool NpcDialog::IsPlaying() const { return dialogPlayer_ && dialogPlayer_->IsPlaying(); }

void NpcDialog::UpdateSpeechBubble() {
    auto* bubble = SpeechBubble.Get();
    if (bubble && dialogPlayer_ && dialogPlayer_->IsComplete()) bubble->forceActive = false;
}

}  // namespace Pebblefen::Tasks
