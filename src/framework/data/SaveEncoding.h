#pragma once
// The two encodings of a record's tree (ISaveData.h). The number is what a record's ".version"
// file holds:
//
//   0  JSON text, UTF-8, no indentation and no surrounding white space.  Read and written.
//   1  CBOR (RFC 8949) of the same tree, as nlohmann::json writes it.    Read and written;
//      the encoding this game writes.
//
// Both carry the same tree, so a record loads to equal values from either. Any other number
// throws UnsupportedEncodingError ("Unsupported json version {0}").
#include <memory>
#include <string>
#include <string_view>

#include "framework/data/ISaveData.h"
#include "framework/data/RecordType.h"

namespace Pebblefen::Framework::Data {

class SaveEncoding {
public:
    static constexpr int Json = 0;
    static constexpr int Binary = 1;

    static bool IsSupported(int encoding) { return encoding == Json || encoding == Binary; }

    // The bytes of the record. Throws UnsupportedEncodingError, SaveFormatError (a JSON tree
    // with a number JSON can't carry: NaN or infinity), or what the record's WriteFields throws.
    static std::string Encode(const ISaveData& record, int encoding);
    // A new record of `type` read from the bytes. Throws UnsupportedEncodingError, or
    // SaveFormatError when the bytes are not one whole record of that type.
    static std::unique_ptr<ISaveData> Decode(std::string_view bytes, int encoding, const RecordType& type);
};

}  // namespace Pebblefen::Framework::Data
