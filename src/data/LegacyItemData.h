/*
 * Declares the legacy items as one flat record, BaseItemData, together with the enums it uses and
 * the effects it holds. Each enum comes with ToString, TryParse and EnumTypeName overloads, so
 * generic code can pick the right one from the enum's type alone.
 */
#pragma once
// Items of an earlier design that the game data still carries (GameData.Items).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Pebblefen::Data {

// The numbers are written out, so inserting a name between two others does not renumber the rest.
enum class ItemId : std::int32_t {
    None = 0,
    BootsOfSpeed = 1000,
    BroomOfSweeping = 1001,
    HelmOfStrength = 1002,
    ShinyApple = 2000,
    BlueberryPie = 2001,
    StinkyCheese = 2002,
    Bread = 2003,
    Pomodoro = 2004,
    Wheat = 2005,
    Blueberry = 2006,
    AppleCheeseTart = 2007,
    BreadRecipe = 3000,
    BlueberryPieRecipe = 3001,
    AppleCheeseTartRecipe = 3002,
};
std::string ToString(ItemId id);
bool TryParse(std::string_view text, ItemId& out);
// The argument only selects the overload; its value is ignored.
constexpr const char* EnumTypeName(ItemId) { return "ItemId"; }

enum class ItemRarity : std::int32_t { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4 };
std::string ToString(ItemRarity rarity);
bool TryParse(std::string_view text, ItemRarity& out);
constexpr const char* EnumTypeName(ItemRarity) { return "ItemRarity"; }

enum class ItemStatType : std::int32_t { CarryCapacity = 0, HarvestSpeed = 1, UnloadSpeed = 2, MovementSpeed = 3 };
std::string ToString(ItemStatType type);
bool TryParse(std::string_view text, ItemStatType& out);
constexpr const char* EnumTypeName(ItemStatType) { return "ItemStatType"; }

// Which of the legacy item kinds a record is.
enum class LegacyItemKind : std::int32_t { Equipment = 0, Food = 1, Recipe = 2 };
std::string ToString(LegacyItemKind kind);
bool TryParse(std::string_view text, LegacyItemKind& out);
constexpr const char* EnumTypeName(LegacyItemKind) { return "LegacyItemKind"; }

// The default duration of 0 matters: an effect left at it keeps its whole item from being
// consumable.
struct ItemEffect {
    float durationInSeconds = 0;
    ItemStatType statType = ItemStatType::CarryCapacity;
    float multiplier = 0;
    std::string sprite;
    std::string description;
};

// Serves equipment, food and recipes alike. Nothing in the struct ties the filled members to Kind,
// so code that uses hungerValue or the recipe members has to look at Kind itself.
struct BaseItemData {
    LegacyItemKind Kind = LegacyItemKind::Equipment;
    ItemId itemId = ItemId::None;
    std::string itemName;
    std::string description;
    std::string icon;
    ItemRarity rarity = ItemRarity::Common;
    std::vector<ItemEffect> effects;
    int hungerValue = 0;  // food
    // Recipes.
    std::vector<ItemId> materials;
    int goldCost = 0;
    int gemCost = 0;
    int levelRequirement = 0;
    ItemId product = ItemId::None;

    // Consumable: it has effects and every one of them lasts longer than the smallest positive
    // float.
    bool IsConsumable() const;
};

}  // namespace Pebblefen::Data
