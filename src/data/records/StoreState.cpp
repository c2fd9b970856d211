/*
 * Names the saved member once in Fields; WriteFields hands it a Writer and a const record,
 * ReadFields a Reader and a mutable one.
 */
#include "data/records/StoreState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

template <class Io, RecordJson::ConstOr<StoreState> V>
void Fields(Io&& io, V& v) {
    io("ShopStates", v.ShopStates);
}

}  // namespace

void StoreState::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

void StoreState::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data
