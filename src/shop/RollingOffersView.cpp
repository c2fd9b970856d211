#include "shop/RollingOffersView.h"

#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/ISharedOverlayView.h"
#include "framework/ui/IViewDisplayManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/Tweener.h"
#include "shop/OfferSaveData.h"
#include "shop/RollingOffers.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Shop {

std::vector<RollingOffersView::RollingOfferItem> RollingOffersView::ShownItems(const Data::RollingOfferData& offer,
                                                                               int unlockIndex, bool unlockShown,
                                                                               const IOfferPurchases& purchases) {
    std::vector<RollingOfferItem> out;
    for (int i = 0; i < 3; ++i) {
        const int index = unlockIndex + i;
        if (index < 0 || index >= static_cast<int>(offer.Entries.size())) break;
        const auto& entry = offer.Entries[static_cast<std::size_t>(index)];
        out.push_back({&entry, PriceText(entry, purchases), i == 0 ? !unlockShown : true, i});
    }
    return out;
}

void RollingOffersView::SetData(const std::any& data) {
    const auto* viewData = std::any_cast<RollingOfferViewData>(&data);
    if (!viewData || !viewData->OfferData) {
        Engine::Log::Error("RollingOffersView was given no RollingOfferViewData");
        return;
    }
    currentOffer_ = viewData->OfferData;
    startDate_ = viewData->StartDate;
    SetTitle(currentOffer_->Title);
    auto& record = offers_->Data();
    const int index = record.RollingOfferUnlockIndex;
    // The unlock plays as the view opens: the first pack opens for good and is remembered.
    const bool shown = record.RollingOfferUnlockAnimationShown.contains(index);
    if (!shown) {
        record.RollingOfferUnlockAnimationShown.insert(index);
        offers_->ForceSave();
    }
    items_ = ShownItems(*currentOffer_, index, true, *purchases_);
    for (int i = 0; i < PanelCount; ++i) {
        const RollingOfferItem* item =
            i < static_cast<int>(items_.size()) ? &items_[static_cast<std::size_t>(i)] : nullptr;
        const Data::IPackContents* entry = item ? item->Entry : nullptr;
        SetPanel(i, entry, item ? item->Price : std::string(), item && item->IsLocked, [this, entry, i] {
            if (i != 0) return;
            if (auto* signals = Signals()) signals->Fire(RollingOffers::BuySignal{entry});
        });
    }
}

std::optional<Engine::UtcTime> RollingOffersView::EndTime() const {
    if (!currentOffer_ || !offers_) return std::nullopt;
    return Engine::UtcTime(offers_->Data().RollingOfferStartDate) +
           std::chrono::duration_cast<Engine::UtcTime::duration>(
               std::chrono::duration<double>(static_cast<double>(currentOffer_->DurationInHours) * 3600.0));
}

std::string RollingOffersView::TimerText(Framework::Core::TimeSpan left) const {
    return EndsInText + OfferFamilyView::TimerText(left);
}

PF_SIGNAL_VIEW(RollingOffersView, "RollingOffersView");

}  // namespace Pebblefen::Shop
