/*
 * Passes the event's instance id and end time through one field list for saving and loading, so
 * the two directions cannot drift apart in their key names.
 */
#include "data/records/BonusButtonEventState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

template <class Io, RecordJson::ConstOr<BonusButtonEventState> V>
void Fields(Io&& io, V& v) {
    io("ActiveEventInstance", v.ActiveEventInstance);
    io("EndDate", v.EndDate);
}

}  // namespace

void BonusButtonEventState::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

void BonusButtonEventState::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data
