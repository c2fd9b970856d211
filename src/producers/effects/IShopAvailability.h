#pragma once
// What the item windows and the task cards ask of the shops: whether an item level can be bought
// now, and the stock entry behind it (price, currency, quantity left). The shops implement it
// over their saved stock; until they are bound nothing can be bought.
#include <optional>
#include <string>

#include "data/TileType.h"

namespace Pebblefen::Producers {

class IShopAvailability {
public:
    struct ItemState {
        int Cost = 0;
        std::string Currency;  // "Coins", "Gems", "Ad"
        int Quantity = 0;
        std::string Category;  // the stock's category key
    };

    virtual ~IShopAvailability() = default;
    // In stock (quantity above 0) in the queried category, and the shop hint has been shown.
    virtual bool IsAvailable(Data::TileType type, int level) const = 0;
    // The stock entry of the item level in the queried category, whatever its quantity; none
    // when the shop has no such entry.
    virtual std::optional<ItemState> GetItemState(Data::TileType type, int level) const = 0;
};

}  // namespace Pebblefen::Producers
