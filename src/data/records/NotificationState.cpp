/*
 * Saves and loads the last schedule times by their text keys, using one field list for both
 * directions so the stored name stays the same.
 */
#include "data/records/NotificationState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

template <class Io, RecordJson::ConstOr<NotificationState> V>
void Fields(Io&& io, V& v) {
    io("LastScheduleTime", v.LastScheduleTime);
}

}  // namespace

void NotificationState::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

void NotificationState::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data
