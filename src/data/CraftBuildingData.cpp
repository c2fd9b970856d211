/*
 * Fills islands, recipes, crafting buildings, research tiers and buffs from definition records,
 * one Read overload per struct. List fields such as Recipes, Items and Rewards hold structs that
 * have their own overload here. A tome keeps its buff as a name, which is checked against the
 * game's buff list, while the Buff pointer is not set here.
 */
#include "data/CraftBuildingData.h"

#include <algorithm>

#include "data/DataLoader.h"
#include "data/DefinitionReaders.h"

namespace Pebblefen::Data {

const ResearchTier* ResearchTiersData::FindTier(const std::string& name) const {
    auto it = std::find_if(Tiers.begin(), Tiers.end(), [&](const ResearchTier& t) { return t.CachedName == name; });
    // The pointer refers to an element of Tiers, so it lasts only while that vector is unchanged.
    // With duplicate names the first tier wins.
    return it == Tiers.end() ? nullptr : &*it;
}

void Read(RecordReader& r, IslandData& out) {
    r.Field("AssetName", out.AssetName);
    r.Required("IslandName", out.IslandName);
    // Must follow both reads: an island with IslandName "Harbor" and no AssetName gets the id
    // "Harbor". Saved records use this id, so renaming such an island changes it.
    if (out.AssetName.empty()) out.AssetName = out.IslandName;
    r.Field("Thumbnail", out.Thumbnail);
    r.Field("UnlockCost", out.UnlockCost);
    r.Field("ShowInTravelList", out.ShowInTravelList);
    r.Field("IslandScene", out.IslandScene);
    // IslandData has no member for this key, so its content is not stored in the struct.
    r.Carried("TaskList");
}

void Read(RecordReader& r, RecipeData& out) {
    r.Required("CachedName", out.CachedName);
    r.Field("Name", out.Name);
    r.Field("Sprite", out.Sprite);
    r.Field("Tile", out.Tile);
    r.Field("ProductionTimeSecs", out.ProductionTimeSecs);
    r.Required("Reward", out.Reward);
    r.Field("UnlockLevel", out.UnlockLevel);
    r.Field("UnlockCost", out.UnlockCost);
    r.Field("Unlocked", out.Unlocked);
    r.Field("Requirements", out.Requirements);
}

void Read(RecordReader& r, CraftBuildingData& out) {
    r.Required("BuildingId", out.BuildingId);
    r.Field("Name", out.Name);
    r.Field("Icon", out.Icon);
    r.Field("Recipes", out.Recipes);
    r.Field("NpcIcon", out.NpcIcon);
}

void Read(RecordReader& r, ResearchItemData& out) {
    r.Required("CachedName", out.CachedName);
    r.Field("Icon", out.Icon);
    r.Field("Cost", out.Cost);
    r.Field("CostumeId", out.CostumeId);
    // The key is "Buff" but the text goes to BuffName, since the Buff member is a pointer.
    r.Field("Buff", out.BuffName);
    r.Field("IsRewarded", out.IsRewarded);
    r.Field("RewardData", out.RewardData);
    r.Field("Title", out.Title);
    r.Field("Description", out.Description);
    // A cost of 0 passes and -1 is reported.
    if (out.Cost < 0) r.Fail("Cost", "a cost cannot be negative");
    // A tome without a buff is valid and gets no check.
    if (out.BuffName.empty()) return;
    std::string buff = out.BuffName;
    // The check needs the loader because the buff list lies outside this record. The name is
    // captured by value, so the check does not depend on out staying in place.
    r.Check("Buff", [buff](const DataLoader& d) -> std::string {
        for (const auto& b : d.GameData().Buffs)
            if (b.CachedName == buff) return {};
        return "'" + buff + "' is not a buff of GameData.Buffs";
    });
}

void Read(RecordReader& r, ResearchTier& out) {
    r.Required("CachedName", out.CachedName);
    r.Field("Title", out.Title);
    r.Field("Description", out.Description);
    r.Field("Icon", out.Icon);
    r.Field("Items", out.Items);
    r.Field("Rewards", out.Rewards);
}

void Read(RecordReader& r, ResearchTiersData& out) { r.Field("Tiers", out.Tiers); }

void Read(RecordReader& r, BuffData& out) {
    out.Source = r.Node();
    r.Required("CachedName", out.CachedName);
    r.Required("Type", out.Type);
    r.Required("Attribute", out.Attribute);
    r.Required("Value", out.Value);
    r.Field("Icon", out.Icon);
    r.Field("Description", out.Description);
    r.Field("IconLabel", out.IconLabel);
    r.Field("DurationMinutes", out.DurationMinutes);
}

}  // namespace Pebblefen::Data
