#include "data/records/EventScheduleState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Scripts::Data {

using RecordJson::Get;
using RecordJson::Put;

void EventScheduleState::WriteFields(nlohmann::json& out) const {
    Put(out, "CompletedEffectiveInstanceIds", CompletedEffectiveInstanceIds);
}

void EventScheduleState::ReadFields(const nlohmann::json& in) {
    Get(in, "CompletedEffectiveInstanceIds", CompletedEffectiveInstanceIds);
}

}  // namespace Pebblefen::Scripts::Data
