/*
 * Shows and hides one panel in answer to a signal on the bus. Start hides the panel and
 * subscribes; each signal then fills the text, shows the panel and arms a single hide timer that
 * ends in Hide. The stored click action lives from a signal until Hide or OnDestroy drops it.
 */
#include "achievements/MilestoneEventToast.h"

#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Timers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Achievements {

PF_INJECTABLE_COMPONENT(MilestoneEventToast, "MilestoneEventToast",
                        .Field("Panel", &MilestoneEventToast::Panel)
                            .Field("ProgressText", &MilestoneEventToast::ProgressText)
                            .Field("DisplayDuration", &MilestoneEventToast::DisplayDuration));

void MilestoneEventToast::Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Engine::Timers> timers) {
    signals_ = std::move(signals);
    timers_ = std::move(timers);
}

void MilestoneEventToast::Start() {
    if (auto* panel = Panel.Get()) {
        panel->SetActive(false);
        if (auto* button = panel->GetComponent<Engine::Button>()) {
            Engine::Ref<MilestoneEventToast> self = SelfRef<MilestoneEventToast>();
            button->onClick.AddListener([self]() {
                if (auto* toast = self.Get()) toast->OnClick();
            });
        }
    }
    if (signals_) subscription_ = signals_->Subscribe<Signal>([this](const Signal& s) { Invoke(s); });
}

void MilestoneEventToast::OnDestroy() {
    // The signal handler holds a plain this, so the subscription must not outlive the component.
    subscription_ = {};
    if (timers_) timers_->Cancel(hideTimer_);
    hideTimer_.reset();
    onClick_ = nullptr;
}

void MilestoneEventToast::Invoke(const Signal& signal) {
    onClick_ = signal.OnClick;
    isShowing_ = true;
    // Nothing is clamped: 3 of 10 gives "3/10", and 12 of 10 would give "12/10".
    progress_ = std::to_string(signal.Current) + "/" + std::to_string(signal.Max);
    if (auto* panel = Panel.Get()) panel->SetActive(true);
    if (auto* text = ProgressText.Get()) text->text = progress_;
    // Without timers the panel stays up until something calls Hide.
    if (!timers_) return;
    // Otherwise the earlier timer would cut this showing short: at 3 seconds, signals at 0 and 2
    // would hide at 3 instead of 5.
    timers_->Cancel(hideTimer_);
    Engine::Ref<MilestoneEventToast> self = SelfRef<MilestoneEventToast>();
    hideTimer_ = timers_->Register(DisplayDuration, [self]() {
        if (auto* toast = self.Get()) toast->Hide();
    });
}

void MilestoneEventToast::Hide() {
    if (!isShowing_) return;
    isShowing_ = false;
    onClick_ = nullptr;
    if (timers_) timers_->Cancel(hideTimer_);
    hideTimer_.reset();
    if (auto* panel = Panel.Get()) panel->SetActive(false);
}

void MilestoneEventToast::OnClick() {
    // Copied: the action may show something that hides the toast.
    if (auto action = onClick_) action();
}

}  // namespace Pebblefen::Achievements
