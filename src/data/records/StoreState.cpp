#include "data/records/StoreState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Scripts::Data {

using RecordJson::Get;
using RecordJson::Put;

void StoreState::WriteFields(nlohmann::json& out) const { Put(out, "ShopStates", ShopStates); }

void StoreState::ReadFields(const nlohmann::json& in) { Get(in, "ShopStates", ShopStates); }

}  // namespace Pebblefen::Scripts::Data
