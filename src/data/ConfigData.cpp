/*
 * Loads the configuration tree: the Read for ConfigData fills the top-level numbers and the nested
 * lists and maps, whose record types have Read functions of their own here. Enum values have two
 * name tables, each serving printing and parsing alike. TestIslandConfig is a separate record with
 * its own Read.
 */
#include "data/ConfigData.h"

#include "data/DefinitionReaders.h"
#include "data/EnumText.h"

namespace Pebblefen::Data {
namespace {
// Each row ties an enum value to its text; a value added to BuffStatId needs a row to be written
// or parsed by name.
constexpr EnumName<BuffStatId> kBuffStats[] = {
    {BuffStatId::None, "None"},
    {BuffStatId::WorkerSpeed, "WorkerSpeed"},
    {BuffStatId::SnowConeProfits, "SnowConeProfits"},
    {BuffStatId::PotionProfits, "PotionProfits"},
    {BuffStatId::SkyMerchantRewards, "SkyMerchantRewards"},
    {BuffStatId::BuildingCosts, "BuildingCosts"},
    {BuffStatId::WageCosts, "WageCosts"},
    {BuffStatId::BarrelYardProfits, "BarrelYardProfits"},
    {BuffStatId::AlchemyLabProfits, "AlchemyLabProfits"},
    {BuffStatId::OfflineWorkers, "OfflineWorkers"},
};
constexpr EnumName<BuildingCategory> kCategories[] = {{BuildingCategory::Storage, "Storage"},
                                                      {BuildingCategory::Sell, "Sell"}};
}  // namespace

std::string ToString(BuffStatId id) { return EnumToText<BuffStatId>(kBuffStats, id); }
bool TryParse(std::string_view text, BuffStatId& out) { return EnumFromText<BuffStatId>(kBuffStats, text, out); }
std::string ToString(BuildingCategory category) { return EnumToText<BuildingCategory>(kCategories, category); }
bool TryParse(std::string_view text, BuildingCategory& out) {
    return EnumFromText<BuildingCategory>(kCategories, text, out);
}

const ResearchDefinition* ConfigData::GetResearchDef(BuffStatId stat) const {
    // Several entries may carry one buff, and the earliest in the list wins. None is matched like
    // the other values, so asking for it finds the first entry without a buff.
    for (const auto& r : Research)
        if (r.Buff == stat) return &r;
    return nullptr;
}

// Fills the inherited UpgradableDefinition fields together with its own. The base has no Read
// here, so a field added to it must be added in this function.
void Read(RecordReader& r, StockpileBuildingDefinition& out) {
    r.Field("Id", out.Id);
    r.Field("BuildingCategory", out.BuildingCategory);
    r.Field("BoostLevels", out.BoostLevels);
    r.Field("BaseUpgradeCost", out.BaseUpgradeCost);
    r.Field("BaseUnloadRate", out.BaseUnloadRate);
    r.Field("UpgradeCostIncreaseFactor", out.UpgradeCostIncreaseFactor);
    r.Field("StatIncreaseFactor", out.StatIncreaseFactor);
    r.Field("StatIncreaseDecayBase", out.StatIncreaseDecayBase);
    r.Field("WorkerCosts", out.WorkerCosts);
    r.Field("Name", out.Name);
    r.Field("ConstructionCost", out.ConstructionCost);
    r.Field("BaseWorkerCapacity", out.BaseWorkerCapacity);
    r.Field("BaseConversionRate", out.BaseConversionRate);
    r.Field("BuffStatId", out.BuffStatId);
    r.Field("MaxWorkers", out.MaxWorkers);
    r.Field("ShowInStore", out.ShowInStore);
    r.Field("RequiredLandLevel", out.RequiredLandLevel);
    r.Field("UpgradeBuildingStat", out.UpgradeBuildingStat);
}

void Read(RecordReader& r, MaterialBuildingDefinition& out) { r.Field("RepairCost", out.RepairCost); }

void Read(RecordReader& r, ResearchDefinition& out) {
    r.Field("Title", out.Title);
    r.Field("Description", out.Description);
    r.Field("Buff", out.Buff);
    r.Field("PercentIncreasePerLevel", out.PercentIncreasePerLevel);
    r.Field("MaxLevels", out.MaxLevels);
    r.Field("CostInGems", out.CostInGems);
    r.Field("CostIncrease", out.CostIncrease);
    r.Field("Id", out.Id);
    r.Field("RequiredBuildings", out.RequiredBuildings);
}

void Read(RecordReader& r, LandDefinition& out) {
    r.Field("Title", out.Title);
    r.Field("Desc", out.Desc);
    r.Field("Cost", out.Cost);
    r.Field("Multiplier", out.Multiplier);
}

// The keys are the text a definition has to use. They are separate from the member names they
// repeat, so renaming a member alone does not change which key is read.
void Read(RecordReader& r, ConfigData& out) {
    r.Field("ExploreGemRushCostPerMinute", out.ExploreGemRushCostPerMinute);
    r.Field("ChestUnlockMultiplier", out.ChestUnlockMultiplier);
    r.Field("NewWorkerCostMultiplier", out.NewWorkerCostMultiplier);
    r.Field("NewWorkerCapacityMultiplier", out.NewWorkerCapacityMultiplier);
    r.Field("WorkerAssignmentOrder", out.WorkerAssignmentOrder);
    // StockpileBuildings and MaterialBuildings are separate maps on the same key type, so one
    // building may appear in both.
    r.Field("StockpileBuildings", out.StockpileBuildings);
    r.Field("MaterialBuildings", out.MaterialBuildings);
    r.Field("Research", out.Research);
    r.Field("Lands", out.Lands);
    r.Field("TileNames", out.TileNames);
    r.Field("TaskLandUnlock", out.TaskLandUnlock);
}

void Read(RecordReader& r, TestIslandConfig& out) {
    r.Field("TestIsland", out.TestIsland);
    r.Field("TestIslandIndex", out.TestIslandIndex);
    // Stored as an untyped value, so the fields inside the record are not checked here.
    r.Field("AdventureOverride", out.AdventureOverride);
    r.Field("ReturnToScene", out.ReturnToScene);
}

}  // namespace Pebblefen::Data
