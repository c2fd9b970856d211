/*
 * Saves and loads the set of completed event instance ids; writing and reading share one field
 * list, so both use the same key.
 */
#include "data/records/EventScheduleState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

template <class Io, RecordJson::ConstOr<EventScheduleState> V>
void Fields(Io&& io, V& v) {
    io("CompletedEffectiveInstanceIds", v.CompletedEffectiveInstanceIds);
}

}  // namespace

void EventScheduleState::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

void EventScheduleState::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data
