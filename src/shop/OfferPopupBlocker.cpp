/*
 * Folds two independent holds, a playing dialog and a tutorial step, into one block signal. Each
 * handler stores its own flag and then calls Update, which announces the combined state.
 */
#include "shop/OfferPopupBlocker.h"

#include "platform/di/SignalBus.h"
#include "shop/PackSignals.h"
#include "tasks/dialog/DialogSignals.h"
#include "tutorial/engine/TutorialSignals.h"

namespace Pebblefen::Shop {

OfferPopupBlocker::OfferPopupBlocker(std::shared_ptr<Di::SignalBus> signals) : signals_(std::move(signals)) {}

void OfferPopupBlocker::Initialize() {
    started_ = signals_->Subscribe<Tasks::DialogStartedSignal>([this](const Tasks::DialogStartedSignal&) {
        dialog_ = true;
        Update();
    });
    ended_ = signals_->Subscribe<Tasks::DialogEndedSignal>([this](const Tasks::DialogEndedSignal&) {
        dialog_ = false;
        Update();
    });
    // Where this signal isn't declared, tutorialHold_ stays false and dialogs alone decide.
    if (signals_->IsDeclared<Tutorial::TutorialOfferHoldSignal>())
        tutorial_ =
            signals_->Subscribe<Tutorial::TutorialOfferHoldSignal>([this](const Tutorial::TutorialOfferHoldSignal& s) {
                tutorialHold_ = s.IsBlocked;
                Update();
            });
}

// If a dialog ends while the tutorial still holds, this sends true again, so offers stay blocked
// until both flags are false.
void OfferPopupBlocker::Update() { signals_->Fire(BlockOfferPopupSignal{dialog_ || tutorialHold_}); }

}  // namespace Pebblefen::Shop
