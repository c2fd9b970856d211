/*
 * Saves and loads the adventure record through one key list: the writer walks it over a const
 * record, the reader over a mutable one, so both directions share their keys.
 */
#include "data/records/AdventureState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

template <class Io, RecordJson::ConstOr<AdventureState> V>
void Fields(Io&& io, V& v) {
    io("ActiveAdventureId", v.ActiveAdventureId);
    io("CompletedAdventures", v.CompletedAdventures);
}

}  // namespace

void AdventureState::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

void AdventureState::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data
