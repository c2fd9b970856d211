/*
 * Checks whether a shop is open through a weak pointer to the registered shops, and turns a
 * request to open one into a signal.
 */
#include "shop/ShopGateway.h"

#include "data/BuildingId.h"
#include "platform/di/SignalBus.h"
#include "shop/DisplayShopCommand.h"

namespace Pebblefen::Shop {

bool ShopGateway::IsOpen(int shopId) const {
    // The lock keeps the shops alive for the whole call; an expired or empty registration counts
    // as closed.
    const auto shops = shops_.lock();
    return shops && shops->IsOpen(shopId);
}

void ShopGateway::OpenShop(int shopId, const std::string& reason, bool saleFocused) {
    if (!IsOpen(shopId)) return;
    signals_->Fire(DisplayShopCommand::Signal{static_cast<Data::BuildingId>(shopId), reason, saleFocused, false});
}

}  // namespace Pebblefen::Shop
