/*
 * Saves and loads the record of applied commands through one field list, so both directions use
 * the same keys.
 */
#include "data/records/RemoteCommandState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

template <class Io, RecordJson::ConstOr<RemoteCommandState> V>
void Fields(Io&& io, V& v) {
    // The quoted key belongs to the save format, not the member's name.
    io("AppliedScripts", v.AppliedScripts);
    io("AppliedCommands", v.AppliedCommands);
}

}  // namespace

void RemoteCommandState::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

void RemoteCommandState::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data
