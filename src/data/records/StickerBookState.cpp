#include "data/records/StickerBookState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Scripts::Data {

using RecordJson::Get;
using RecordJson::Put;

void StickerBookState::WriteFields(nlohmann::json& out) const { Put(out, "ClaimedStickers", ClaimedStickers); }

void StickerBookState::ReadFields(const nlohmann::json& in) { Get(in, "ClaimedStickers", ClaimedStickers); }

}  // namespace Pebblefen::Scripts::Data
