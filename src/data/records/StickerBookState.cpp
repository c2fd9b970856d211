/*
 * Saves and loads the sticker claims as JSON through one shared template, so the key written is
 * the key looked up on reading.
 */
#include "data/records/StickerBookState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

template <class Io, RecordJson::ConstOr<StickerBookState> V>
void Fields(Io&& io, V& v) {
    io("ClaimedStickers", v.ClaimedStickers);
}

}  // namespace

void StickerBookState::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

void StickerBookState::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data
