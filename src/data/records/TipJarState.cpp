/*
 * Saves and loads the tip jar as JSON through one field list used in both directions;
 * PendingIncrement is in it, so tips not yet poured outlast a restart.
 */
#include "data/records/TipJarState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

template <class Io, RecordJson::ConstOr<TipJarState> V>
void Fields(Io&& io, V& v) {
    io("CurrentLevel", v.CurrentLevel);
    io("ProducerState", v.ProducerState);
    io("LastRefresh", v.LastRefresh);
    io("PendingIncrement", v.PendingIncrement);
}

}  // namespace

void TipJarState::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

void TipJarState::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data
