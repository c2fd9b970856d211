/*
 * Saves and loads the story state, handing it on as plain text without parsing or checking the
 * JSON inside it.
 */
#include "data/records/DialogState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

template <class Io, RecordJson::ConstOr<DialogState> V>
void Fields(Io&& io, V& v) {
    io("Story", v.Story);
}

}  // namespace

void DialogState::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

void DialogState::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data
