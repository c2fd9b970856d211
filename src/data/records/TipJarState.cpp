#include "data/records/TipJarState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Scripts::Data {

using RecordJson::Get;
using RecordJson::Put;

void TipJarState::WriteFields(nlohmann::json& out) const {
    Put(out, "CurrentLevel", CurrentLevel);
    Put(out, "ProducerState", ProducerState);
    Put(out, "LastRefresh", LastRefresh);
}

void TipJarState::ReadFields(const nlohmann::json& in) {
    Get(in, "CurrentLevel", CurrentLevel);
    Get(in, "ProducerState", ProducerState);
    Get(in, "LastRefresh", LastRefresh);
}

}  // namespace Pebblefen::Scripts::Data
