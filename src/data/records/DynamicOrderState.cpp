/*
 * Saves and loads the order slots as one map under a single key. The slot conversions name their
 * keys separately for writing and reading, so a field added to one must be added to the other.
 */
#include "data/records/DynamicOrderState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

// Found by the record writer for the slots of the map.
RecordJson::Json ToRecordJson(const DynamicOrderState::Slot& v) {
    RecordJson::Json out = RecordJson::Json::object();
    RecordJson::Writer w(out);
    w("QueueSize", v.QueueSize);
    w("LastEnqueueTime", v.LastEnqueueTime);
    return out;
}
void FromRecordJson(const RecordJson::Json& j, DynamicOrderState::Slot& v) {
    RecordJson::Reader r(j);
    r("QueueSize", v.QueueSize);
    r("LastEnqueueTime", v.LastEnqueueTime);
}

// With a single field there is no shared list; this key must match the one in ReadFields.
void DynamicOrderState::WriteFields(nlohmann::json& out) const { RecordJson::Put(out, "Slots", Slots); }
void DynamicOrderState::ReadFields(const nlohmann::json& in) { RecordJson::Get(in, "Slots", Slots); }

}  // namespace Pebblefen::Data
