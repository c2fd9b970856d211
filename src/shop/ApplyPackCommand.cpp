/*
 * Applies a pack by firing ApplyPackSignal on the bus and then having the storefront update its
 * catalog; the grant itself is left to the signal's subscribers.
 */
#include "shop/ApplyPackCommand.h"

#include "data/offers/OfferData.h"
#include "platform/di/SignalBus.h"
#include "shop/IOfferPurchases.h"
#include "shop/IStorefrontProvider.h"
#include "shop/PackSignals.h"

namespace Pebblefen::Shop {

ApplyPackCommand::ApplyPackCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<IOfferPurchases> purchases,
                                   std::shared_ptr<IStorefrontProvider> storefront)
    : signals_(std::move(signals)), purchases_(std::move(purchases)), storefront_(std::move(storefront)) {}

bool ApplyPackCommand::Invoke(const Data::IPackData& packData, bool allowDuplicates) {
    // Only store-sold packs can be refused here, so a gem or free pack goes through even with
    // allowDuplicates false.
    if (!allowDuplicates && packData.IsSoldInStore() && purchases_->HasPurchasedItem(packData.CatalogId)) return false;
    signals_->Fire(ApplyPackSignal{&packData, "None"});
    storefront_->UpdateCatalog();
    return true;
}

}  // namespace Pebblefen::Shop
