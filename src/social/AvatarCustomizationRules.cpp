/*
 * Decides which avatar parts and colors a player may pick, which count as new, and which keys a
 * viewing marks as seen. Most answers start by mapping a part id to its entitlement prefix, then
 * look that prefix up in the unlocked and viewed maps. Variants are separate unlock ids that point
 * at a target part or a palette category. Nothing here changes the maps; KeysSeenBy only returns
 * the keys.
 */
#include "social/AvatarCustomizationRules.h"

#include <algorithm>

namespace Pebblefen::Social {

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test must come first: for a shorter text the unsigned subtraction would wrap and
    // compare would throw.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// The first match in the order of Entitlements wins, which matters when one prefix begins another.
// No match means the part needs no unlocking.
std::optional<std::string> AvatarCustomizationRules::GetEntitlementPrefix(const std::string& partId) const {
    for (const auto& prefix : definitions_.Entitlements)
        if (Data::AvatarCustomizationData::MatchesPrefix(partId, prefix)) return prefix;
    return std::nullopt;
}

bool AvatarCustomizationRules::IsEntitled(const std::string& partId) const {
    const auto prefix = GetEntitlementPrefix(partId);
    if (!prefix) return true;
    if (unlocked_.contains(*prefix)) return true;
    // Owning a variant of the part is enough, even if the part's own prefix was never unlocked.
    for (const auto& [id, variant] : definitions_.ItemVariants)
        if (variant.Target == *prefix && unlocked_.contains(id)) return true;
    return false;
}

// Only the viewed map is consulted, so a part still locked can be new too. Parts without a prefix
// never are.
bool AvatarCustomizationRules::IsNewItem(const std::string& partId) const {
    const auto prefix = GetEntitlementPrefix(partId);
    return prefix && !viewed_.contains(*prefix);
}

// Applies only to parts already viewed, so a part is never both a new item and a new palette item.
// The part or one of its variants must have been unlocked strictly later than the viewing: viewed
// at 10, an unlock at 12 counts and one at 10 does not.
bool AvatarCustomizationRules::IsNewPaletteItem(const std::string& partId) const {
    const auto prefix = GetEntitlementPrefix(partId);
    if (!prefix) return false;
    const auto seen = viewed_.find(*prefix);
    if (seen == viewed_.end()) return false;
    if (const auto won = unlocked_.find(*prefix); won != unlocked_.end() && won->second > seen->second) return true;
    for (const auto& [id, variant] : definitions_.ItemVariants) {
        if (!Data::AvatarCustomizationData::MatchesPrefix(partId, variant.Target)) continue;
        if (const auto won = unlocked_.find(id); won != unlocked_.end() && won->second > seen->second) return true;
    }
    return false;
}

bool AvatarCustomizationRules::PassesFilters(const Data::CosmeticCategory& category, const std::string& partId,
                                             const Selections& currentParts) {
    if (!category.Filters) return true;
    if (EndsWith(partId, "_all")) return true;
    // One matching filter is enough. A filter whose category has no current selection passes at
    // once, while a present but empty filter list lets through only the "_all" parts. With "slim"
    // selected, "shirt_slim_02" passes because the text may stand anywhere in the id.
    return std::any_of(category.Filters->begin(), category.Filters->end(), [&](const std::string& filter) {
        const auto current = currentParts.find(filter);
        return current == currentParts.end() || partId.find(current->second) != std::string::npos;
    });
}

// Drops ids containing either marker anywhere, not just at the end, and keeps the order of the
// rest.
std::vector<std::string> AvatarCustomizationRules::WithoutVariants(const std::vector<std::string>& parts) {
    std::vector<std::string> out;
    for (const auto& part : parts)
        if (part.find("tintmask") == std::string::npos && part.find("_hat") == std::string::npos) out.push_back(part);
    return out;
}

std::vector<std::string> AvatarCustomizationRules::ListedParts(const Data::CosmeticCategory* category,
                                                               const std::vector<std::string>& parts,
                                                               const Selections& currentParts) const {
    // Without a category the filters are skipped, but the entitlement check still applies.
    std::vector<std::string> out;
    for (const auto& part : parts) {
        if (category && !PassesFilters(*category, part, currentParts)) continue;
        if (IsEntitled(part)) out.push_back(part);
    }
    return out;
}

std::vector<AvatarCustomizationRules::Swatch> AvatarCustomizationRules::OrderPalette(
    const std::vector<std::string>& options, const std::vector<std::string>& newColors,
    const std::vector<std::string>& locked) {
    // Three passes keep the given order within each group: options a, b, c with b new and d locked
    // give a, c, b, d. A locked color can carry the new flag as well but stays at the end.
    auto isNew = [&](const std::string& c) {
        return std::find(newColors.begin(), newColors.end(), c) != newColors.end();
    };
    std::vector<Swatch> out;
    for (const auto& c : options)
        if (!isNew(c)) out.push_back({c, false, false});
    for (const auto& c : options)
        if (isNew(c)) out.push_back({c, true, false});
    for (const auto& c : locked) out.push_back({c, isNew(c), true});
    return out;
}

// An empty part id has no prefix, so it yields either nothing or, when no prefix is required, just
// the category's unlocked palette variants. The part's prefix is included even while locked;
// variants only once unlocked.
std::vector<std::string> AvatarCustomizationRules::KeysSeenBy(const std::string& category, const std::string& partId,
                                                              bool requirePrefix, bool paletteVariantsNew) const {
    std::vector<std::string> keys;
    const auto prefix = partId.empty() ? std::nullopt : GetEntitlementPrefix(partId);
    if (!prefix && requirePrefix) return keys;
    if (prefix) {
        keys.push_back(*prefix);
        for (const auto& [id, variant] : definitions_.ItemVariants)
            if (Data::AvatarCustomizationData::MatchesPrefix(partId, variant.Target) && unlocked_.contains(id))
                keys.push_back(id);
    }
    if (paletteVariantsNew)
        for (const auto& [id, variant] : definitions_.PaletteVariants)
            if (variant.Category == category && unlocked_.contains(id)) keys.push_back(id);
    return keys;
}

}  // namespace Pebblefen::Social
