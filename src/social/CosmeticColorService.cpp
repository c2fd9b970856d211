/*
 * Works out a part's colours by joining the customization definitions with the player's unlock and
 * view times. A query first resolves the part's palette name, then merges the base palette,
 * palette variants and item variants, filtered by ownership where the query depends on it. Locked
 * colours are computed by subtracting the available ones, so those two queries must agree on what
 * ownership means. The "new" queries compare unlock times with the view times that MarkViewed
 * writes, and nothing is cached between calls.
 */
#include "social/CosmeticColorService.h"

#include <algorithm>
#include <chrono>

#include "data/DataLoader.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"

namespace Pebblefen::Social {

namespace {

using Colors = std::vector<std::string>;

// Appends what `list` does not hold yet, keeping the first of each.
void AppendNew(Colors& list, const Colors& more) {
    // Searching the growing list also drops repeats inside `more`: {a, b} with {b, c, c} becomes
    // {a, b, c}.
    for (const auto& c : more)
        if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

const Colors* Palette(const Data::AvatarCustomizationData& data, const std::string& name) {
    return name.empty() ? nullptr : data.Palettes.Find(name);
}

}  // namespace

CosmeticColorService::CosmeticColorService(std::shared_ptr<Data::IDataLoader> definitions,
                                           std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                                           std::shared_ptr<Framework::Core::ITimeProvider> time)
    : definitions_(std::move(definitions)), player_(std::move(player)), time_(std::move(time)) {}

const Data::AvatarCustomizationData& CosmeticColorService::Definitions() const {
    return definitions_->AvatarCustomizationData();
}

std::string CosmeticColorService::ResolvePaletteName(const Data::AvatarCustomizationData& data,
                                                     const std::string& partCategory, const std::string& partId) {
    const auto* category = data.Cosmetics.Find(partCategory);
    if (!category) return {};
    // An item that is unknown or has no palette of its own falls through to the category's
    // palette.
    if (!partId.empty() && category->Items)
        if (const auto* item = category->Items->Find(partId); item && !item->TintPalette.empty())
            return item->TintPalette;
    return category->TintPalette;
}

Colors CosmeticColorService::GetPaletteColors(const Data::AvatarCustomizationData& data, const std::string& paletteName,
                                              const Owned* owned) {
    Colors out;
    if (paletteName.empty()) return out;
    if (const auto* base = Palette(data, paletteName)) AppendNew(out, *base);
    // A null `owned` adds no variant here, which leaves the base palette alone;
    // GetAllPaletteColors is the one that ignores ownership.
    for (const auto& [id, variant] : data.PaletteVariants)
        if (variant.Target == paletteName && owned && owned->contains(id)) AppendNew(out, variant.Colors);
    return out;
}

Colors CosmeticColorService::GetAllPaletteColors(const Data::AvatarCustomizationData& data,
                                                 const std::string& paletteName) {
    Colors out;
    if (paletteName.empty()) return out;
    if (const auto* base = Palette(data, paletteName)) AppendNew(out, *base);
    for (const auto& [id, variant] : data.PaletteVariants)
        if (variant.Target == paletteName) AppendNew(out, variant.Colors);
    return out;
}

std::vector<std::string> CosmeticColorService::ItemVariantsOf(const std::string& partId) const {
    std::vector<std::string> out;
    for (const auto& [id, variant] : Definitions().ItemVariants)
        if (Data::AvatarCustomizationData::MatchesPrefix(partId, variant.Target)) out.push_back(id);
    return out;
}

// Owned keys are matched as prefixes of the part id, so one key can cover several parts. Keys that
// are item variant ids are left out, because owning a recolour must not count as owning the base
// item.
bool CosmeticColorService::BaseItemOwned(const std::string& partId, const Owned& owned) const {
    const auto& variants = Definitions().ItemVariants;
    return std::any_of(owned.begin(), owned.end(), [&](const auto& entry) {
        return Data::AvatarCustomizationData::MatchesPrefix(partId, entry.first) && !variants.Contains(entry.first);
    });
}

Colors CosmeticColorService::GetAvailableColors(const std::string& partCategory, const std::string& partId) const {
    // Only the background has colours without a chosen item; its palette then comes from the
    // category.
    if (partId.empty() && partCategory != "background") return {};
    const auto& data = Definitions();
    const std::string palette = ResolvePaletteName(data, partCategory, partId);
    const Owned& owned = player_->Data().UnlockedCustomizations;
    const auto variants = ItemVariantsOf(partId);
    // A part without item variants is offered its palette with no check that the item is owned.
    // Once variants exist, the palette needs the base item: with the base not owned, an owned
    // variant {red} and an unowned one {blue}, the result is just {red}.
    if (variants.empty()) return GetPaletteColors(data, palette, &owned);
    Colors out;
    if (BaseItemOwned(partId, owned)) AppendNew(out, GetPaletteColors(data, palette, &owned));
    for (const auto& id : variants)
        if (owned.contains(id)) AppendNew(out, data.ItemVariants.Find(id)->Colors);
    return out;
}

Colors CosmeticColorService::GetAllColors(const std::string& partCategory, const std::string& partId) const {
    const auto& data = Definitions();
    Colors out = GetAllPaletteColors(data, ResolvePaletteName(data, partCategory, partId));
    for (const auto& id : ItemVariantsOf(partId)) AppendNew(out, data.ItemVariants.Find(id)->Colors);
    return out;
}

// Gathers colours from sources the player does not own, then removes those already on offer from
// another source. An unowned variant {red, blue} beside an available red leaves {blue} locked.
Colors CosmeticColorService::GetLockedColors(const std::string& partCategory, const std::string& partId) const {
    if (partId.empty()) return {};
    const auto& data = Definitions();
    const std::string palette = ResolvePaletteName(data, partCategory, partId);
    const Owned& owned = player_->Data().UnlockedCustomizations;
    Colors candidates;
    const auto variants = ItemVariantsOf(partId);
    if (!variants.empty()) {
        if (!BaseItemOwned(partId, owned))
            if (const auto* base = Palette(data, palette)) AppendNew(candidates, *base);
        for (const auto& id : variants)
            if (!owned.contains(id)) AppendNew(candidates, data.ItemVariants.Find(id)->Colors);
    }
    // Unowned palette variants count as locked whether or not the part has item variants.
    if (!palette.empty())
        for (const auto& [id, variant] : data.PaletteVariants)
            if (variant.Target == palette && !owned.contains(id)) AppendNew(candidates, variant.Colors);
    if (candidates.empty()) return {};
    const Colors available = GetAvailableColors(partCategory, partId);
    Colors out;
    for (const auto& c : candidates)
        if (std::find(available.begin(), available.end(), c) == available.end()) out.push_back(c);
    return out;
}

std::set<std::string> CosmeticColorService::GetNewColors(const std::string& partCategory,
                                                         const std::string& partId) const {
    std::set<std::string> out;
    const auto& data = Definitions();
    if (partId.empty() || data.Entitlements.empty()) return out;
    // The first matching prefix in definition order decides which view time is used below.
    const auto entitlement = std::find_if(data.Entitlements.begin(), data.Entitlements.end(), [&](const auto& prefix) {
        return Data::AvatarCustomizationData::MatchesPrefix(partId, prefix);
    });
    if (entitlement == data.Entitlements.end()) return out;
    const auto& state = player_->Data();
    const auto viewed = state.ViewedCustomizations.find(*entitlement);
    // Without a recorded view nothing is reported as new here, whereas NewlyOwned treats a missing
    // view as new.
    if (viewed == state.ViewedCustomizations.end()) return out;
    const auto unlockedAfterView = [&](const std::string& key) {
        auto it = state.UnlockedCustomizations.find(key);
        // Strictly later: with a view at 1000 ms, an unlock at 1500 ms is new and one at 1000 ms
        // is not.
        return it != state.UnlockedCustomizations.end() && it->second > viewed->second;
    };
    if (unlockedAfterView(*entitlement))
        if (const auto* base = Palette(data, ResolvePaletteName(data, partCategory, partId)))
            out.insert(base->begin(), base->end());
    // Variants are measured against the entitlement's view time, not one of their own, so marking
    // that entitlement as viewed clears their colours too.
    for (const auto& id : ItemVariantsOf(partId))
        if (unlockedAfterView(id)) {
            const auto& colours = data.ItemVariants.Find(id)->Colors;
            out.insert(colours.begin(), colours.end());
        }
    return out;
}

namespace {

// An owned palette variant the player has not looked at since it was unlocked.
bool NewlyOwned(const Data::PlayerState& state, const std::string& id) {
    auto unlocked = state.UnlockedCustomizations.find(id);
    if (unlocked == state.UnlockedCustomizations.end()) return false;
    auto viewed = state.ViewedCustomizations.find(id);
    // A missing view time means the variant has not been marked as viewed, which counts as new.
    return viewed == state.ViewedCustomizations.end() || unlocked->second > viewed->second;
}

}  // namespace

// Checks the category but not the target palette, so it can be true while
// GetNewPaletteVariantColors returns nothing for a part that uses another palette.
bool CosmeticColorService::HasNewPaletteVariant(const std::string& partCategory) const {
    const auto& state = player_->Data();
    for (const auto& [id, variant] : Definitions().PaletteVariants)
        if (variant.Category == partCategory && NewlyOwned(state, id)) return true;
    return false;
}

// The result is a set, so colours come out sorted and not in palette order.
std::set<std::string> CosmeticColorService::GetNewPaletteVariantColors(const std::string& partCategory,
                                                                       const std::string& partId) const {
    std::set<std::string> out;
    const auto& data = Definitions();
    const std::string palette = ResolvePaletteName(data, partCategory, partId);
    if (palette.empty()) return out;
    const auto& state = player_->Data();
    for (const auto& [id, variant] : data.PaletteVariants)
        if (variant.Category == partCategory && variant.Target == palette && NewlyOwned(state, id))
            out.insert(variant.Colors.begin(), variant.Colors.end());
    return out;
}

void CosmeticColorService::MarkViewed(const std::string& key) {
    if (key.empty()) return;
    // The time is rounded down to whole milliseconds and overwrites the earlier view, so later
    // "new" queries compare against this one.
    player_->Data().ViewedCustomizations[key] = std::chrono::floor<std::chrono::milliseconds>(time_->Now());
    player_->RequestSave();
}

}  // namespace Pebblefen::Social
