/*
 * Fills an event window from a data object and keeps its remaining time fresh. SetData takes over
 * the texts and the end time, draws the countdown at once, then registers a one-second tick that
 * calls UpdateTime. StopTicking removes that tick from OnDisable or OnDestroy, and ticking_ keeps
 * registration and removal paired. Construct has to run before SetData, since the countdown needs
 * the services it stores.
 */
#include "collections/CardPackEventView.h"

#include "framework/core/INumberFormatter.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Text.h"
#include "rewards/AbstractEventRewardTrackViewUGui.h"
#include "rewards/ContentEndView.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Collections {

using View = CardPackEventView;

PF_SIGNAL_VIEW(CardPackEventView, "CardPackEventView",
               .Field("Title", &View::Title)
                   .Field("Description", &View::Description)
                   .Field("EventTimeRemaining", &View::EventTimeRemaining)
                   .Field("CloseButton", &View::CloseButton));

void View::Construct(Di::Optional<Framework::Core::IntervalTimers> timers,
                     Di::Optional<Framework::Core::ITimeProvider> time,
                     Di::Optional<Framework::Core::INumberFormatter> formatter,
                     std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                     std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                     std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                     Di::Optional<Engine::Tweener> tweener) {
    timers_ = std::move(timers);
    time_ = std::move(time);
    formatter_ = std::move(formatter);
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

void View::Start() {
    Engine::Ref<View> self = SelfRef<View>();
    // The handler holds a Ref and looks the view up at click time, so a click after the view is
    // gone does nothing.
    Rewards::ContentEndView::AddClickHandler(CloseButton.Get(), [self](Engine::PointerEventData&) {
        if (auto* view = self.Get()) view->Close();
    });
    Ui::SignalView::Start();
}

void View::SetData(const std::any& data) {
    // The pointer form of any_cast yields null for an empty any or another type, so such data
    // leaves the window unchanged.
    const auto* d = std::any_cast<CardPackEventViewData>(&data);
    if (!d) return;
    if (auto* text = Title.Get()) text->text = d->Title;
    if (auto* text = Description.Get()) text->text = d->Description;
    end_ = d->EndDate;
    UpdateTime();
    // With a tick already running, storing the new end_ is enough, because UpdateTime reads it
    // afresh each second.
    if (!timers_ || ticking_) return;
    ticking_ = true;
    Engine::Ref<View> self = SelfRef<View>();
    tick_ = timers_->AddOnOneSecond([self] {
        if (auto* view = self.Get()) view->UpdateTime();
    });
}

void View::UpdateTime() {
    auto* text = EventTimeRemaining.Get();
    if (!text || !time_ || !formatter_) return;
    text->text = Rewards::AbstractEventRewardTrackViewUGui::TimeRemainingText(end_, time_->Now(), *formatter_);
}

void View::StopTicking() {
    // tick_ has a meaning only while ticking_ is true; clearing the flag turns a second call, from
    // OnDestroy after OnDisable, into a no-op.
    if (timers_ && ticking_) timers_->RemoveOnOneSecond(tick_);
    ticking_ = false;
}

void View::OnDisable() {
    StopTicking();
    Ui::SignalView::OnDisable();
}

void View::OnDestroy() {
    StopTicking();
    Ui::SignalView::OnDestroy();
}

}  // namespace Pebblefen::Collections
