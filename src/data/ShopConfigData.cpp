/*
 * Reads the shop configuration and the catalog of currency packs, and answers which producer
 * applies at a shop level. Reading descends from the shops to their categories, producer and
 * packs, each level handing its nested records to the reader below it. Item types and pack names
 * point into other data, so they are checked after loading. The catalog matters to the shops in
 * that way: a pack sold for in-game currency must have an entry there under the same name.
 */
#include "data/ShopConfigData.h"

#include <algorithm>

#include "data/DataLoader.h"
#include "data/DefinitionReaders.h"
#include "data/EnumText.h"

namespace Pebblefen::Data {
namespace {
using PC = ShopPackDefinition::PackCurrency;
constexpr EnumName<PC> kPackCurrencies[] = {{PC::Gems, "Gems"}, {PC::Coins, "Coins"}};
}  // namespace

std::string ToString(ShopPackDefinition::PackCurrency currency) { return EnumToText<PC>(kPackCurrencies, currency); }
bool TryParse(std::string_view text, ShopPackDefinition::PackCurrency& out) {
    return EnumFromText<PC>(kPackCurrencies, text, out);
}

// upper_bound finds the first key above the level, and the entry before it is in force. With keys
// 1, 5 and 10, level 7 stops at 10 and steps back to 5, level 12 steps back from the end to 10,
// and level 0 gives null. The pointer refers into the map and lasts only as long as that entry.
const ProducerData* ShopProducerDefinition::ProducerForLevel(int shopLevel) const {
    auto it = Producer.upper_bound(shopLevel);
    if (it == Producer.begin()) return nullptr;
    return &std::prev(it)->second;
}

// Writes the mutable copy even though the method is const. Once it is filled, a change to
// AssetName does not show until OnValidate clears the copy.
const std::string& CurrencyPackData::CachedName() const {
    if (cachedName_.empty()) cachedName_ = AssetName;
    return cachedName_;
}

// Scans in catalog order, so the first of two packs with the same name wins. The result points
// into Packs and is invalidated if that vector reallocates.
const CurrencyPackData* CurrencyPackCatalog::Find(const std::string& name) const {
    auto it =
        std::find_if(Packs.begin(), Packs.end(), [&](const CurrencyPackData& p) { return p.CachedName() == name; });
    return it == Packs.end() ? nullptr : &*it;
}

void Read(RecordReader& r, ShopItemDefinition& out) {
    r.Field("Currency", out.Currency);
    r.Field("Price", out.Price);
    r.Field("Qty", out.Qty);
    r.Field("Type", out.Type);
    r.Field("Level", out.Level);
    r.Field("DoesPriceIncrease", out.DoesPriceIncrease);
    CurrencyType currency{};
    // The parsed value is thrown away: Currency stays text because "Ad" is allowed and is not a
    // currency, and parsing only proves that any other text is a known name.
    if (!out.IsAdItem() && !TryParse(out.Currency, currency))
        r.Fail("Currency", "expected a CurrencyType name or \"Ad\", found '" + out.Currency + "'");
    // A price of 0 is accepted.
    if (out.Price < 0) r.Fail("Price", "a price cannot be negative");
    TileType type = out.Type;
    int level = out.Level;
    r.Check("Type", [type, level](const DataLoader& d) { return CheckItemLevel(d, type, level); });
}

void Read(RecordReader& r, ShopCategoryDefinition& out) {
    r.Field("NameTag", out.NameTag);
    r.Field("Items", out.Items);
}

void Read(RecordReader& r, ShopProducerDefinition& out) {
    r.Field("NameTag", out.NameTag);
    // Read in file order first and then moved into the sorted map that ProducerForLevel searches,
    // so a file may list levels as 10, 1, 5.
    OrderedMap<int, ProducerData> byLevel;
    r.Field("Producer", byLevel);
    for (auto& [level, producer] : byLevel) out.Producer.emplace(level, std::move(producer));
}

void Read(RecordReader& r, ShopPackDefinition& out) {
    r.Field("IsIAP", out.IsIAP);
    r.Field("Qty", out.Qty);
    r.Field("Currency", out.Currency);
    r.Field("Price", out.Price);
    r.Field("PriceCurrency", out.PriceCurrency);
}

void Read(RecordReader& r, ShopPackCategoryDefinition& out) {
    r.Field("Style", out.Style);
    r.Field("NameTag", out.NameTag);
    r.Field("Items", out.Items);
    // A pack sold for in-game currency names the currency pack asset whose icon it shows.
    const Engine::Value* items = r.Node().Find("Items");
    // The key of each entry is the name to look up, so the check needs the map entry and cannot be
    // made in the pack's own reader.
    for (const auto& [key, pack] : out.Items) {
        if (pack.IsIAP) continue;
        const Engine::Value* node = items ? items->Find(key) : nullptr;
        // Deferred through the context to attach the pack's own position to the message; the
        // category's position stands in when the entry has no node.
        r.Context().Defer(node ? node->Mark() : r.Node().Mark(), key,
                          [packName = key](const DataLoader& d) -> std::string {
                              if (d.CurrencyPackCatalog().Find(packName)) return {};
                              return "'" + packName + "' is not a pack of CurrencyPackCatalog";
                          });
    }
}

void Read(RecordReader& r, ShopDefinition& out) {
    r.Field("NameTag", out.NameTag);
    r.Field("IsEnabled", out.IsEnabled);
    r.Field("IncludeFlashSaleItems", out.IncludeFlashSaleItems);
    r.Field("FlashSaleRefreshInHours", out.FlashSaleRefreshInHours);
    r.Field("AllowFlashSaleRushRefresh", out.AllowFlashSaleRushRefresh);
    r.Field("FlashSaleRushRefreshGemCost", out.FlashSaleRushRefreshGemCost);
    r.Field("FlashSaleDefaultTileSets", out.FlashSaleDefaultTileSets);
    r.Field("ProducerCategory", out.ProducerCategory);
    r.Field("Categories", out.Categories);
    r.Field("PackCategories", out.PackCategories);
    // Each tile set is a whole chain, so it gets its own check and no level.
    for (TileType type : out.FlashSaleDefaultTileSets)
        r.Check("FlashSaleDefaultTileSets", [type](const DataLoader& d) { return CheckChain(d, type); });
}

void Read(RecordReader& r, ShopConfigData& out) { r.Required("Shops", out.Shops); }

void Read(RecordReader& r, CurrencyPackData& out) {
    // The file's "CachedName" goes into AssetName; the kept copy is filled from it on the first
    // call of CachedName.
    r.Required("CachedName", out.AssetName);
    r.Field("Icon", out.Icon);
}

void Read(RecordReader& r, CurrencyPackCatalog& out) { r.Field("Packs", out.Packs); }

}  // namespace Pebblefen::Data
