/*
 * Carries one island's state between memory and JSON, with a single field list serving both
 * directions.
 */
#include "data/records/WorldState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

template <class Io, RecordJson::ConstOr<WorldState> V>
void Fields(Io&& io, V& v) {
    // The quoted keys are the saved format: a member can be renamed freely, but a changed key no
    // longer matches existing saves.
    io("UnlockedZones", v.UnlockedZones);
    io("ZoneUnlockTimers", v.ZoneUnlockTimers);
    io("TotalPlayTimeSeconds", v.TotalPlayTimeSeconds);
    // This is the map declared in WorldState, not the record class of the same name.
    io("TilemapState", v.TilemapState);
    io("ForagePoints", v.ForagePoints);
    io("BuildingStages", v.BuildingStages);
    io("MaxButterflies", v.MaxButterflies);
    io("Position", v.Position);
    io("UseReturnPosition", v.UseReturnPosition);
    io("ReturnPosition", v.ReturnPosition);
}

}  // namespace

void WorldState::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

void WorldState::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data
