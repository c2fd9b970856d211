#pragma once
// The saved state of one island (slot = the island number): unlocked zones, timed unlocks,
// tilemap cells, forage points, building stages and where the avatar comes back.
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/GridPos.h"
#include "data/records/BuildingStage.h"
#include "data/records/PendingExploration.h"
#include "data/records/ProducerState.h"
#include "data/records/Vector3.h"
#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

class WorldState final : public Framework::Data::SaveData {
public:
    std::vector<std::string> UnlockedZones;
    std::map<std::string, PendingExploration> ZoneUnlockTimers;  // zone id -> running unlock
    double TotalPlayTimeSeconds = 0;
    // Persistent tilemap id -> the cells that hold a tile (true).
    std::map<std::string, std::unordered_map<GridPos, bool>> TilemapState;
    std::map<std::string, ProducerState> ForagePoints;  // forage point identifier (GUID) -> state
    std::map<std::string, BuildingStage> BuildingStages;
    int MaxButterflies = 1;
    Vector3 Position;
    bool UseReturnPosition = false;
    Vector3 ReturnPosition;

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const WorldState&) const = default;
};

}  // namespace Pebblefen::Data
