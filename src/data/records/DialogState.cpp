#include "data/records/DialogState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

using RecordJson::Get;
using RecordJson::Put;

void DialogState::WriteFields(nlohmann::json& out) const { Put(out, "Story", Story); }

void DialogState::ReadFields(const nlohmann::json& in) { Get(in, "Story", Story); }

}  // namespace Pebblefen::Data
