/*
 * Moves the event's instance id and end time between the record and JSON.
 */
#include "data/records/CardPackEventState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

// V is deduced as const from WriteFields and as mutable from ReadFields, so one list serves both.
template <class Io, RecordJson::ConstOr<CardPackEventState> V>
void Fields(Io&& io, V& v) {
    io("ActiveEventInstance", v.ActiveEventInstance);
    io("EndDate", v.EndDate);
}

}  // namespace

void CardPackEventState::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

void CardPackEventState::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data
