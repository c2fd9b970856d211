/*
 * Drives a splash from its timeline. PrepareToPlay binds the timeline and the splash and listens
 * for taps; Update then watches the time, and ScreenTap closes on a late enough tap.
 */
#include "framework/ui/DefaultFancyAnimController.h"

#include "framework/ui/IFancyUnlockView.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/TimelinePlayer.h"

namespace Pebblefen::Framework::Ui {

void DefaultFancyAnimController::PrepareToPlay(Engine::TimelinePlayer& timeline, IFancyUnlockView& splash) {
    // Must come first: it needs the previous splash and tap id, which are overwritten below.
    Unsubscribe();
    director_ = timeline.SelfRef<Engine::TimelinePlayer>();
    fancyView_ = &splash;
    // fancyView_ is a raw pointer, so this weak reference tells whether it may still be used.
    if (auto* object = dynamic_cast<Engine::Object*>(&splash)) fancyViewAlive_ = object->weak_from_this();
    autoDismiss_ = GetBoolParam(AutoDismiss);
    tapId_ = splash.AddTapAction([this](Engine::Vec2 at) { ScreenTap(at); });
}

void DefaultFancyAnimController::Hide() {
    if (auto* button = dismissButton.Get()) button->SetActive(false);
}

void DefaultFancyAnimController::Unsubscribe() {
    if (fancyView_ && tapId_ && !fancyViewAlive_.expired()) fancyView_->RemoveTapAction(tapId_);
    tapId_ = 0;
}

void DefaultFancyAnimController::Update() {
    auto* director = director_.Get();
    if (!director || !fancyView_ || fancyViewAlive_.expired()) return;
    if (director->Time() >= director->Duration()) {
        director->Pause();
        // Update keeps arriving here while the timeline rests at its end; IsClosing stops repeated
        // close requests.
        if (autoDismiss_ && !fancyView_->IsClosing()) fancyView_->TapToClose();
    }
    if (auto* button = dismissButton.Get()) {
        // With auto-dismiss off, the button is hidden at 0.2 s and shown at 0.3 s.
        const bool show = !autoDismiss_ && director->Time() > TapDelay;
        if (button->ActiveSelf() != show) button->SetActive(show);
    }
}

void DefaultFancyAnimController::ScreenTap(Engine::Vec2) {
    auto* director = director_.Get();
    if (director && fancyView_ && !fancyViewAlive_.expired() && director->Time() > TapDelay) fancyView_->TapToClose();
}

PF_COMPONENT(DefaultFancyAnimController, "DefaultFancyAnimController",
             .Field("dismissButton", &DefaultFancyAnimController::dismissButton));

}  // namespace Pebblefen::Framework::Ui
