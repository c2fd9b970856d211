/*
 * Gates one hint's pointer by an idle clock and pairs its show and hide signals.
 */
#include "tutorial/hints/HintPointer.h"

#include "platform/di/SignalBus.h"

namespace Pebblefen::Tutorial {

HintPointer::HintPointer(std::shared_ptr<Di::SignalBus> signals, double idleSeconds)
    : signals_(std::move(signals)), idleSeconds_(idleSeconds) {
    showSignal_.PointerType = TutorialPointerType::Screen;
}

// With 5 idle seconds and the last ineligible frame at 10, 14.9 still hides and 15 is due.
bool HintPointer::Due(bool eligible, double now) {
    if (!eligible) since_ = now;
    if (!eligible || now - since_ < idleSeconds_) {
        Hide();
        return false;
    }
    return true;
}

void HintPointer::Show() {
    signals_->Fire(showSignal_);
    isShowing_ = true;
}

void HintPointer::Hide() {
    if (!isShowing_) return;
    // Cleared before firing, so a nested Hide does nothing.
    isShowing_ = false;
    signals_->Fire(TutorialConfig::HidePointerSignal{});
}

}  // namespace Pebblefen::Tutorial
