/*
 * Saves and loads the stat table through one field list; absent stats are written as null, which
 * stays distinct from an empty table.
 */
#include "data/records/PlayerStats.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

template <class Io, RecordJson::ConstOr<PlayerStats> V>
void Fields(Io&& io, V& v) {
    io("Stats", v.Stats);
}

}  // namespace

void PlayerStats::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

void PlayerStats::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data
