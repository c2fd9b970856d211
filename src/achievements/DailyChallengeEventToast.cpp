/*
 * Shows a toast signal on a panel that slides in, stays for DisplayDuration and slides out again.
 * Start records the hidden position and subscribes; Invoke fills the panel and starts the hide
 * timer; the timer or a click leads to Hide. Both directions go through SlideTo, which replaces
 * any slide still running.
 */
#include "achievements/DailyChallengeEventToast.h"

#include <algorithm>

#include "achievements/DailyChallengeTab.h"
#include "core/ILocalizedTextProvider.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Timers.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/RewardInfo.h"

namespace Pebblefen::Achievements {

using Toast = DailyChallengeEventToast;
PF_INJECTABLE_COMPONENT(DailyChallengeEventToast, "DailyChallengeEventToast",
                        .Field("Panel", &Toast::Panel)
                            .Field("TitleText", &Toast::TitleText)
                            .Field("ProgressText", &Toast::ProgressText)
                            .Field("RewardAmount", &Toast::RewardAmount)
                            .Field("ProgressFill", &Toast::ProgressFill)
                            .Field("RewardIcon", &Toast::RewardIcon)
                            .Field("DisplayDuration", &Toast::DisplayDuration));

void Toast::Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Engine::Timers> timers,
                      Di::Optional<Rewards::RewardInfo> rewardInfo, Di::Optional<Core::ILocalizedTextProvider> texts,
                      Di::Optional<Engine::Tweener> tweener) {
    texts_ = std::move(texts);
    tweener_ = std::move(tweener);
    signals_ = std::move(signals);
    timers_ = std::move(timers);
    rewardInfo_ = std::move(rewardInfo);
}

void Toast::Start() {
    if (auto* panel = Panel.Get()) {
        // The panel's initial x is taken as its hidden place, so it must be read before any slide
        // moves it. The shown place is x = 0.
        hiddenX_ = panel->GetTransform().anchoredPosition.x;
        panel->SetActive(false);
        if (auto* button = panel->GetComponent<Engine::Button>()) {
            // The listener holds a reference that it checks on use instead of a bare `this`, so a
            // click after the toast is gone does nothing.
            Engine::Ref<Toast> self = SelfRef<Toast>();
            button->onClick.AddListener([self]() {
                if (auto* toast = self.Get()) toast->OnClick();
            });
        }
    }
    if (signals_) subscription_ = signals_->Subscribe<Signal>([this](const Signal& s) { Invoke(s); });
}

// Stops the subscription, the slide and the timer, so that none of them acts on the toast after it
// is destroyed.
void Toast::OnDestroy() {
    subscription_ = {};
    if (tweener_ && slide_.IsValid()) tweener_->Kill(slide_);
    if (timers_) timers_->Cancel(hideTimer_);
    hideTimer_.reset();
    onClick_ = nullptr;
}

// A signal that arrives while a toast is showing replaces its content and click action, and its
// time starts afresh; nothing is queued.
void Toast::Invoke(const Signal& signal) {
    onClick_ = signal.OnClick;
    isShowing_ = true;
    title_ = signal.Title;
    // The title is treated as a text key first; if no translation is found, it is shown as it
    // came.
    if (texts_)
        if (auto text = texts_->GetLocalString(signal.Title); !text.empty()) title_ = text;
    // The count is capped for display: 7 of 5 reads "5/5". The bar below is clamped likewise, and
    // a maximum of 0 leaves it empty instead of dividing by zero.
    progress_ = std::to_string(std::min(signal.Current, signal.Max)) + "/" + std::to_string(signal.Max);
    if (auto* panel = Panel.Get()) panel->SetActive(true);
    SlideTo(0, false);
    if (auto* text = TitleText.Get()) text->text = title_;
    if (auto* text = ProgressText.Get()) text->text = progress_;
    if (auto* fill = ProgressFill.Get())
        fill->fillAmount =
            signal.Max > 0 ? std::clamp(static_cast<float>(signal.Current) / static_cast<float>(signal.Max), 0.f, 1.f)
                           : 0.f;
    if (rewardInfo_ && !signal.Rewards.empty()) {
        // Only the first reward is pictured, however many the signal carries.
        const auto& reward = signal.Rewards.front();
        if (auto* text = RewardAmount.Get()) text->text = rewardInfo_->GetRewardAmount(reward);
        ShowRewardPicture(RewardIcon.Get(), reward, rewardInfo_.get());
    }
    if (!timers_) return;
    // Without this, the previous toast's timer would hide the new one early. When there are no
    // timers, the toast stays until it is clicked.
    timers_->Cancel(hideTimer_);
    Engine::Ref<Toast> self = SelfRef<Toast>();
    hideTimer_ = timers_->Register(DisplayDuration, [self]() {
        if (auto* toast = self.Get()) toast->Hide();
    });
}

void Toast::Hide() {
    if (!isShowing_) return;
    isShowing_ = false;
    onClick_ = nullptr;
    if (timers_) timers_->Cancel(hideTimer_);
    hideTimer_.reset();
    SlideTo(hiddenX_, true);
}

// Without a tweener the panel jumps straight to its place and is switched off at once if asked.
void Toast::SlideTo(float x, bool hideAtEnd) {
    auto* panel = Panel.Get();
    if (!panel) return;
    // A slide still on its way out must stop first, or it would compete with the new one for the
    // position and switch the panel off at its end.
    if (tweener_ && slide_.IsValid()) tweener_->Kill(slide_);
    Engine::Transform* moved = &panel->GetTransform();
    if (!tweener_) {
        moved->anchoredPosition.x = x;
        if (hideAtEnd) panel->SetActive(false);
        return;
    }
    const Engine::Vec2 end{x, moved->anchoredPosition.y};
    slide_ = tweener_->To([moved] { return moved->anchoredPosition; },
                          [moved](Engine::Vec2 at) { moved->anchoredPosition = at; }, end, SlideSeconds, *panel);
    if (hideAtEnd) {
        Engine::Ref<Engine::GameObject> out = panel->SelfRef();
        slide_.OnComplete([out] {
            if (auto* gone = out.Get()) gone->SetActive(false);
        });
    }
}

void Toast::OnClick() {
    // Copied: the action may show something that hides the toast.
    if (auto action = onClick_) action();
    // Does nothing if the action has already hidden the toast, since Hide returns when isShowing_
    // is false.
    Hide();
}

}  // namespace Pebblefen::Achievements
