/*
 * Fills producer definitions and the records nested in them from data records, and turns a
 * produced item into the reward it pays. Each reader copies its fields first and then tests them:
 * faults visible within the record go to Fail at once, while references to item chains go to Check
 * as functions that take the DataLoader, since the chains may not be read yet. Those functions
 * return an error text, empty when the reference holds. Nested lists are read through the smaller
 * readers here, and the reader of the whole producer then queues the checks for all their items.
 */
#include "data/ProducerData.h"

#include <algorithm>

#include "data/DefinitionReaders.h"
#include "data/EnumText.h"

namespace Pebblefen::Data {
namespace {
// Serves both directions, ToString and TryParse, so a new producer type needs a row here to be
// written and read by name.
constexpr EnumName<ProducerTypeEnum> kNames[] = {
    {ProducerTypeEnum::Random, "Random"},
    {ProducerTypeEnum::Iterative, "Iterative"},
    {ProducerTypeEnum::GeneralStore, "GeneralStore"},
    {ProducerTypeEnum::GroupedRandom, "GroupedRandom"},
    {ProducerTypeEnum::MagicCrate, "MagicCrate"},
    {ProducerTypeEnum::ChoiceCrate, "ChoiceCrate"},
};

// An item named by a producer must be a level of some chain (or card pack).
template <class Item>
void CheckItems(RecordReader& r, std::string_view key, const std::vector<Item>& items) {
    // Item can be any record with a Type and a Level, which lets produced, recharge and exhaustion
    // items share this loop.
    for (const Item& item : items) {
        TileType type = item.Type;
        int level = item.Level;
        // The lambda holds copies of type and level because it runs after loading, when the vector
        // passed in may be gone; the filtered lists in the producer reader are locals.
        r.Check(key, [type, level](const DataLoader& d) { return CheckItemLevel(d, type, level); });
    }
}
}  // namespace

std::string ToString(ProducerTypeEnum type) { return EnumToText<ProducerTypeEnum>(kNames, type); }
bool TryParse(std::string_view text, ProducerTypeEnum& out) {
    return EnumFromText<ProducerTypeEnum>(kNames, text, out);
}

// Type alone decides the kind of reward, so an item that has both a Type and a Currency pays the
// item.
RewardData ProducerData::ProducedItem::GetRewardData() const {
    RewardData reward;
    if (Type == TileType::None) {
        reward.Type = RewardType::Currency;
        reward.Currency = Currency;
        // The amount travels as decimal text in Value and Quantity stays 1: a CurrencyAmount of 50
        // gives Value "50", Quantity 1. Amount plays no part for currency.
        reward.Value = std::to_string(CurrencyAmount);
        reward.Quantity = 1;
        return reward;
    }
    reward.Type = TileTypeExtensions::IsCardPack(Type) ? RewardType::CardPack : RewardType::Tile;
    // For items Value is the type's name, the form in which the reward reader parses it back, and
    // the count goes into Quantity instead.
    reward.Value = ToString(Type);
    reward.Level = Level;
    reward.Quantity = Amount;
    return reward;
}

// Looks at ProducedItems only, so a type found just in OpeningItems gives false, as does an absent
// list. Asking for None tells whether the producer has a currency output.
bool ProducerData::IsProducing(TileType type) const {
    if (!ProducedItems) return false;
    return std::any_of(ProducedItems->begin(), ProducedItems->end(),
                       [&](const ProducedItem& i) { return i.Type == type; });
}

void Read(RecordReader& r, ProducerData::ProducedItem& out) {
    r.Field("Type", out.Type);
    r.Field("Level", out.Level);
    r.Field("Amount", out.Amount);
    r.Field("Currency", out.Currency);
    r.Field("CurrencyAmount", out.CurrencyAmount);
    r.Field("Weight", out.Weight);
    r.Field("Seed", out.Seed);
    r.Field("IsTrapped", out.IsTrapped);
    r.Field("IsBoxed", out.IsBoxed);
    // One of the two must be set, or GetRewardData would build a currency reward with no currency.
    if (out.Type == TileType::None && out.Currency == CurrencyType::None)
        r.Fail("Type", "a produced item needs an item type or a currency");
}

void Read(RecordReader& r, ProducerData::ProducedItemSet& out) {
    r.Field("ItemCount", out.ItemCount);
    r.Field("ValueMin", out.ValueMin);
    r.Field("ValueMax", out.ValueMax);
    r.Field("Weight", out.Weight);
}

void Read(RecordReader& r, ProducerData::ChoiceLevelWeight& out) {
    r.Field("Level", out.Level);
    r.Field("Weight", out.Weight);
}

void Read(RecordReader& r, ProducerData::ExhaustionItem& out) {
    r.Field("Type", out.Type);
    r.Field("Level", out.Level);
}

void Read(RecordReader& r, ProducerData::RequiredRechargeItem& out) {
    r.Field("Type", out.Type);
    r.Field("Level", out.Level);
}

void Read(RecordReader& r, ProducerData& out) {
    r.Field("DeprecatedLevel", out.DeprecatedLevel);
    r.Field("StorageUnlockLevel", out.StorageUnlockLevel);
    r.Field("Capacity", out.Capacity);
    r.Field("IsRechargable", out.IsRechargable);
    r.Field("IsPassive", out.IsPassive);
    r.Field("IsPowered", out.IsPowered);
    r.Field("RechargeTimeInMinutes", out.RechargeTimeInMinutes);
    r.Field("RechargeAmount", out.RechargeAmount);
    r.Field("RushCost", out.RushCost);
    r.Field("ProducerEnergyCost", out.ProducerEnergyCost);
    r.Field("UnlockCost", out.UnlockCost);
    r.Field("UnlockTimeInMinutes", out.UnlockTimeInMinutes);
    r.Field("UpgradeCost", out.UpgradeCost);
    r.Field("Requirements", out.Requirements);
    r.Field("UpgradeDescription", out.UpgradeDescription);
    r.Field("UpgradeIconType", out.UpgradeIconType);
    r.Field("UpgradeIconIndex", out.UpgradeIconIndex);
    r.Field("ProducerType", out.ProducerType);
    r.Field("RequiredRechargeItems", out.RequiredRechargeItems);
    r.Field("RequiredInventoryItems", out.RequiredInventoryItems);
    r.Field("ProducedItemSets", out.ProducedItemSets);
    r.Field("ChoiceLevelWeights", out.ChoiceLevelWeights);
    r.Field("ProducedItems", out.ProducedItems);
    r.Field("OpeningItems", out.OpeningItems);
    r.Field("OnExhaustionItem", out.OnExhaustionItem);

    // Zero is accepted; only negative capacities are refused.
    if (out.Capacity < 0) r.Fail("Capacity", "a capacity cannot be negative");
    // A powered producer is exempt, so a time of 0 passes when IsPowered is set and fails for a
    // rechargeable producer without it.
    if (out.IsRechargable && !out.IsPowered && out.RechargeTimeInMinutes < 1)
        r.Fail("RechargeTimeInMinutes", "a rechargeable producer needs a recharge time of at least 1 minute");

    // Currency outputs have Type None and name no chain level, so they are left out of the item
    // checks below.
    auto isItem = [](const ProducerData::ProducedItem& i) { return i.Type != TileType::None; };
    // An absent list is not an error and has nothing to check.
    if (out.ProducedItems) {
        std::vector<ProducerData::ProducedItem> items;
        std::copy_if(out.ProducedItems->begin(), out.ProducedItems->end(), std::back_inserter(items), isItem);
        CheckItems(r, "ProducedItems", items);
    }
    if (out.OpeningItems) {
        std::vector<ProducerData::ProducedItem> items;
        std::copy_if(out.OpeningItems->begin(), out.OpeningItems->end(), std::back_inserter(items), isItem);
        CheckItems(r, "OpeningItems", items);
    }
    // Unlike the two lists above, these are not filtered: they have no currency form, so every
    // entry must name a real item level.
    CheckItems(r, "RequiredRechargeItems", out.RequiredRechargeItems);
    CheckItems(r, "RequiredInventoryItems", out.RequiredInventoryItems);
    // Wrapped in a one-element vector only to reuse CheckItems; the temporary may die at once
    // because the queued check keeps its own copies.
    if (out.OnExhaustionItem) CheckItems(r, "OnExhaustionItem", std::vector{*out.OnExhaustionItem});
    // None stands for no upgrade icon and skips the check. Otherwise UpgradeIconIndex is taken as
    // the item level within the icon's chain.
    if (out.UpgradeIconType != TileType::None) {
        TileType type = out.UpgradeIconType;
        int level = out.UpgradeIconIndex;
        r.Check("UpgradeIconType", [type, level](const DataLoader& d) { return CheckItemLevel(d, type, level); });
    }
}

void Read(RecordReader& r, ProducerAssetData& out) {
    r.Field("ProducerId", out.ProducerId);
    r.Field("WorldSprite", out.WorldSprite);
    r.Field("WorldSpriteScale", out.WorldSpriteScale);
    r.Field("MarkerIconSprite", out.MarkerIconSprite);
    r.Field("ProducerNameToken", out.ProducerNameToken);
    TileType type = out.ProducerId;
    // The art belongs to a whole chain, so there is no level to test here.
    r.Check("ProducerId", [type](const DataLoader& d) { return CheckChain(d, type); });
}

}  // namespace Pebblefen::Data
