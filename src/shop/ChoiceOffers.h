/*
 * Binds the generic offer base to the choice offer type. Either constructor supplies a catalog,
 * and the protected overrides supply the popup's side: showing, closing and naming it.
 */
#pragma once
// The choice offers: one offer holds several alternative packs and the player takes one of them.
// Two slots (keys 1000 and 1001, tabs "ChoiceOffer_1" and "ChoiceOffer_2"); the popup is
// ChoiceOfferView.
#include <memory>
#include <vector>

#include "platform/di/Deps.h"
#include "shop/AbstractOffersBase.h"

namespace Pebblefen::Data {
// A declaration is enough here because the class holds the loader only through a shared_ptr.
class DataLoader;
}

namespace Pebblefen::Shop {

class ChoiceOffers final : public AbstractOffersBase<Data::ChoiceOfferData> {
public:
    // Stays clear of 0, 1 and 2, the slot keys DynamicPackController uses with the same
    // OfferSaveData type.
    static constexpr int FirstSlotKey = 1000;
    static constexpr const char* SlotPrefix = "ChoiceOffer";

    using Deps = Di::Deps<Data::DataLoader, Di::SignalBus, Framework::Core::IntervalTimers,
                          Framework::Core::IApplicationLifecycle, IOfferPurchases, Framework::Core::ITimeProvider,
                          Framework::Ui::ITabManager, OfferRequirements, Framework::Data::ISaveManager<OfferSaveData>,
                          Di::Optional<Core::ISendAnalyticsCommand>, Di::Optional<OfferPopupGate>>;
    // The parameters follow Deps type by type and in the same order, so a new dependency has to be
    // added to both.
    ChoiceOffers(std::shared_ptr<Data::DataLoader> loader, std::shared_ptr<Di::SignalBus> signals,
                 std::shared_ptr<Framework::Core::IntervalTimers> timers,
                 std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle,
                 std::shared_ptr<IOfferPurchases> purchases, std::shared_ptr<Framework::Core::ITimeProvider> time,
                 std::shared_ptr<Framework::Ui::ITabManager> tabs, std::shared_ptr<OfferRequirements> requirements,
                 std::shared_ptr<Framework::Data::ISaveManager<OfferSaveData>> offers,
                 Di::Optional<Core::ISendAnalyticsCommand> analytics = {}, Di::Optional<OfferPopupGate> popupGate = {});
    // Over a catalog of the caller's (tests).
    ChoiceOffers(const std::vector<Data::ChoiceOfferData>* catalog, OfferFamilyServices services);

protected:
    void ShowOfferView(const std::string& packId, bool refreshOnly) override;
    void CloseOfferView() override;
    std::string PopupName() const override;

private:
    // Null when the object is built over a caller's catalog; that vector is passed by address, so
    // the caller has to keep it alive.
    std::shared_ptr<Data::DataLoader> loader_;
};

}  // namespace Pebblefen::Shop
