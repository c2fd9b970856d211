/*
 * Answers shop questions by searching the general shop's listing in the loaded configuration on
 * each call, with nothing cached. IsAvailable is GetItemState plus a check of the quantity.
 */
#include "producers/effects/GeneralShopAvailability.h"

#include "data/BuildingId.h"
#include "data/DataLoader.h"
#include "data/ShopConfigData.h"

namespace Pebblefen::Producers {

std::optional<GeneralShopAvailability::ItemState> GeneralShopAvailability::GetItemState(Data::TileType type,
                                                                                        int level) const {
    const Data::ShopDefinition* shop = dataLoader_->ShopConfig().Shops.Find(Data::BuildingId::GeneralShop);
    if (!shop) return std::nullopt;
    // The first match decides: an entry with quantity 0 makes the item unavailable even if a later
    // category lists it with more.
    for (const auto& category : shop->Categories)
        for (const auto& item : category.Items)
            if (item.Type == type && item.Level == level)
                return ItemState{item.Price, item.Currency, item.Qty, category.NameTag};
    return std::nullopt;
}

bool GeneralShopAvailability::IsAvailable(Data::TileType type, int level) const {
    const auto state = GetItemState(type, level);
    return state && state->Quantity > 0;
}

}  // namespace Pebblefen::Producers
