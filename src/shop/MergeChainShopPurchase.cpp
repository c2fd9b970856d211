/*
 * Turns one purchase from the merge-chain window into a ShopPurchaseSignal and fires it, keeping
 * no state of its own; the signal's subscribers do the rest.
 */
#include "shop/MergeChainShopPurchase.h"

#include "platform/di/SignalBus.h"
#include "shop/ShopSignals.h"

namespace Pebblefen::Shop {

void MergeChainShopPurchase::BuyItem(const Purchase& purchase) {
    ShopPurchaseSignal signal;
    signal.ShopId = Data::BuildingId::GeneralShop;
    signal.CategoryName = purchase.Category;
    signal.Currency = purchase.Currency;
    signal.ItemId = {purchase.Type, purchase.Level};
    // One call stands for one item, so three items take three calls.
    signal.Qty = 1;
    signal.ItemPosition = {purchase.X, purchase.Y, 0};
    signal.UpdateQty = purchase.UpdateQty;
    signal.UpdateCost = purchase.UpdateCost;
    signals_->Fire(signal);
}

}  // namespace Pebblefen::Shop
