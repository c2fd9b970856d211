#include "data/records/NotificationState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Scripts::Data {

using RecordJson::Get;
using RecordJson::Put;

void NotificationState::WriteFields(nlohmann::json& out) const { Put(out, "LastScheduleTime", LastScheduleTime); }

void NotificationState::ReadFields(const nlohmann::json& in) { Get(in, "LastScheduleTime", LastScheduleTime); }

}  // namespace Pebblefen::Scripts::Data
