#pragma once
// The popup of a rolling chain: the next packs of the chain from its unlock index (at most
// three), the first unlocked once its unlock has played (its lock shrinks away 1.1 s after the
// popup opens, once per unlock index, remembered in the offer record), the others locked; each with its lines
// and its price or "Free". "Ends In " and the time left head the window. The first pack's buy
// button fires RollingOffers::BuySignal; a locked pack cannot be bought.
#include <optional>
#include <string>
#include <vector>

#include "data/offers/OfferFamilyData.h"
#include "shop/OfferFamilyView.h"

namespace Pebblefen::Shop {

class RollingOffersView : public OfferFamilyView {
public:
    static constexpr const char* EndsInText = "Ends In ";

    struct RollingOfferViewData {
        const Data::RollingOfferData* OfferData = nullptr;
        Engine::UtcTime StartDate{};
    };
    // One shown pack of the chain.
    struct RollingOfferItem {
        const Data::RollingOfferEntryData* Entry = nullptr;
        std::string Price;
        bool IsLocked = true;
        int Index = 0;
    };

    // The packs shown from `unlockIndex`: position 0 locked only while its unlock has not played.
    static std::vector<RollingOfferItem> ShownItems(const Data::RollingOfferData& offer, int unlockIndex,
                                                    bool unlockShown, const IOfferPurchases& purchases);
    const std::vector<RollingOfferItem>& Offers() const { return items_; }
    static constexpr double UnlockDelaySeconds = 0.6, UnlockSeconds = 0.5;

    void Update() override;
    // The layout preview: the title "Stuff" and three sample packs (the first free and open, the
    // others locked). Their buy buttons do nothing, and the offer record is left alone.
    void AddItems();
    static constexpr const char* PreviewTitle = "Stuff";

protected:
    void SetData(const std::any& data) override;
    std::optional<Engine::UtcTime> EndTime() const override;
    std::string TimerText(Framework::Core::TimeSpan left) const override;

private:
    const Data::RollingOfferData* currentOffer_ = nullptr;
    Engine::UtcTime startDate_{};
    std::vector<RollingOfferItem> items_;
    Data::RollingOfferData preview_;  // the packs AddItems shows
    double unlockIn_ = -1;            // seconds until the first pack's lock goes; negative: none pending
};

}  // namespace Pebblefen::Shop
