/*
 * Shows what GlimmercupPassClaims::CollectEndClaim returns as a bound list of reward cells, and
 * hands the same pass to PayEndClaim when either button is tapped. SetData keeps a copy of the
 * opening data in data_ and fills Cells, which SetupBindings ties to the cell template.
 * OnCloseClicked takes data_ out, pays and closes. data_ thus doubles as the mark of a payment
 * still due: while it is empty, closing pays nothing.
 */
#include "achievements/GlimmercupPassEventEndClaimView.h"

#include "achievements/PassRewardItems.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "rewards/ContentEndView.h"
#include "rewards/RewardInfo.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Achievements {

using View = GlimmercupPassEventEndClaimView;
using Object = Engine::Ref<Engine::GameObject> View::*;

PF_SIGNAL_VIEW(GlimmercupPassEventEndClaimView, "GlimmercupPassEventEndClaimView",
               .Field("CloseButton", static_cast<Object>(&View::CloseButton))
                   .Field("ClaimButton", static_cast<Object>(&View::ClaimButton))
                   .Field("ListContainer", static_cast<Object>(&View::ListContainer))
                   .Field("CellTemplate", static_cast<Object>(&View::CellTemplate)));

void View::Construct(Di::Optional<GlimmercupPassClaims> claims, Di::Optional<Rewards::RewardInfo> rewardInfo,
                     std::shared_ptr<Ui::BindingContext> ctx,
                     std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                     std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                     std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                     Di::Optional<Engine::Tweener> tweener) {
    claims_ = std::move(claims);
    rewardInfo_ = std::move(rewardInfo);
    Ui::BindableSignalView::Construct(std::move(ctx), std::move(overlayView), std::move(viewDisplayManager),
                                      std::move(signals), std::move(viewPresenter), std::move(tweener));
}

void View::Start() {
    Engine::Ref<View> self = SelfRef<View>();
    // Both buttons share one handler. It holds a Ref and looks the view up at each tap, so a tap
    // that finds no view does nothing.
    auto close = [self](Engine::PointerEventData&) {
        if (auto* view = self.Get()) view->OnCloseClicked();
    };
    Rewards::ContentEndView::AddClickHandler(CloseButton.Get(), close);
    Rewards::ContentEndView::AddClickHandler(ClaimButton.Get(), close);
    Ui::BindableSignalView::Start();
}

void View::SetupBindings() {
    if (auto* cell = CellTemplate.Get()) cell->SetActive(false);
    BindList<Cell>(Cells, ListContainer.Get(), CellTemplate.Get(),
                   [this](Engine::GameObject& object, const Cell& cell, int) {
                       object.SetName("Reward" + std::to_string(cell.Index));
                       PassRewardItems::ShowCell(object, cell.Reward, rewardInfo_.get());
                   });
}

void View::SetData(const std::any& data) {
    const auto* given = std::any_cast<MilestoneEventSystem::EndClaimViewData>(&data);
    // The pointer form of any_cast gives null for another type instead of throwing. Emptying data_
    // and Cells here drops what an earlier opening left, so closing then pays nothing.
    if (!given) {
        Engine::Log::Error("[GlimmercupPassEventEndClaimView] opened without the pass's data");
        data_.reset();
        Cells.ReplaceAll({});
        return;
    }
    data_ = *given;
    // Payment hangs on OnCloseClicked, so a tap on the overlay must not close the window by
    // itself.
    SetViewClosedOnOverlayClick(false);
    std::vector<Cell> cells;
    if (claims_) {
        const auto claim = claims_->CollectEndClaim(given->ActiveEventData);
        for (std::size_t i = 0; i < claim.Rewards.size(); ++i)
            cells.push_back(Cell{static_cast<int>(i), claim.Rewards[i]});
    }
    Cells.ReplaceAll(std::move(cells));
}

void View::OnCloseClicked() {
    if (!data_) {
        Close();
        return;
    }
    // Moving the content out leaves the optional engaged; the reset that follows is what sends a
    // second tap into the early return. It comes before PayEndClaim, so a call back into this
    // method during payment finds no data.
    const auto data = std::move(*data_);
    data_.reset();  // one payment per opening
    // With claims_ present the callback is PayEndClaim's to run; without it nothing can be paid,
    // and the callback runs here directly.
    if (claims_)
        claims_->PayEndClaim(data.ActiveEventData, data.InstanceId, data.OnClose);
    else if (data.OnClose)
        data.OnClose();
    Close();
}

}  // namespace Pebblefen::Achievements
