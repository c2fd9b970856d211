#include "data/records/BonusButtonEventState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Scripts::Data {

using RecordJson::Get;
using RecordJson::Put;

void BonusButtonEventState::WriteFields(nlohmann::json& out) const {
    Put(out, "ActiveEventInstance", ActiveEventInstance);
    Put(out, "EndDate", EndDate);
}

void BonusButtonEventState::ReadFields(const nlohmann::json& in) {
    Get(in, "ActiveEventInstance", ActiveEventInstance);
    Get(in, "EndDate", EndDate);
}

}  // namespace Pebblefen::Scripts::Data
