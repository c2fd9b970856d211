/*
 * Slides a guide banner in and out in answer to two signals, each of which starts a coroutine on
 * the scene's scheduler. Showing waits until no animation runs, clears a text still on display,
 * then slides the new one in. Two flags carry the state between them: one for a text on display,
 * one for a running animation.
 */
#include "tutorial/engine/TutorialGuideView.h"

#include <algorithm>

#include "platform/async/Scheduler.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Tutorial {

using Guide = TutorialGuideView;

PF_INJECTABLE_COMPONENT(TutorialGuideView, "TutorialGuideView",
                        .Field("Banner", &Guide::Banner)
                            .Field("Label", &Guide::Label)
                            .Field("Check", &Guide::Check)
                            .Field("HiddenOffset", &Guide::HiddenOffset));

void TutorialGuideView::Construct(std::shared_ptr<Di::SignalBus> signals) { signals_ = std::move(signals); }

void TutorialGuideView::Start() {
    auto* scene = Owner() ? Owner()->GetScene() : nullptr;
    if (!signals_ || !scene) return;
    auto& scheduler = scene->GetRuntime().Scheduler();
    // A scene run without the tutorial (a feature's own test world) leaves the banner hidden.
    if (signals_->IsDeclared<ShowSignal>())
        shown_ = signals_->Subscribe<ShowSignal>(
            [this, &scheduler](const ShowSignal& s) { scheduler.Start(ShowMe(s.GuideText), alive_, "Guide.Show"); },
            *this);
    if (signals_->IsDeclared<ClearSignal>())
        cleared_ = signals_->Subscribe<ClearSignal>(
            [this, &scheduler] { scheduler.Start(ClearMe(), alive_, "Guide.Clear"); }, *this);
    // From here on ShowMe may activate the banner; before Start the flag is false and it would
    // stay inactive.
    IsBannerActive = true;
    if (auto* check = Check.Get()) check->SetActive(false);
    // This first placement also records the banner's rest height, so it must come before anything
    // else moves the banner.
    PlaceBanner(HiddenOffset);
    if (auto* banner = Banner.Get()) banner->SetActive(false);
}

double TutorialGuideView::Now() const { return Owner()->GetScene()->GetRuntime().Scheduler().Now().gameTime; }

void TutorialGuideView::PlaceBanner(float offset) {
    auto* banner = Banner.Get();
    if (!banner) return;
    auto& t = banner->GetTransform();
    // The rest height is read only once; reading it again would add each offset to the last. With
    // a rest height of -40, an offset of 260 gives 220 and an offset of 0 gives -40 again.
    if (!placed_) {
        restY_ = t.anchoredPosition.y;
        placed_ = true;
    }
    t.anchoredPosition.y = restY_ + offset;
}

Async::Task<void> TutorialGuideView::Slide(float from, float to) {
    auto& scheduler = Owner()->GetScene()->GetRuntime().Scheduler();
    const double start = Now();
    for (;;) {
        const float k = std::clamp(static_cast<float>((Now() - start) / SlideSeconds), 0.0f, 1.0f);
        // Fast at first, slow at the end: halfway through (k = 0.5) eased is 0.75, so a slide from
        // 260 to 0 is already at 65.
        const float eased = 1 - (1 - k) * (1 - k);
        PlaceBanner(from + (to - from) * eased);
        // Tested after placing, so the last frame lands on the target even when a long frame
        // overshoots the duration.
        if (k >= 1) break;
        co_await scheduler.NextFrame();
    }
}

Async::Task<void> TutorialGuideView::ShowMe(std::string text) {
    auto& scheduler = Owner()->GetScene()->GetRuntime().Scheduler();
    auto idle = [this] { return !animationInProgress_; };
    co_await scheduler.WaitUntil(idle);
    animationInProgress_ = true;
    if (isShowing_) co_await ClearMe();
    // ClearMe lowers the flag when it ends, so it is raised again to keep other ShowMe calls
    // waiting during the slide in.
    animationInProgress_ = true;
    if (auto* check = Check.Get()) check->SetActive(false);  // HideCheck
    GuideText = text;
    if (auto* label = Label.Get()) label->text = GuideText;
    isShowing_ = true;
    if (auto* banner = Banner.Get()) banner->SetActive(IsBannerActive);
    co_await Slide(HiddenOffset, 0);  // SlideIn
    animationInProgress_ = false;
}

Async::Task<void> TutorialGuideView::ClearMe() {
    auto& scheduler = Owner()->GetScene()->GetRuntime().Scheduler();
    if (isShowing_) {
        animationInProgress_ = true;
        if (auto* check = Check.Get()) check->SetActive(true);  // ShowCheck
        co_await scheduler.Delay(CheckSeconds);
        co_await scheduler.Delay(ClearPauseSeconds);
        // Lowered before the slide out; the animation flag still holds back a new ShowMe until the
        // banner is gone.
        isShowing_ = false;
        co_await Slide(0, HiddenOffset);  // SlideOut
        if (auto* banner = Banner.Get()) banner->SetActive(false);
    }
    animationInProgress_ = false;
}

}  // namespace Pebblefen::Tutorial
