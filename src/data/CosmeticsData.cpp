/*
 * Looks up cosmetics and prices in the entry list and fills the cosmetic and sprite-mapping
 * structs from definition records. The lookups are linear scans of Entries, and GetCost goes
 * through GetEntry. Pointers they return point into that vector, so they stop being valid once it
 * is changed or destroyed.
 */
#include "data/CosmeticsData.h"

#include "data/DefinitionReaders.h"
#include "data/EnumText.h"

namespace Pebblefen::Data {
namespace {
// Used for both directions of the text conversion, so a new rarity needs its row here.
constexpr EnumName<CosmeticRarity> kRarities[] = {
    {CosmeticRarity::Common, "Common"}, {CosmeticRarity::Uncommon, "Uncommon"},   {CosmeticRarity::Rare, "Rare"},
    {CosmeticRarity::Epic, "Epic"},     {CosmeticRarity::Legendary, "Legendary"},
};
}  // namespace

std::string ToString(CosmeticRarity rarity) { return EnumToText<CosmeticRarity>(kRarities, rarity); }
bool TryParse(std::string_view text, CosmeticRarity& out) { return EnumFromText<CosmeticRarity>(kRarities, text, out); }

const CosmeticEntry* CosmeticsData::GetEntry(const std::string& entitlementName) const {
    // A missing list gives the same null as an unknown name.
    if (!Entries) return nullptr;
    for (const auto& e : *Entries)
        if (e.EntitlementName == entitlementName) return &e;
    return nullptr;
}

// A result of 0 can mean a listed price of 0 as well as a missing one.
int CosmeticsData::GetCost(const std::string& entitlementName, CurrencyType currency) const {
    const CosmeticEntry* entry = GetEntry(entitlementName);
    if (!entry || !entry->Costs) return 0;
    const int* price = entry->Costs->Find(currency);
    return price ? *price : 0;
}

std::vector<const CosmeticEntry*> CosmeticsData::GetThriftShopEntries(const std::set<CosmeticRarity>& rarities) const {
    std::vector<const CosmeticEntry*> out;
    if (!Entries) return out;
    // Binding by reference matters: the address of a copy would dangle after the loop step.
    for (const auto& e : *Entries)
        if (e.ThriftShopEnabled && rarities.count(e.Rarity)) out.push_back(&e);
    return out;
}

void Read(RecordReader& r, CosmeticEntry& out) {
    r.Required("EntitlementName", out.EntitlementName);
    r.Field("Rarity", out.Rarity);
    r.Field("ThriftShopEnabled", out.ThriftShopEnabled);
    r.Field("Costs", out.Costs);
}

void Read(RecordReader& r, PaletteVariantDisplay& out) {
    r.Field("Category", out.Category);
    r.Field("BaseSprite", out.BaseSprite);
    r.Field("MaskSprite", out.MaskSprite);
}

void Read(RecordReader& r, CosmeticsData& out) {
    r.Field("Entries", out.Entries);
    r.Field("PaletteVariantImages", out.PaletteVariantImages);
}

void Read(RecordReader& r, AtlasMappingData& out) {
    r.Field("AtlasMapping", out.AtlasMapping);
    r.Field("UnatlasedSprites", out.UnatlasedSprites);
}

void Read(RecordReader& r, TransformData& out) {
    r.Field("Position", out.Position);
    r.Field("Rotation", out.Rotation);
    r.Field("Scale", out.Scale);
}

void Read(RecordReader& r, CustomizationLayerData& out) {
    // The cast selects the AtlasMappingData overload, which fills the inherited fields. Without it
    // this function would call itself without end.
    Read(r, static_cast<AtlasMappingData&>(out));
    r.Field("TransformMapping", out.TransformMapping);
}

}  // namespace Pebblefen::Data
