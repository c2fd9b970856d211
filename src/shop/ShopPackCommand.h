#pragma once
// The gem shop's packs: which pack category a store product belongs to. Purchase granting uses it
// when a ledger row's identifier does not name its shop pack, comparing the answer with the gem
// shop's pack category titles.
#include <optional>
#include <string>

#include "data/BuildingId.h"

namespace Pebblefen::Shop {

// A currency pack tapped in a shop's pack category.
struct ShopPackPurchaseSignal {
    std::string ProductId;  // the pack's key in its category
    Data::BuildingId ShopId = Data::BuildingId::GemShop;
    std::string ShopCategory;  // the pack category's title
};

class ShopPackCommand {
public:
    // Gem packs (100 to 109) "Gems", coin packs (200 to 209) "Coins", any other none.
    static std::optional<std::string> GetCategoryForId(int id);
};

}  // namespace Pebblefen::Shop
