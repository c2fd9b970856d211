#include "data/records/WorldState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

using RecordJson::Get;
using RecordJson::Put;

void WorldState::WriteFields(nlohmann::json& out) const {
    Put(out, "UnlockedZones", UnlockedZones);
    Put(out, "ZoneUnlockTimers", ZoneUnlockTimers);
    Put(out, "TotalPlayTimeSeconds", TotalPlayTimeSeconds);
    Put(out, "TilemapState", TilemapState);
    Put(out, "ForagePoints", ForagePoints);
    Put(out, "BuildingStages", BuildingStages);
    Put(out, "MaxButterflies", MaxButterflies);
    Put(out, "Position", Position);
    Put(out, "UseReturnPosition", UseReturnPosition);
    Put(out, "ReturnPosition", ReturnPosition);
}

void WorldState::ReadFields(const nlohmann::json& in) {
    Get(in, "UnlockedZones", UnlockedZones);
    Get(in, "ZoneUnlockTimers", ZoneUnlockTimers);
    Get(in, "TotalPlayTimeSeconds", TotalPlayTimeSeconds);
    Get(in, "TilemapState", TilemapState);
    Get(in, "ForagePoints", ForagePoints);
    Get(in, "BuildingStages", BuildingStages);
    Get(in, "MaxButterflies", MaxButterflies);
    Get(in, "Position", Position);
    Get(in, "UseReturnPosition", UseReturnPosition);
    Get(in, "ReturnPosition", ReturnPosition);
}

}  // namespace Pebblefen::Data
