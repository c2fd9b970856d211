#pragma once
// Cosmetic entitlements with their rarity and prices, and the sprite mappings of items and
// avatar layers.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/CurrencyType.h"
#include "data/DataTypes.h"
#include "data/OrderedMap.h"

namespace Pebblefen::Data {

enum class CosmeticRarity : std::int32_t { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4 };

std::string ToString(CosmeticRarity rarity);
bool TryParse(std::string_view text, CosmeticRarity& out);
constexpr const char* EnumTypeName(CosmeticRarity) { return "CosmeticRarity"; }

struct CosmeticEntry {
    std::string EntitlementName;
    CosmeticRarity Rarity = CosmeticRarity::Common;
    bool ThriftShopEnabled = false;
    std::optional<OrderedMap<CurrencyType, int>> Costs;
};

struct PaletteVariantDisplay {
    std::string Category;
    std::string BaseSprite;
    std::string MaskSprite;
};

struct CosmeticsData {
    std::optional<std::vector<CosmeticEntry>> Entries;
    std::vector<PaletteVariantDisplay> PaletteVariantImages;

    const CosmeticEntry* GetEntry(const std::string& entitlementName) const;
    // 0 when the entry, its costs or that currency's price is missing.
    int GetCost(const std::string& entitlementName, CurrencyType currency) const;
    // Thrift-shop entries of those rarities, in list order.
    std::vector<const CosmeticEntry*> GetThriftShopEntries(const std::set<CosmeticRarity>& rarities) const;
};

// Which atlas holds each sprite: an atlas address, optionally ":" and the sprite's name inside
// the atlas.
struct AtlasMappingData {
    OrderedMap<std::string, std::string> AtlasMapping;
    std::optional<std::vector<std::string>> UnatlasedSprites;

    bool HasUnatlasedSprites() const { return UnatlasedSprites && !UnatlasedSprites->empty(); }
};

// The local placement of one avatar layer.
struct TransformData {
    Float3 Position;
    Float4 Rotation;
    Float3 Scale;
};

// The avatar sprites' atlas mapping plus where each layer sits.
struct CustomizationLayerData : AtlasMappingData {
    OrderedMap<std::string, TransformData> TransformMapping;
};

}  // namespace Pebblefen::Data
