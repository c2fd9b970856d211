#pragma once
// Which items the general shop sells and at what price, as the merge-chain window asks: an item
// level is sold when a category of the general shop lists it with a quantity above 0; its cost
// and currency are the listing's. (The shop's own stock and price rises are the shop's; until it
// exists the listing of the shop configuration stands for them.)
#include <memory>
#include <optional>
#include <string>

#include "data/TileType.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Data {
class IDataLoader;
}  // namespace Pebblefen::Data

namespace Pebblefen::Producers {

class GeneralShopAvailability final {
public:
    struct ItemState {
        int Cost = 0;
        std::string Currency;  // "Coins", "Gems", "Ad"
        int Quantity = 0;
        std::string Category;  // the listing category's name tag
    };

    static constexpr int ShopId = 10;  // the general shop's BuildingId

    using Deps = Di::Deps<Data::IDataLoader>;
    explicit GeneralShopAvailability(std::shared_ptr<Data::IDataLoader> dataLoader)
        : dataLoader_(std::move(dataLoader)) {}

    bool IsAvailable(Data::TileType type, int level) const;
    // The listing of the item level, or none.
    std::optional<ItemState> GetItemState(Data::TileType type, int level) const;

private:
    std::shared_ptr<Data::IDataLoader> dataLoader_;
};

}  // namespace Pebblefen::Producers
