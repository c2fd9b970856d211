#pragma once
// The merchant's order sets and the crafting buildings. Slot 0.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/BuildingId.h"
#include "data/TileType.h"
#include "data/records/CraftingBuildingState.h"
#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

class CraftingState final : public Framework::Data::SaveData {
public:
    using SaveTime = Framework::Data::SaveTime;

    SaveTime OrderSetRefreshStartTime = SaveTime::min();
    bool OrderSetRefreshing = true;  // between order sets, waiting for the next one
    bool TriggerRefresh = false;
    int CompletedOrderSets = 0;  // the generated set after n completed sets is "Dynamic" n + 1
    std::vector<std::string> CompletedOrderSetIds;
    // Set number (CompletedOrderSets while it ran) -> unique ids of the orders filled.
    std::optional<std::map<int, std::vector<std::string>>> FilledOrders;
    std::map<BuildingId, CraftingBuildingState> CraftBuildingState;
    std::vector<TileType> AvailableResources;
    bool IsCurrentSetDynamic = false;
    std::vector<std::string> ActiveDynamicOrders;
    SaveTime LastOnline = SaveTime::min();

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const CraftingState&) const = default;
};

}  // namespace Pebblefen::Data
