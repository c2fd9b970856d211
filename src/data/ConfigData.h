/*
 * Declares the configuration records as plain data with defaults, filled by the Read functions of
 * ConfigData.cpp. ConfigData is the root and holds its lists, maps and numbers by value, so it
 * needs no outside owner for them. Buildings are referred to by BuildingId, and research is tied
 * to its effect by BuffStatId, through which GetResearchDef looks it up.
 */
#pragma once
// The legacy configuration ("Data/Yaml/Config"): still read first of all the texts, though no
// feature reads its content.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/BuildingId.h"
#include "data/OrderedMap.h"
#include "data/TileType.h"
#include "platform/base/Value.h"

namespace Pebblefen::Data {

// The numbers are written out, so reordering the lines changes no value.
enum class BuffStatId : std::int32_t {
    None = 0,
    WorkerSpeed = 1,
    SnowConeProfits = 2,
    PotionProfits = 3,
    SkyMerchantRewards = 4,
    BuildingCosts = 5,
    WageCosts = 6,
    BarrelYardProfits = 7,
    AlchemyLabProfits = 8,
    OfflineWorkers = 9,
};
std::string ToString(BuffStatId id);
bool TryParse(std::string_view text, BuffStatId& out);
// The argument only selects the overload by its type; its value is not looked at.
constexpr const char* EnumTypeName(BuffStatId) { return "BuffStatId"; }

enum class BuildingCategory : std::int32_t { Storage = 0, Sell = 1 };
std::string ToString(BuildingCategory category);
bool TryParse(std::string_view text, BuildingCategory& out);
constexpr const char* EnumTypeName(BuildingCategory) { return "BuildingCategory"; }

struct UpgradableDefinition {
    BuildingId Id = BuildingId::None;
    // The Data:: qualifier is needed because the member has the same name as its type and hides it
    // inside the struct.
    Data::BuildingCategory BuildingCategory = Data::BuildingCategory::Storage;
    std::vector<int> BoostLevels;
    int BaseUpgradeCost = 0;
    float BaseUnloadRate = 0;
    float UpgradeCostIncreaseFactor = 0;
    float StatIncreaseFactor = 0;
    float StatIncreaseDecayBase = 0;
    std::vector<float> WorkerCosts;
};

struct StockpileBuildingDefinition : UpgradableDefinition {
    std::string Name;
    // A double holds whole amounts exactly up to 2^53, far past the range of the int costs in
    // these records.
    double ConstructionCost = 0;
    float BaseWorkerCapacity = 0;
    float BaseConversionRate = 0;
    // Qualified for the same reason as BuildingCategory; ResearchDefinition calls its member Buff
    // and needs no qualifier.
    Data::BuffStatId BuffStatId = Data::BuffStatId::None;
    int MaxWorkers = 0;
    bool ShowInStore = false;
    int RequiredLandLevel = 0;
    std::string UpgradeBuildingStat;
};

struct MaterialBuildingDefinition {
    int RepairCost = 0;
};

struct ResearchDefinition {
    std::string Title;
    std::string Description;
    BuffStatId Buff = BuffStatId::None;
    float PercentIncreasePerLevel = 0;
    int MaxLevels = 0;
    int CostInGems = 0;
    int CostIncrease = 0;
    std::string Id;
    std::vector<BuildingId> RequiredBuildings;
};

struct LandDefinition {
    std::string Title;
    std::string Desc;
    double Cost = 0;
    float Multiplier = 0;
};

struct ConfigData {
    // The factors here start at 0, not at a neutral 1, so multiplying by one that was not filled
    // gives 0.
    float ExploreGemRushCostPerMinute = 0;
    float ChestUnlockMultiplier = 0;
    float NewWorkerCostMultiplier = 0;
    float NewWorkerCapacityMultiplier = 0;
    std::vector<BuildingId> WorkerAssignmentOrder;
    OrderedMap<BuildingId, StockpileBuildingDefinition> StockpileBuildings;
    OrderedMap<BuildingId, MaterialBuildingDefinition> MaterialBuildings;
    std::vector<ResearchDefinition> Research;
    std::vector<LandDefinition> Lands;
    OrderedMap<TileType, std::vector<std::string>> TileNames;
    bool TaskLandUnlock = false;

    // The first research definition of that buff, or null.
    const ResearchDefinition* GetResearchDef(BuffStatId stat) const;
};

}  // namespace Pebblefen::Data

namespace Pebblefen::Data {

// The island used instead of the story's while testing ("TestIslandConfig").
struct TestIslandConfig {
    // Belongs to the type and is not stored in each record. TestIslandIndex starts from it, so
    // comparing the two tells whether a different index was set.
    static constexpr int DefaultTestIslandIndex = 9999;

    std::string TestIsland;  // address of the test island's scene
    int TestIslandIndex = DefaultTestIslandIndex;
    Engine::Value AdventureOverride;  // an adventure record, read by the adventure tracker
    std::string ReturnToScene;
};

}  // namespace Pebblefen::Data
