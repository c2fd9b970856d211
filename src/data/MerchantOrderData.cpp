/*
 * Reads customer orders and builds the ids of orders within a set. Reading an order first settles
 * its two names, each standing in for the other when empty, and then registers checks that compare
 * its recipe and NPC with the loader's game data.
 */
#include "data/MerchantOrderData.h"

#include <stdexcept>

#include "data/DataLoader.h"
#include "data/DefinitionReaders.h"

namespace Pebblefen::Data {

void MerchantOrderData::OnValidate() {
    if (UniqueId.empty()) UniqueId = AssetName;
}

// Combines set, position and name, so the same order gets a different id once ActiveSetIndex
// changes. With ActiveSetIndex 2, the order "Pie" at index 0 becomes "2-0-Pie".
std::string MerchantOrderSet::GetUniqueOrderId(int orderIndex) const {
    if (orderIndex < 0 || orderIndex >= static_cast<int>(orders.size()))
        throw std::out_of_range("Order index " + std::to_string(orderIndex) + " is outside the set");
    return std::to_string(ActiveSetIndex) + "-" + std::to_string(orderIndex) + "-" +
           orders[static_cast<std::size_t>(orderIndex)].AssetName;
}

void Read(RecordReader& r, MerchantOrderData& out) {
    r.Field("CachedName", out.AssetName);
    r.Field("UniqueId", out.UniqueId);
    r.Field("RequirementList", out.RequirementList);
    r.Field("OrderRewards", out.OrderRewards);
    r.Field("PrerequisiteTaskId", out.PrerequisiteTaskId);
    r.Field("PrerequisiteOrderId", out.PrerequisiteOrderId);
    r.Field("GoldReward", out.GoldReward);
    r.Field("Requirement", out.Requirement);
    r.Field("Recipe", out.RecipeName);
    r.Field("BuildingId", out.BuildingId);
    r.Field("NpcId", out.NpcId);
    r.Field("IsSocial", out.IsSocial);
    r.Field("SocialId", out.SocialId);
    r.Field("Avatar", out.Avatar);
    r.Field("SocialName", out.SocialName);
    r.Field("IsCosmeticRewardsAvailable", out.IsCosmeticRewardsAvailable);
    r.Field("CardPackRewards", out.CardPackRewards);
    r.Field("PassPoints", out.PassPoints);
    if (out.AssetName.empty()) out.AssetName = out.UniqueId;
    // Completes the exchange begun on the line before: a record with only a UniqueId lends it to
    // AssetName, one with only a CachedName gets that as its UniqueId. UniqueId is therefore still
    // empty afterwards only when both were.
    out.OnValidate();
    if (out.UniqueId.empty()) r.Fail("UniqueId", "an order needs a UniqueId or an asset name");

    if (!out.RecipeName.empty()) {
        std::string recipe = out.RecipeName;
        // The lambda holds its own copy of the id and so does not depend on `out`. An empty result
        // means the recipe was found; other text is the error message.
        r.Check("Recipe", [recipe](const DataLoader& d) -> std::string {
            if (d.GameData().GetRecipe(recipe)) return {};
            return "'" + recipe + "' is not a recipe of GameData.CraftBuildings";
        });
    }
    // None means the order names no NPC, so there is nothing to look up.
    if (out.NpcId != DialogCharacter::None) {
        DialogCharacter npc = out.NpcId;
        r.Check("NpcId", [npc](const DataLoader& d) -> std::string {
            for (const auto& n : d.GameData().NpcData)
                if (n.NpcId == npc) return {};
            return ToString(npc) + " has no entry in GameData.NpcData";
        });
    }
}

}  // namespace Pebblefen::Data
