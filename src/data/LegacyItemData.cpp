/*
 * Converts the legacy item enums to and from their text names and reads item records into
 * BaseItemData. Each enum has one name table, which its ToString and TryParse share, so writing
 * and parsing use the same spelling. The Read overloads copy named fields into the structs, and an
 * item's effects have a Read overload of their own. IsConsumable then works purely from the
 * effects that were read.
 */
#include "data/LegacyItemData.h"

#include <limits>

#include "data/DefinitionReaders.h"
#include "data/EnumText.h"

namespace Pebblefen::Data {
namespace {
// A new ItemId needs a row here as well as in the enum, because this table is the source for both
// directions of the conversion. The text is what definition records contain, so changing a string
// changes which records parse.
constexpr EnumName<ItemId> kItemIds[] = {
    {ItemId::None, "None"},
    {ItemId::BootsOfSpeed, "BootsOfSpeed"},
    {ItemId::BroomOfSweeping, "BroomOfSweeping"},
    {ItemId::HelmOfStrength, "HelmOfStrength"},
    {ItemId::ShinyApple, "ShinyApple"},
    {ItemId::BlueberryPie, "BlueberryPie"},
    {ItemId::StinkyCheese, "StinkyCheese"},
    {ItemId::Bread, "Bread"},
    {ItemId::Pomodoro, "Pomodoro"},
    {ItemId::Wheat, "Wheat"},
    {ItemId::Blueberry, "Blueberry"},
    {ItemId::AppleCheeseTart, "AppleCheeseTart"},
    {ItemId::BreadRecipe, "BreadRecipe"},
    {ItemId::BlueberryPieRecipe, "BlueberryPieRecipe"},
    {ItemId::AppleCheeseTartRecipe, "AppleCheeseTartRecipe"},
};
constexpr EnumName<ItemRarity> kRarities[] = {
    {ItemRarity::Common, "Common"}, {ItemRarity::Uncommon, "Uncommon"},   {ItemRarity::Rare, "Rare"},
    {ItemRarity::Epic, "Epic"},     {ItemRarity::Legendary, "Legendary"},
};
constexpr EnumName<ItemStatType> kStats[] = {
    {ItemStatType::CarryCapacity, "CarryCapacity"},
    {ItemStatType::HarvestSpeed, "HarvestSpeed"},
    {ItemStatType::UnloadSpeed, "UnloadSpeed"},
    {ItemStatType::MovementSpeed, "MovementSpeed"},
};
constexpr EnumName<LegacyItemKind> kKinds[] = {
    {LegacyItemKind::Equipment, "Equipment"}, {LegacyItemKind::Food, "Food"}, {LegacyItemKind::Recipe, "Recipe"}};
}  // namespace

std::string ToString(ItemId id) { return EnumToText<ItemId>(kItemIds, id); }
bool TryParse(std::string_view text, ItemId& out) { return EnumFromText<ItemId>(kItemIds, text, out); }
std::string ToString(ItemRarity rarity) { return EnumToText<ItemRarity>(kRarities, rarity); }
bool TryParse(std::string_view text, ItemRarity& out) { return EnumFromText<ItemRarity>(kRarities, text, out); }
std::string ToString(ItemStatType type) { return EnumToText<ItemStatType>(kStats, type); }
bool TryParse(std::string_view text, ItemStatType& out) { return EnumFromText<ItemStatType>(kStats, text, out); }
std::string ToString(LegacyItemKind kind) { return EnumToText<LegacyItemKind>(kKinds, kind); }
bool TryParse(std::string_view text, LegacyItemKind& out) { return EnumFromText<LegacyItemKind>(kKinds, text, out); }

// Kind plays no part in the answer, so equipment with timed effects counts as consumable too. One
// effect without a duration is enough to rule the item out: durations of 30 and 5 give true, 30
// and 0 give false. The empty check comes first because the loop alone would return true for an
// item with no effects.
bool BaseItemData::IsConsumable() const {
    if (effects.empty()) return false;
    for (const auto& e : effects)
        if (e.durationInSeconds <= std::numeric_limits<float>::denorm_min()) return false;
    return true;
}

void Read(RecordReader& r, ItemEffect& out) {
    r.Field("durationInSeconds", out.durationInSeconds);
    r.Field("statType", out.statType);
    r.Field("multiplier", out.multiplier);
    r.Field("sprite", out.sprite);
    r.Field("description", out.description);
}

// Fields of all kinds are read whatever Kind says, so a Food record may carry goldCost or
// materials without being rejected here. Only itemId is required.
void Read(RecordReader& r, BaseItemData& out) {
    r.Field("Kind", out.Kind);
    r.Required("itemId", out.itemId);
    r.Field("itemName", out.itemName);
    r.Field("description", out.description);
    r.Field("icon", out.icon);
    r.Field("rarity", out.rarity);
    r.Field("effects", out.effects);
    r.Field("hungerValue", out.hungerValue);
    r.Field("materials", out.materials);
    r.Field("goldCost", out.goldCost);
    r.Field("gemCost", out.gemCost);
    r.Field("levelRequirement", out.levelRequirement);
    r.Field("product", out.product);
}

}  // namespace Pebblefen::Data
