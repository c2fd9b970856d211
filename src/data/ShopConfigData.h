#pragma once
// The per-building shops ("ShopConfig"): what each shop sells at what price, its flash sale, its
// producer by shop level and its packs of gems or coins.
#include <map>
#include <string>
#include <vector>

#include "data/BuildingId.h"
#include "data/OrderedMap.h"
#include "data/ProducerData.h"
#include "data/TileType.h"

namespace Pebblefen::Data {

struct ShopItemDefinition {
    // A CurrencyType member name such as "Coins", or "Ad" for an item that costs a rewarded ad.
    std::string Currency;
    int Price = 0;
    int Qty = 0;  // how many the category offers after each restock
    TileType Type = static_cast<TileType>(0);
    int Level = 0;
    bool DoesPriceIncrease = false;

    bool IsAdItem() const { return Currency == "Ad"; }
};

struct ShopCategoryDefinition {
    std::string NameTag;
    std::vector<ShopItemDefinition> Items;
};

struct ShopProducerDefinition {
    std::string NameTag;
    // Keyed by shop level; the entry with the highest key not above the shop's level is in force.
    std::map<int, ProducerData> Producer;

    // The producer in force at `shopLevel`, or null when every key is above it.
    const ProducerData* ProducerForLevel(int shopLevel) const;
};

struct ShopPackDefinition {
    enum class PackCurrency : std::int32_t { Gems = 0, Coins = 1 };

    // True: a store product (the key is a store product id, the price comes from the store);
    // false: sold for in-game currency (the key names a CurrencyPackData asset).
    bool IsIAP = true;
    int Qty = 0;
    PackCurrency Currency = PackCurrency::Gems;
    int Price = 0;
    PackCurrency PriceCurrency = PackCurrency::Gems;
};

std::string ToString(ShopPackDefinition::PackCurrency currency);
bool TryParse(std::string_view text, ShopPackDefinition::PackCurrency& out);
constexpr const char* EnumTypeName(ShopPackDefinition::PackCurrency) { return "ShopPackDefinition::PackCurrency"; }

struct ShopPackCategoryDefinition {
    std::string Style;
    std::string NameTag;
    OrderedMap<std::string, ShopPackDefinition> Items;  // by product id, in file order
};

struct ShopDefinition {
    std::string NameTag;
    bool IsEnabled = true;
    bool IncludeFlashSaleItems = true;
    int FlashSaleRefreshInHours = 12;
    bool AllowFlashSaleRushRefresh = true;
    int FlashSaleRushRefreshGemCost = 10;
    std::vector<TileType> FlashSaleDefaultTileSets;
    ShopProducerDefinition ProducerCategory;  // used only when its Producer map is not empty
    std::vector<ShopCategoryDefinition> Categories;
    std::vector<ShopPackCategoryDefinition> PackCategories;
};

struct ShopConfigData {
    OrderedMap<BuildingId, ShopDefinition> Shops;

    const ShopDefinition* FindShop(BuildingId id) const { return Shops.Find(id); }
};

// A pack sold for in-game currency; its identity is its asset name.
struct CurrencyPackData {
    std::string Icon;
    std::string AssetName;  // the asset's own name

    // The asset's name, taken on first read and kept. An empty kept name counts as not taken.
    const std::string& CachedName() const;
    // Forgets the kept name (the editor does this when the asset is validated).
    void OnValidate() { cachedName_.clear(); }

private:
    mutable std::string cachedName_;
};

struct CurrencyPackCatalog {
    std::vector<CurrencyPackData> Packs;

    const CurrencyPackData* Find(const std::string& name) const;
};

}  // namespace Pebblefen::Data
