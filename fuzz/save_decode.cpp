// A save file's bytes, in the encoding this target is built for (FUZZ_SAVE_ENCODING), decoded
// as one of the game's records. A file either reads as a whole record, which then writes and
// reads back, or is refused as a format error: nothing else may come out of it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "SaveRecords.h"
#include "framework/data/SaveEncoding.h"
#include "framework/data/SaveErrors.h"

using Pebblefen::Framework::Data::SaveEncoding;
using Pebblefen::Framework::Data::SaveFormatError;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto& types = Fuzz::SaveRecords();
    const auto& type = *types[data[0] % types.size()];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::unique_ptr<Pebblefen::Framework::Data::ISaveData> record;
    try {
        record = SaveEncoding::Decode(bytes, FUZZ_SAVE_ENCODING, type);
    } catch (const SaveFormatError&) {
        return 0;
    }
    // What was read is a record like any other: it writes, and the bytes read back.
    const std::string again = SaveEncoding::Encode(*record, SaveEncoding::Binary);
    if (!SaveEncoding::Decode(again, SaveEncoding::Binary, type)) std::abort();
    return 0;
}
