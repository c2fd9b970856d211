#pragma once
// The popup of a choice offer: one panel per alternative pack (its lines and its price, or
// "Free"), the offer's title and the countdown to its end. A panel's buy button fires
// BuyOfferSignal with its entry. An offer with more or fewer entries than the view has panels
// logs an error and configures no panel.
#include <optional>
#include <string>
#include <vector>

#include "data/offers/OfferFamilyData.h"
#include "shop/OfferFamilyView.h"

namespace Pebblefen::Shop {

class ChoiceOfferView : public OfferFamilyView {
public:
    struct ChoiceOfferViewData {
        const Data::ChoiceOfferData* OfferData = nullptr;
    };

    // Each entry's price label, in entry order; empty (with the error logged) when the entries do
    // not match the panels.
    static std::vector<std::string> PanelPrices(const Data::ChoiceOfferData& offer, const IOfferPurchases& purchases,
                                                int panels = PanelCount);
    const Data::ChoiceOfferData* CurrentOffer() const { return currentOffer_; }

protected:
    void SetData(const std::any& data) override;
    std::optional<Engine::UtcTime> EndTime() const override;

private:
    const Data::ChoiceOfferData* currentOffer_ = nullptr;
};

}  // namespace Pebblefen::Shop
