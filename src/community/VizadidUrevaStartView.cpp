/*
 * Shows one duel's view data and turns a press of the start button into a matchmaking request.
 * Start attaches the button listeners, SetData keeps a copy of the data and sets the start button
 * and the countdown from it, and OnStart later acts on that copy.
 */
#include "community/VizadidUrevaStartView.h"

#include "community/VavozurizArivCommunityEventView.h"
#include "framework/core/INumberFormatter.h"
#include "framework/core/ITimeProvider.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Community {

using View = VizadidUrevaStartView;
PF_SIGNAL_VIEW(VizadidUrevaStartView, "VizadidUrevaStartView",
               .Field("TimeRemaining", &View::TimeRemaining)
                   .Field("StartButton", &View::StartButton)
                   .Field("InfoButton", &View::InfoButton)
                   .Field("CloseButton", &View::CloseButton));

void VizadidUrevaStartView::Construct(
    std::shared_ptr<Ui::BindingContext> ctx, std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, std::shared_ptr<Engine::Tweener> tweener,
    Di::Optional<Framework::Core::ITimeProvider> time, Di::Optional<Framework::Core::INumberFormatter> numbers) {
    time_ = time.Shared();
    numbers_ = numbers.Shared();
    Ui::BindableSignalView::Construct(std::move(ctx), std::move(overlayView), std::move(viewDisplayManager),
                                      std::move(signals), std::move(viewPresenter), std::move(tweener));
}

void VizadidUrevaStartView::Start() {
    if (auto* button = StartButton.Get()) button->onClick.AddListener([this] { OnStart(); }, Lifetime());
    if (auto* button = CloseButton.Get()) button->onClick.AddListener([this] { Close(); }, Lifetime());
    if (auto* button = InfoButton.Get(); button && button->Owner()) button->Owner()->SetActive(false);
    Ui::BindableSignalView::Start();
}

void VizadidUrevaStartView::SetData(const std::any& data) {
    const auto* shown = std::any_cast<ViewData>(&data);
    // Data of another type clears the stored copy, after which OnStart does nothing; the widgets
    // keep what they last showed.
    if (!shown) {
        viewData_.reset();
        return;
    }
    viewData_ = *shown;
    // A start is offered only while a duel can start (the window may open with one running).
    if (auto* button = StartButton.Get(); button && button->Owner())
        button->Owner()->SetActive(viewData_->Duel && viewData_->Duel->IsReadyToStart());
    // The text comes from one clock reading per SetData; without a clock it is left as it is.
    if (auto* text = TimeRemaining.Get(); text && time_)
        text->text = VavozurizArivCommunityEventView::Countdown(viewData_->EndDate, time_->Now(), numbers_.get());
}

void VizadidUrevaStartView::OnStart() {
    // A window opened without a duel ignores the press.
    if (!viewData_ || !viewData_->Duel) return;
    // The pointer is taken before Close, so that starting the duel does not depend on viewData_
    // still being there once the window has closed.
    DuelEvent* duel = viewData_->Duel;
    Close();
    duel->StartDuelWithMatchmaking();
}

}  // namespace Pebblefen::Community
