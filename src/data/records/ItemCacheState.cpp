#include "data/records/ItemCacheState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Scripts::Data {

using RecordJson::Get;
using RecordJson::Put;

void ItemCacheState::WriteFields(nlohmann::json& out) const {
    Put(out, "Positions", Positions);
    Put(out, "LastReleaseTime", LastReleaseTime);
}

void ItemCacheState::ReadFields(const nlohmann::json& in) {
    Get(in, "Positions", Positions);
    Get(in, "LastReleaseTime", LastReleaseTime);
}

}  // namespace Pebblefen::Scripts::Data
