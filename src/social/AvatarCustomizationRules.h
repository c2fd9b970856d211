#pragma once
// What the avatar editor may list and what it marks as new, worked out from the cosmetic
// definitions and the player's two records of cosmetics: when each was won
// (`UnlockedCustomizations`) and when the player last looked at it in the editor
// (`ViewedCustomizations`). A key of either record is an entitlement prefix, an item variant id
// or a palette variant id.
//
//   - A part is gated by the first entitlement prefix that matches it (hat_front_beanie gates
//     hat_front_beanie and hat_front_beanie_x, never hat_front_beanies); an ungated part is free,
//     always listed and never new.
//   - A gated part is owned when its prefix was won, or a variant whose target is the prefix was.
//   - An owned part never looked at carries the item badge; one looked at before something of it
//     was won (the prefix again, or a colour variant) carries the new-colours badge.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/AvatarCustomizationData.h"
#include "framework/data/ISaveData.h"

namespace Pebblefen::Social {

class AvatarCustomizationRules final {
public:
    using Times = std::map<std::string, Framework::Data::SaveTime>;
    using Selections = std::map<std::string, std::string>;

    // One swatch of the palette as the editor lays it out.
    struct Swatch {
        std::string Color;
        bool IsNew = false;
        bool IsLocked = false;
        bool operator==(const Swatch&) const = default;
    };

    AvatarCustomizationRules(const Data::AvatarCustomizationData& definitions, const Times& unlocked,
                             const Times& viewed)
        : definitions_(definitions), unlocked_(unlocked), viewed_(viewed) {}

    std::optional<std::string> GetEntitlementPrefix(const std::string& partId) const;
    bool IsEntitled(const std::string& partId) const;
    bool IsNewItem(const std::string& partId) const;
    bool IsNewPaletteItem(const std::string& partId) const;

    // A part of a filtered category fits when it contains the current part of one of the filter
    // categories (a filter category with no part counts as the empty text, which every id
    // contains) or ends with "_all".
    static bool PassesFilters(const Data::CosmeticCategory& category, const std::string& partId,
                              const Selections& currentParts);
    // The catalogue's parts without their tint masks and hat forms.
    static std::vector<std::string> WithoutVariants(const std::vector<std::string>& parts);
    // The parts the editor lists for a category: those that fit the filters and are owned, in
    // catalogue order (variants already taken out).
    std::vector<std::string> ListedParts(const Data::CosmeticCategory* category, const std::vector<std::string>& parts,
                                         const Selections& currentParts) const;

    // The palette: the options that are not new, then the new ones (each group in its order),
    // then the locked colours.
    static std::vector<Swatch> OrderPalette(const std::vector<std::string>& options,
                                            const std::vector<std::string>& newColors,
                                            const std::vector<std::string>& locked);

    // The keys that looking at `partId` of `category` marks as seen: its prefix and the owned item
    // variants targeting it, and, when palette variants were new, the category's owned palette
    // variants. A choice (`requirePrefix`) marks nothing for a part without a prefix; the list
    // opening on its current part still marks the palette variants.
    std::vector<std::string> KeysSeenBy(const std::string& category, const std::string& partId, bool requirePrefix,
                                        bool paletteVariantsNew) const;

private:
    const Data::AvatarCustomizationData& definitions_;
    const Times& unlocked_;
    const Times& viewed_;
};

}  // namespace Pebblefen::Social
