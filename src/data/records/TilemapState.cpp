#include "data/records/TilemapState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

using RecordJson::Get;
using RecordJson::Put;

void TilemapState::WriteFields(nlohmann::json& out) const {
    Put(out, "Decorations", Decorations);
    Put(out, "DecorationsData", DecorationsData);
}

void TilemapState::ReadFields(const nlohmann::json& in) {
    Get(in, "Decorations", Decorations);
    Get(in, "DecorationsData", DecorationsData);
}

}  // namespace Pebblefen::Data
