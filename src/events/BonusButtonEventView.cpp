/*
 * Shows an event's bonus and a countdown to its end. Construct keeps the clock, timers and
 * formatter and hands the rest to the base view; SetData then stores the end date, writes the
 * bonus, draws the countdown once and registers a one-second listener that redraws it. OnDisable
 * and OnDestroy both drop that listener through Unsubscribe. Without timers the countdown changes
 * only when SetData or an outside caller asks for it.
 */
#include "events/BonusButtonEventView.h"

#include <chrono>
#include <cmath>

#include "framework/core/INumberFormatter.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "platform/base/Log.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Events {

using View = BonusButtonEventView;
PF_SIGNAL_VIEW(BonusButtonEventView, "BonusButtonEventView",
               .Field("EventTimeRemaining", static_cast<Engine::Ref<Engine::Text> View::*>(&View::EventTimeRemaining))
                   .Field("BonusText", static_cast<Engine::Ref<Engine::Text> View::*>(&View::BonusText))
                   .Field("CloseButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::CloseButton)));

void BonusButtonEventView::Construct(std::shared_ptr<Framework::Core::ITimeProvider> time,
                                     Di::Optional<Framework::Core::IntervalTimers> timers,
                                     Di::Optional<Framework::Core::INumberFormatter> numberFormatter,
                                     std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                                     std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                                     std::shared_ptr<Di::SignalBus> signals,
                                     std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                                     Di::Optional<Engine::Tweener> tweener) {
    time_ = std::move(time);
    timers_ = std::move(timers);
    numberFormatter_ = std::move(numberFormatter);
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

void BonusButtonEventView::Initialize() {
    if (auto* button = CloseButton.Get()) button->onClick.AddListener([this] { Close(); }, Lifetime());
    Ui::SignalView::Initialize();
}

std::string BonusButtonEventView::FormatBonus(float bonus) {
    // Rounded, not truncated, because a float can sit just below its decimal value: 0.29f times
    // 100 is about 28.999999, which must read "29%".
    const double percent = std::round(static_cast<double>(bonus) * 100.0);
    // NaN and infinity have no integer value, and casting them to long long would be undefined.
    if (!std::isfinite(percent)) return "0%";
    return std::to_string(static_cast<long long>(percent)) + "%";
}

void BonusButtonEventView::SetData(const std::any& data) {
    // The pointer form of any_cast gives null for an empty or differently typed value instead of
    // throwing, so wrong data is logged and the view keeps its earlier contents.
    const auto* given = std::any_cast<BonusButtonEventViewData>(&data);
    if (!given) {
        Engine::Log::Error("[BonusButtonEventView] was given no BonusButtonEventViewData");
        return;
    }
    endDate_ = given->EndDate;
    if (auto* text = BonusText.Get()) text->text = FormatBonus(given->Bonus);
    UpdateCountdown();
    // Zero means no listener is held, so a second SetData on a shown view changes the date without
    // adding another tick.
    if (timers_ && !secondListener_) secondListener_ = timers_->AddOnOneSecond([this] { UpdateCountdown(); });
}

std::string BonusButtonEventView::CountdownText(Framework::Data::SaveTime end, Framework::Data::SaveTime now,
                                                const Framework::Core::INumberFormatter* numberFormatter) {
    // The comparison is strict: at the exact end a zero duration still goes on to the formatter,
    // or reads "0S" without one.
    if (now > end) return "0M 0S";
    const auto left = std::chrono::duration_cast<Framework::Core::TimeSpan>(end - now);
    if (numberFormatter) return numberFormatter->FormatDuration(left);
    // Part seconds are dropped: 90.9 seconds left read "90S".
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(left).count()) + "S";
}

void BonusButtonEventView::UpdateCountdown() {
    auto* text = EventTimeRemaining.Get();
    if (!text || !time_) return;
    text->text =
        CountdownText(endDate_, std::chrono::floor<std::chrono::milliseconds>(time_->Now()), numberFormatter_.get());
}

// The timer callback captures this, so it must not outlive the view. Resetting the id makes a
// second call, such as OnDestroy after OnDisable, do nothing.
void BonusButtonEventView::Unsubscribe() {
    if (timers_ && secondListener_) timers_->RemoveOnOneSecond(secondListener_);
    secondListener_ = 0;
}

void BonusButtonEventView::OnDisable() {
    Unsubscribe();
    Ui::SignalView::OnDisable();
}

void BonusButtonEventView::OnDestroy() {
    Unsubscribe();
    Ui::SignalView::OnDestroy();
}

}  // namespace Pebblefen::Events
