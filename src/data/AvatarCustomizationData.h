#pragma once
// The layered avatar's parts ("AvatarCustomization"): categories, parts in use, parts that need an
// entitlement, colour palettes and colour variants. A part id is a category prefix, "_" and more
// (hair_12 belongs to the prefix hair; hairband_1 does not).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/OrderedMap.h"

namespace Pebblefen::Data {

struct CosmeticItem {
    std::string PreviewIcon;
    std::string TintPalette;  // replaces the category's palette for this part
    bool IgnoreHair = false;  // a hat that leaves the hair in its normal form
    // When present, replace the category's lists for this part.
    std::optional<std::vector<std::string>> Disabled;
    std::optional<std::vector<std::string>> Excludes;
};

struct CosmeticCategory {
    std::string Name;
    std::string Prefix;
    bool AllowNone = false;
    float NoneProbability = 0;
    std::string TintPalette;
    std::optional<std::vector<std::string>> SecondaryPrefixes;
    std::optional<std::vector<std::string>> Filters;
    bool IsSkin = false;  // a colour chosen for one skin category applies to every skin category
    std::optional<OrderedMap<std::string, CosmeticItem>> Items;
    bool TintMask = false;                             // carried
    std::optional<std::vector<std::string>> Disabled;  // categories unusable while a part is worn
    std::optional<std::vector<std::string>> Excludes;  // categories taken off while a part is worn
    std::string CategoryTint;
    float IconScale = 1.0f;
};

struct VariantDefinition {
    std::string Target;  // the part id the variant colours
    std::vector<std::string> Colors;
};

struct PaletteVariantDefinition {
    std::string Target;
    std::string Category;
    std::vector<std::string> Colors;
};

struct AvatarCustomizationData {
    std::vector<std::string> Enabled;
    std::vector<std::string> Entitlements;  // part id prefixes locked until owned
    OrderedMap<std::string, std::vector<std::string>> Palettes;
    OrderedMap<std::string, CosmeticCategory> Cosmetics;
    OrderedMap<std::string, VariantDefinition> ItemVariants;
    OrderedMap<std::string, PaletteVariantDefinition> PaletteVariants;

    // `partId` is `prefix` itself or begins with `prefix` followed by "_".
    static bool MatchesPrefix(std::string_view partId, std::string_view prefix);
    // The category whose Prefix is `value`, else the one of `value` cut at its last "_", and so
    // on; empty when none matches. hat_red_2 finds prefix hat_red, else hat.
    std::optional<std::pair<std::string, const CosmeticCategory*>> FindCategoryByValue(std::string_view value) const;
};

}  // namespace Pebblefen::Data
