/*
 * Matches part ids to cosmetic categories and reads the avatar's customization record. Matching
 * cuts ids only at underscores, so a prefix does not claim a longer word that merely starts alike.
 * Each Read overload fills one record type, and the one for the whole record also compares palette
 * names across its tables.
 */
#include "data/AvatarCustomizationData.h"

#include "data/DefinitionReaders.h"

namespace Pebblefen::Data {

bool AvatarCustomizationData::MatchesPrefix(std::string_view partId, std::string_view prefix) {
    if (partId.size() < prefix.size() || partId.substr(0, prefix.size()) != prefix) return false;
    // The size test comes first so that the character after the prefix is read only if there is
    // one. With prefix hair, hair_12 has '_' at index 4 and matches; hairband_1 has 'b' there and
    // does not.
    return partId.size() == prefix.size() || partId[prefix.size()] == '_';
}

std::optional<std::pair<std::string, const CosmeticCategory*>> AvatarCustomizationData::FindCategoryByValue(
    std::string_view value) const {
    std::string_view candidate = value;
    for (;;) {
        // Every category is tried before the candidate is cut, so the longest matching prefix
        // wins. The pointer returned leads into Cosmetics and holds only while that map is
        // unchanged.
        for (const auto& [name, category] : Cosmetics)
            if (category.Prefix == candidate) return std::make_pair(name, &category);
        std::size_t cut = candidate.rfind('_');
        if (cut == std::string_view::npos) return std::nullopt;
        candidate = candidate.substr(0, cut);
    }
}

void Read(RecordReader& r, CosmeticItem& out) {
    r.Field("PreviewIcon", out.PreviewIcon);
    r.Field("TintPalette", out.TintPalette);
    r.Field("IgnoreHair", out.IgnoreHair);
    r.Field("Disabled", out.Disabled);
    r.Field("Excludes", out.Excludes);
}

void Read(RecordReader& r, CosmeticCategory& out) {
    r.Field("Name", out.Name);
    r.Required("Prefix", out.Prefix);
    r.Field("AllowNone", out.AllowNone);
    r.Field("NoneProbability", out.NoneProbability);
    r.Field("TintPalette", out.TintPalette);
    r.Field("SecondaryPrefixes", out.SecondaryPrefixes);
    r.Field("Filters", out.Filters);
    r.Field("IsSkin", out.IsSkin);
    r.Field("Items", out.Items);
    r.Field("TintMask", out.TintMask);
    r.Field("Disabled", out.Disabled);
    r.Field("Excludes", out.Excludes);
    r.Field("CategoryTint", out.CategoryTint);
    r.Field("IconScale", out.IconScale);
    if (out.NoneProbability < 0 || out.NoneProbability > 1)
        r.Fail("NoneProbability", "a probability lies between 0 and 1");
}

void Read(RecordReader& r, VariantDefinition& out) {
    r.Required("Target", out.Target);
    r.Field("Colors", out.Colors);
}

void Read(RecordReader& r, PaletteVariantDefinition& out) {
    r.Required("Target", out.Target);
    r.Field("Category", out.Category);
    r.Field("Colors", out.Colors);
}

void Read(RecordReader& r, AvatarCustomizationData& out) {
    r.Field("Enabled", out.Enabled);
    r.Field("Entitlements", out.Entitlements);
    r.Field("Palettes", out.Palettes);
    r.Field("Cosmetics", out.Cosmetics);
    r.Field("ItemVariants", out.ItemVariants);
    r.Field("PaletteVariants", out.PaletteVariants);
    // A category's palette must be one of the palettes.
    const Engine::Value* cosmetics = r.Node().Find("Cosmetics");
    // Runs after all fields are read, so Palettes may be written after Cosmetics. An empty
    // TintPalette means no palette was named and passes.
    for (const auto& [name, category] : out.Cosmetics) {
        if (category.TintPalette.empty() || out.Palettes.Contains(category.TintPalette)) continue;
        cosmetics->Fail(name, "palette '" + category.TintPalette + "' is not one of the Palettes");
    }
}

}  // namespace Pebblefen::Data
