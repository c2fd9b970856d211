/*
 * Turns the data carried by a show signal into a filled popup. SetData keeps the offer, sets the
 * title, gets the price labels from PanelPrices and gives each panel its buy callback. EndTime
 * works from the same kept offer, so it has no value until SetData has accepted one. The offer is
 * held by pointer and not copied, so it has to outlive the popup's use of it.
 */
#include "shop/ChoiceOfferView.h"

#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/ISharedOverlayView.h"
#include "framework/ui/IViewDisplayManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/Tweener.h"
#include "shop/AbstractOffersBase.h"
#include "shop/OfferSaveData.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Shop {

std::vector<std::string> ChoiceOfferView::PanelPrices(const Data::ChoiceOfferData& offer,
                                                      const IOfferPurchases& purchases, int panels) {
    if (static_cast<int>(offer.Entries.size()) != panels) {
        Engine::Log::Error("Offer choices (" + std::to_string(offer.Entries.size()) +
                           ") does not match supported panels (" + std::to_string(panels) + ").");
        return {};
    }
    std::vector<std::string> out;
    for (const auto& entry : offer.Entries) out.push_back(PriceText(entry, purchases));
    return out;
}

void ChoiceOfferView::SetData(const std::any& data) {
    const auto* viewData = std::any_cast<ChoiceOfferViewData>(&data);
    if (!viewData || !viewData->OfferData) {
        Engine::Log::Error("ChoiceOfferView was given no ChoiceOfferViewData");
        return;
    }
    // Kept before the panel check below, so an offer with the wrong number of entries still sets
    // the title and drives EndTime.
    currentOffer_ = viewData->OfferData;
    SetTitle(currentOffer_->Title);
    const auto prices = PanelPrices(*currentOffer_, *purchases_);
    if (prices.empty()) return;
    for (int i = 0; i < PanelCount; ++i) {
        const auto* entry = &currentOffer_->Entries[static_cast<std::size_t>(i)];
        // The callback holds the entry's address, not the panel index, and looks up the bus only
        // when it is pressed.
        SetPanel(i, entry, prices[static_cast<std::size_t>(i)], false, [this, entry] {
            if (auto* signals = Signals()) signals->Fire(BuyOfferSignal{entry});
        });
    }
}

// The end is the recorded shown time plus the duration: shown at 10:00 with 2 hours gives 7200 s,
// so 12:00.
std::optional<Engine::UtcTime> ChoiceOfferView::EndTime() const {
    if (!currentOffer_ || !offers_) return std::nullopt;
    const auto& shown = offers_->Data().ShownOfferIds;
    auto it = shown.find(currentOffer_->PackId);
    if (it == shown.end()) return std::nullopt;
    return Engine::UtcTime(it->second) +
           std::chrono::duration_cast<Engine::UtcTime::duration>(
               std::chrono::duration<double>(static_cast<double>(currentOffer_->DurationInHours) * 3600.0));
}

PF_SIGNAL_VIEW(ChoiceOfferView, "ChoiceOfferView");

}  // namespace Pebblefen::Shop
