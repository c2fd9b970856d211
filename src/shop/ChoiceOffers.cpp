/*
 * Plugs the choice offers into the shared offer base: the constructors hand it a catalog, and the
 * overrides turn its requests into view signals on the bus. Showing, closing and naming all go
 * through the ChoiceOfferView type, so the three refer to the same popup.
 */
#include "shop/ChoiceOffers.h"

#include "data/DataLoader.h"
#include "shop/ChoiceOfferView.h"
#include "ui/SignalView.h"

namespace Pebblefen::Shop {

ChoiceOffers::ChoiceOffers(std::shared_ptr<Data::DataLoader> loader, std::shared_ptr<Di::SignalBus> signals,
                           std::shared_ptr<Framework::Core::IntervalTimers> timers,
                           std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle,
                           std::shared_ptr<IOfferPurchases> purchases,
                           std::shared_ptr<Framework::Core::ITimeProvider> time,
                           std::shared_ptr<Framework::Ui::ITabManager> tabs,
                           std::shared_ptr<OfferRequirements> requirements,
                           std::shared_ptr<Framework::Data::ISaveManager<OfferSaveData>> offers,
                           Di::Optional<Core::ISendAnalyticsCommand> analytics, Di::Optional<OfferPopupGate> popupGate)
    : AbstractOffersBase({std::move(signals), std::move(timers), std::move(lifecycle), std::move(purchases),
                          std::move(time), std::move(tabs), std::move(requirements), std::move(offers),
                          analytics.Shared(), popupGate.Shared()}),
      loader_(std::move(loader)) {
    // Runs in the body because the base is built before loader_. It must read the member, since
    // the parameter has already been moved from.
    Inject(&loader_->ChoiceOfferCatalog().Offers, SlotPrefix, FirstSlotKey);
}

ChoiceOffers::ChoiceOffers(const std::vector<Data::ChoiceOfferData>* catalog, OfferFamilyServices services)
    : AbstractOffersBase(std::move(services)) {
    // No loader is involved here, so loader_ stays null.
    Inject(catalog, SlotPrefix, FirstSlotKey);
}

// An id for which RunningOffer finds nothing fires no signal. Otherwise one signal serves both
// cases: refreshOnly true asks for new data only, false asks for the popup to be shown.
void ChoiceOffers::ShowOfferView(const std::string& packId, bool refreshOnly) {
    const auto* offer = RunningOffer(packId);
    if (!offer) return;
    // Only the offer's address travels in the signal; SetData unpacks it by this exact type.
    s_.signals->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<ChoiceOfferView>(),
                                                    .Data = ChoiceOfferView::ChoiceOfferViewData{offer},
                                                    .RefreshDataOnly = refreshOnly,
                                                    .Priority = ShowPriority()});
}

std::string ChoiceOffers::PopupName() const { return Ui::ViewType::Of<ChoiceOfferView>().Name(); }

void ChoiceOffers::CloseOfferView() {
    s_.signals->Fire(Ui::SignalView::CloseViewSignal{Ui::ViewType::Of<ChoiceOfferView>(), {}});
}

}  // namespace Pebblefen::Shop
