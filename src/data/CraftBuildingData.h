#pragma once
// Islands, crafting buildings with their recipes, and research tiers with their tomes.
#include <string>
#include <vector>

#include "data/BuffData.h"
#include "data/BuildingId.h"
#include "data/RewardData.h"
#include "data/TaskRequirement.h"

namespace Pebblefen::Data {

struct IslandData {
    std::string AssetName;  // the island's id: saved records name islands by it
    std::string IslandName;
    std::string Thumbnail;
    int UnlockCost = 0;  // maps paid to explore the island
    bool ShowInTravelList = false;
    std::string IslandScene;  // address of the island's scene
};

struct RecipeData {
    std::string CachedName;  // the recipe id: the asset's name
    std::string Name;
    std::string Sprite;
    std::string Tile;  // carried
    unsigned ProductionTimeSecs = 0;
    TaskRequirement Reward;
    int UnlockLevel = 0;  // player level from which the recipe can be unlocked
    int UnlockCost = 0;   // coins
    bool Unlocked = false;
    std::vector<TaskRequirement> Requirements;
};

struct CraftBuildingData {
    Data::BuildingId BuildingId = Data::BuildingId::None;
    std::string Name;
    std::string Icon;
    std::vector<RecipeData> Recipes;
    std::string NpcIcon;
};

// A research tome.
struct ResearchItemData {
    std::string CachedName;  // the tome's id: the asset's name
    std::string Icon;
    int Cost = 0;  // research points
    std::string CostumeId;
    std::string BuffName;            // names an entry of GameData.Buffs
    const BuffData* Buff = nullptr;  // resolved by the loader; null without a buff
    bool IsRewarded = false;
    Data::RewardData RewardData;
    std::string Title;
    std::string Description;
};

struct ResearchTier {
    std::string CachedName;
    std::string Title;
    std::string Description;
    std::string Icon;
    std::vector<ResearchItemData> Items;
    std::vector<ResearchItemData> Rewards;
};

struct ResearchTiersData {
    std::vector<ResearchTier> Tiers;

    const ResearchTier* FindTier(const std::string& name) const;
};

struct ResearchData {
    std::string Icon;
};

}  // namespace Pebblefen::Data
