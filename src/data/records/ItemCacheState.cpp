/*
 * Saves and loads the claimed cache cells and the last release time through one field list, so a
 * changed key affects writing and reading alike.
 */
#include "data/records/ItemCacheState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

template <class Io, RecordJson::ConstOr<ItemCacheState> V>
void Fields(Io&& io, V& v) {
    io("Positions", v.Positions);
    io("LastReleaseTime", v.LastReleaseTime);
}

}  // namespace

void ItemCacheState::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

void ItemCacheState::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data
