#pragma once
// The shop's own signals on the bus: a tile bought from a shop (its views and the merge-chain view
// fire it once the price is taken; the shop controller stocks down and grants), an early refresh
// paid for, and a category restocked or re-read (the task-card strip re-checks its cards).
//
//   signals.Fire(ShopPurchaseSignal{shopId, "Flash Sale", "Gems", {TileType::Wood, 2}, 1, position});
#include <functional>
#include <string>

#include "data/BuildingId.h"
#include "data/DataTypes.h"
#include "data/records/GeneralStoreState.h"

namespace Pebblefen::Shop {

using ShopItemId = Data::ShopItemId;

// One tile bought; the price has been taken already.
struct ShopPurchaseSignal {
    Data::BuildingId ShopId = Data::BuildingId::GeneralShop;
    std::string CategoryName;  // the category key (a daily category's title, "Flash Sale", or the producer's title)
    std::string Currency;      // "Coins", "Gems" or "Ad"
    ShopItemId ItemId;
    int Qty = 1;
    Data::Float3 ItemPosition;  // world position of the tapped item, where the bought tile flies from
    bool DoesPriceIncrease = false;
    std::function<void(int)> UpdateQty;   // the items left, once stocked down
    std::function<void(int)> UpdateCost;  // the raised price
};

// An early refresh the player paid for (gems, or a watched ad) or asks for (the producer's rush).
struct ShopRushRefreshSignal {
    Data::BuildingId ShopId = Data::BuildingId::GeneralShop;
    std::string CategoryName;  // the category title as shown
    bool IsAdWatched = false;
};

// A category's stock was built (restocked or not); the task cards re-check what can be bought.
struct ShopCategoryRefreshSignal {
    Data::BuildingId ShopId = Data::BuildingId::GeneralShop;
    std::string CategoryName;
};

}  // namespace Pebblefen::Shop
