#include "data/records/PlayerStats.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Scripts::Data {

using RecordJson::Get;
using RecordJson::Put;

void PlayerStats::WriteFields(nlohmann::json& out) const { Put(out, "Stats", Stats); }

void PlayerStats::ReadFields(const nlohmann::json& in) { Get(in, "Stats", Stats); }

}  // namespace Pebblefen::Scripts::Data
