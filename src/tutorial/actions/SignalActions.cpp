/*
 * Small actions that fire a signal, flip a switch on a shared service or call a stored function.
 * All but the delay finish within the call, so the step moves on without waiting for whatever
 * reacts. Nothing here undoes an overlay, hold or focus when its action ends; that takes another
 * action with the opposite setting.
 */
#include "tutorial/actions/SignalActions.h"

#include <stdexcept>

#include "board/MergeArea.h"
#include "framework/ui/ISharedOverlayView.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Runtime.h"
#include "tasks/TaskFocusMode.h"
#include "tutorial/actions/TutorialHolds.h"
#include "tutorial/engine/IFocusFinder.h"

namespace Pebblefen::Tutorial {

OverlayAction::OverlayAction(bool show, std::shared_ptr<Framework::Ui::ISharedOverlayView> overlay)
    : show_(show), overlay_(std::move(overlay)) {}

Async::Task<void> OverlayAction::Invoke() {
    Engine::Log::Info(std::string("TutorialAction Overlay ") + (show_ ? "True" : "False"));
    if (!overlay_) throw std::runtime_error("TutorialAction Overlay: the game has no shared overlay");
    overlay_->SetActive(show_);
    co_return;
}

Async::Task<void> FunctionAction::Invoke() {
    // An unset function makes the action an empty step, not an error.
    if (func_) func_();
    co_return;
}

ShowViewAction::ShowViewAction(SignalFactory factory, std::shared_ptr<Di::SignalBus> signals)
    : factory_(std::move(factory)), signals_(std::move(signals)) {}

Async::Task<void> ShowViewAction::Invoke() {
    // The signal is built when the action runs, not when the step is set up, so the factory can
    // use the state of that moment.
    if (factory_) signals_->Fire(factory_());
    co_return;
}

Async::Task<void> HideMergeAreaAction::Invoke() {
    signals_->Fire(Board::MergeArea::HideSignal{});
    co_return;
}

Async::Task<void> BlockOffersPopupAction::Invoke() {
    holds_->BlockOffers(isBlocked_);
    co_return;
}

Async::Task<void> SetUIInputEnabledAction::Invoke() {
    holds_->SetUIInputEnabled(isEnabled_);
    co_return;
}

Async::Task<void> FocusModeActivateAction::Invoke() {
    // Without a finder or a focus no signal is fired, so a focus set earlier is left as it is.
    if (finder_ && finder_->GetFocus()) {
        Tasks::TaskFocusMode::FocusTaskSignal signal;
        signal.Focus = true;
        signal.ActiveTask = finder_->GetFocus();
        signals_->Fire(signal);
    }
    co_return;
}

Async::Task<void> CancelFocusAction::Invoke() {
    Tasks::TaskFocusMode::FocusTaskSignal signal;
    signal.Focus = false;
    // Clears whatever has the focus, so no task needs to be named here.
    signal.ClearAny = true;
    signals_->Fire(signal);
    co_return;
}

Async::Task<void> DelaySecondsAction::Invoke() {
    // Written as a negation so that NaN ends at once too, like zero and negative times. It also
    // precedes the clock check: a delay of 0 passes without a runtime, one of 0.5 needs it.
    if (!(seconds_ > 0)) co_return;
    if (!runtime_) throw std::logic_error("TutorialAction DelaySeconds: no game clock to wait on");
    co_await runtime_->Scheduler().Delay(seconds_);
}

}  // namespace Pebblefen::Tutorial
