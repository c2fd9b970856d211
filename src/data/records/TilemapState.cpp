/*
 * Saves and loads an island's decorations as JSON, with the earlier number-per-cell map and the
 * TileState map under separate keys of one shared field list.
 */
#include "data/records/TilemapState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

template <class Io, RecordJson::ConstOr<TilemapState> V>
void Fields(Io&& io, V& v) {
    io("Decorations", v.Decorations);
    io("DecorationsData", v.DecorationsData);
}

}  // namespace

void TilemapState::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

void TilemapState::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data
