#pragma once
// What one shop screen shows, rebuilt each time a shop is displayed or refreshed: the tile
// categories (the free producer picks, the daily stock, the flash sale), the currency packs and the
// store offers. The records own no game state; the shop controller fills them from the saved
// stock and the shop's definition, and sends a single changed category with UpdateCategorySignal.
//
//   ShopData data = controller.BuildShopData(Data::BuildingId::GeneralShop);
//   for (const ShopCategoryItem& c : data.ShopCategoryItems) for (const ShopItem& i : c.ShopItems) ...
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/BuildingId.h"
#include "data/RewardData.h"
#include "data/ShopConfigData.h"
#include "data/TileType.h"
#include "framework/data/ISaveData.h"

namespace Pebblefen::Data {
struct IPackData;
}

namespace Pebblefen::Shop {

class OfferSaveData;

using ShopTime = Framework::Data::SaveTime;
using ShopSpan = std::chrono::milliseconds;

// A store offer shown in the shop's offer strip. Offers are one and the same when their ids are.
struct ShopOffer {
    std::string Id;  // the offer's PackId
    ShopTime StartDate = ShopTime::min();
    const Data::IPackData* PackData = nullptr;  // a record of the loaded catalogs

    bool operator==(const ShopOffer& other) const { return Id == other.Id; }
};

struct ShopOfferHash {
    std::size_t operator()(const ShopOffer& offer) const { return std::hash<std::string>{}(offer.Id); }
};

// One tile for sale.
struct ShopItem {
    Data::RewardData ItemData;
    int QtyRemaining = 0;
    std::string Currency;  // "Coins", "Gems" or "Ad"
    int Cost = 0;
    Data::BuildingId ShopId = Data::BuildingId::GeneralShop;
    std::string ShopCategory;  // the category key the purchase names
    Data::TileType Type = Data::TileType::None;
    int Level = 0;
    bool DoesPriceIncrease = false;
};

// One tile category: the producer's free picks, a daily category or the flash sale.
struct ShopCategoryItem {
    static constexpr const char* FlashSaleId = "FLASH_SALE";

    std::string Id;  // the category's name tag, or FlashSaleId
    Data::BuildingId ShopId = Data::BuildingId::GeneralShop;
    bool HasExpiry = false;
    std::string Title;  // localised
    ShopTime LastRefresh = ShopTime::min();
    ShopSpan ExpiryInterval{0};
    bool HasChoiceCount = false;
    std::string ChoicesRemaining;
    bool AllowGemRefreshRush = false;
    bool AllowAdRefreshRush = false;
    int GemRefreshCost = 0;
    std::vector<ShopItem> ShopItems;
    bool IsDirty = false;  // the items were restocked while this record was built

    // What the category's timer shows at `now`: the interval less the time since the refresh.
    // Never refreshed counts as long over (zero left).
    ShopSpan TimeRemaining(ShopTime now) const {
        if (LastRefresh == ShopTime::min()) return ShopSpan::zero();
        return ExpiryInterval - std::chrono::duration_cast<ShopSpan>(now - LastRefresh);
    }
};

// One currency pack: a store product or a pack sold for gems or coins.
struct ShopPack {
    std::string ProductId;
    std::string ItemIcon;  // sprite name
    float Price = 0;
    std::string PriceLabel;
    std::string PriceCurrency;  // "Gems" or "Coins"
    int Quantity = 0;
    Data::ShopPackDefinition::PackCurrency Currency = Data::ShopPackDefinition::PackCurrency::Gems;
    Data::BuildingId ShopId = Data::BuildingId::GeneralShop;
    std::string ShopCategory;
    bool IsIAP = false;  // bought through the store rather than with gems or coins
};

struct ShopPackCategoryItem {
    std::string Title;  // the pack category's name tag
    std::string Style;
    std::vector<ShopPack> ShopItems;
};

// A store product as the shop shows it: the part of the store's catalog entry a card needs.
struct ShopCatalogProduct {
    std::string Name;       // the game's name of the product
    std::string ProductId;  // the store's product id
    std::string Icon;
    double PriceValue = 0;
    std::string Price;  // the store's localised price text
};

// One offer card, built by the shop screen from a ShopOffer and the store's product.
struct ShopOfferItem {
    const Data::IPackData* PackData = nullptr;
    std::optional<ShopCatalogProduct> CatalogItem;
    std::vector<Data::RewardData> OfferItems;
    std::string Price;          // the price before the discount
    std::string DiscountPrice;  // the store's price
    std::string RefreshText;
    bool IsDiscounted = false;
    std::string BackgroundSprite;
    std::string ImageSprite;
    bool HasLimit = false;
    std::string LimitText;
    std::string DebugText;  // always empty
};

// One displayed shop.
struct ShopData {
    std::string Title;
    int Level = 0;
    bool IsEnabled = true;
    bool IsSaleFocused = false;  // open the screen at the sale items
    std::vector<ShopCategoryItem> ShopCategoryItems;
    std::vector<ShopPackCategoryItem> ShopPackCategoryItems;
    std::vector<ShopOffer> Offers;
    const Shop::OfferSaveData* OfferSaveData = nullptr;  // the live saved offer record (purchase counts)

    const ShopCategoryItem* FindCategory(const std::string& id) const {
        for (const auto& c : ShopCategoryItems)
            if (c.Id == id) return &c;
        return nullptr;
    }
};

// A category was rebuilt: after a level-up, a recharge of the producer or a purchase from it.
struct UpdateCategorySignal {
    ShopCategoryItem Item;
};

}  // namespace Pebblefen::Shop
