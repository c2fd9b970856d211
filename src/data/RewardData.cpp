/*
 * Reads reward records, tests them by kind, and supplies the item and chain checks that the
 * producer, shop and sticker book readers use as well. A reward's Type decides which of its other
 * fields must make sense, so all fields are read before the switch looks at them. Malformed text
 * or numbers are reported straight away, and names of things defined elsewhere are queued until
 * the DataLoader can look them up. Every such check returns an empty string for success and a
 * readable message otherwise.
 */
#include "data/RewardData.h"

#include <charconv>

#include "data/DataLoader.h"
#include "data/DefinitionReaders.h"
#include "data/EnumText.h"

namespace Pebblefen::Data {
namespace {
constexpr EnumName<RewardType> kNames[] = {
    {RewardType::Xp, "Xp"},
    {RewardType::Gold, "Gold"},
    {RewardType::Tile, "Tile"},
    {RewardType::Research, "Research"},
    {RewardType::BuildingUpgrade, "BuildingUpgrade"},
    {RewardType::ResearchTome, "ResearchTome"},
    {RewardType::Energy, "Energy"},
    {RewardType::Currency, "Currency"},
    {RewardType::Decoration, "Decoration"},
    {RewardType::CardPack, "CardPack"},
    {RewardType::CollectionShard, "CollectionShard"},
    {RewardType::Cosmetic, "Cosmetic"},
};

// The whole text must be one number that fits a long long. "250" and "-3" pass; "2.5" fails
// because parsing stops at the point, and " 5", "+5", an empty text and an overflowing number fail
// too.
bool IsWholeNumber(const std::string& text) {
    long long n = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    return !text.empty() && ec == std::errc() && p == text.data() + text.size();
}
}  // namespace

std::string ToString(RewardType type) { return EnumToText<RewardType>(kNames, type); }
bool TryParse(std::string_view text, RewardType& out) { return EnumFromText<RewardType>(kNames, text, out); }

void Read(RecordReader& r, RewardData& out) {
    r.Field("Name", out.Name);
    r.Field("Description", out.Description);
    r.Field("Type", out.Type);
    r.Field("Value", out.Value);
    r.Field("Currency", out.Currency);
    r.Field("Level", out.Level);
    r.Field("Quantity", out.Quantity);
    r.Field("Seed", out.Seed);
    r.Field("IconScale", out.IconScale);
    r.Field("PreviewSprite", out.PreviewSprite);
    r.Field("SocialAvatarId", out.SocialAvatarId);
    r.Field("SocialAvatarBackgroundId", out.SocialAvatarBackgroundId);
    r.Field("DisplayOnly", out.DisplayOnly);

    // What each kind reads must make sense now; what it names is checked once all is loaded.
    switch (out.Type) {
        // These kinds keep their amount as text in Value and refer to nothing else, so no later
        // check is needed.
        case RewardType::Xp:
        case RewardType::Gold:
        case RewardType::Research:
        case RewardType::Energy:
            if (!IsWholeNumber(out.Value)) r.Fail("Value", "expected a whole amount, found '" + out.Value + "'");
            break;
        case RewardType::Currency: {
            if (!IsWholeNumber(out.Value)) r.Fail("Value", "expected a whole amount, found '" + out.Value + "'");
            if (out.Currency == CurrencyType::None) r.Fail("Currency", "a Currency reward needs a currency");
            // Copied into a local so that the queued check does not depend on the reward record
            // staying where it is.
            CurrencyType currency = out.Currency;
            r.Check("Currency", [currency](const DataLoader& d) -> std::string {
                if (d.CurrencyData().Find(currency)) return {};
                return "currency " + ToString(currency) + " has no entry in CurrencyData";
            });
            break;
        }
        case RewardType::Tile:
        case RewardType::CardPack: {
            // Value holds the item type's name here, not an amount; the parsed type serves the
            // card pack test and the level check, and is not stored in the reward.
            TileType type{};
            if (!TryParse(out.Value, type)) r.Fail("Value", "'" + out.Value + "' is not an item type");
            if (out.Type == RewardType::CardPack && !TileTypeExtensions::IsCardPack(type))
                r.Fail("Value", "'" + out.Value + "' is not a card pack");
            // The default Quantity is 1, so this catches only an explicit 0 or negative count.
            if (out.Quantity < 1) r.Fail("Quantity", "an item reward needs a quantity of at least 1");
            int level = out.Level;
            r.Check("Value", [type, level](const DataLoader& d) { return CheckItemLevel(d, type, level); });
            break;
        }
        case RewardType::BuildingUpgrade: {
            // Two names are involved: the building in Name, which can be parsed now, and the
            // recipe in Value, which can only be compared once the buildings are loaded.
            BuildingId building{};
            if (!TryParse(out.Name, building)) r.Fail("Name", "'" + out.Name + "' is not a BuildingId name");
            std::string recipe = out.Value;
            r.Check("Name", [building, recipe](const DataLoader& d) -> std::string {
                // The first entry with this building id settles the result. An empty recipe asks
                // only that the building exists; otherwise the recipe must be among that
                // building's own, and one belonging to another building does not count.
                for (const auto& b : d.GameData().CraftBuildings) {
                    if (b.BuildingId != building) continue;
                    if (recipe.empty()) return {};
                    for (const auto& rec : b.Recipes)
                        if (rec.CachedName == recipe) return {};
                    return "recipe '" + recipe + "' is not a recipe of " + ToString(building);
                }
                return ToString(building) + " is not a crafting building of GameData.CraftBuildings";
            });
            break;
        }
        case RewardType::ResearchTome: {
            // A tome is identified by Name, so Value is not examined for this kind.
            std::string tome = out.Name;
            r.Check("Name", [tome](const DataLoader& d) -> std::string {
                if (d.GameData().ResearchTiers.FindTier(tome)) return {};
                return "'" + tome + "' is not a research tome of GameData.ResearchTiers";
            });
            break;
        }
        // Only the presence of an id is tested for these kinds.
        case RewardType::Decoration:
        case RewardType::CollectionShard:
        case RewardType::Cosmetic:
            if (out.Value.empty()) r.Fail("Value", "this reward needs an id in Value");
            break;
    }
}

// Levels count from 0, so a chain of 5 entries accepts 0 to 4 and rejects 5 and -1. Card packs are
// consulted only when the type has no chain; if it has one, the chain's result is final.
std::string CheckItemLevel(const DataLoader& d, TileType type, int level) {
    const std::vector<TileData>* chain = d.TileConfig().FindChain(type);
    if (chain) {
        if (level >= 0 && level < static_cast<int>(chain->size())) return {};
        return "level " + std::to_string(level) + " is outside the chain of " + ToString(type) + " (levels 0 to " +
               std::to_string(chain->size() - 1) + ")";
    }
    if (const auto* packs = d.CardPackConfig().Packs.Find(type)) {
        if (level >= 0 && level < static_cast<int>(packs->size())) return {};
        return "level " + std::to_string(level) + " is outside the card pack " + ToString(type);
    }
    return "'" + ToString(type) + "' is not an item chain of the tile configuration";
}

// Knows tile chains only: a type found just in the card pack configuration passes CheckItemLevel
// but fails here.
std::string CheckChain(const DataLoader& d, TileType type) {
    if (d.TileConfig().FindChain(type)) return {};
    return "'" + ToString(type) + "' is not an item chain of the tile configuration";
}

}  // namespace Pebblefen::Data
