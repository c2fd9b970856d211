#pragma once
// What the merge-chain window hands the shops once a row's buy button has taken the price: the
// item bought, the stock category it came from and where it was tapped. The shops stock down and
// grant it, then answer with the items left and the (raised) price.
#include <functional>
#include <string>

#include "data/TileType.h"

namespace Pebblefen::Producers {

class IShopItemPurchase {
public:
    struct Purchase {
        Data::TileType Type = Data::TileType::None;
        int Level = 0;
        std::string Currency;  // "Coins" or "Gems"
        std::string Category;  // the stock's category key
        float X = 0, Y = 0;    // the row's place on the screen, where the bought item flies from
        std::function<void(int)> UpdateQty;
        std::function<void(int)> UpdateCost;
    };
    virtual ~IShopItemPurchase() = default;
    virtual void BuyItem(const Purchase& purchase) = 0;
};

}  // namespace Pebblefen::Producers
