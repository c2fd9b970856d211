/*
 * Merges two tap sources into one flag: Tick polls touches each frame, while a mask listener sets
 * the same flag between evaluations. The first IsTriggered call starts both, so an earlier tap is
 * lost. A consumed tap clears the flag and drops the mask listener; isActive_ stays true, so the
 * mask is not listened to again.
 */
#include "tutorial/triggers/InputTrigger.h"

#include "tutorial/pointers/TutorialMaskListener.h"
#include "tutorial/triggers/ITutorialTaps.h"

namespace Pebblefen::Tutorial {

InputTrigger::InputTrigger(std::shared_ptr<ITutorialTaps> taps) : taps_(std::move(taps)) {}

InputTrigger::~InputTrigger() { StopHearingMask(); }

void InputTrigger::StopHearingMask() {
    if (auto object = mask_.lock())
        if (auto* mask = dynamic_cast<TutorialMaskListener*>(object.get()); mask && maskListener_)
            mask->OnClick.RemoveListener(maskListener_);
    mask_.reset();
    maskListener_ = 0;
}

bool InputTrigger::IsTriggered() {
    if (!isActive_) {
        isActive_ = true;
        if (auto* mask = taps_ ? taps_->Mask() : nullptr) {
            // Held weakly so the listener does not keep the trigger alive; weak_from_this yields
            // an empty pointer unless a shared_ptr owns the trigger.
            std::weak_ptr<InputTrigger> self = weak_from_this();
            maskListener_ = mask->OnClick.AddListener(
                [self] {
                    if (auto trigger = self.lock(); trigger && trigger->isActive_) trigger->isTriggered_ = true;
                },
                self);
            mask_ = mask->weak_from_this();
        }
    }
    if (!isTriggered_) return false;
    isTriggered_ = false;
    StopHearingMask();
    return true;
}

void InputTrigger::Tick() {
    if (!isActive_ || isTriggered_ || !taps_) return;
    if (taps_->TouchedThisFrame()) isTriggered_ = true;
}

}  // namespace Pebblefen::Tutorial
