// A stored document's body, as the backend's documents file may hold it, read back and taken as
// a remote command the way the game takes the commands it finds. The body either reads, within
// the limits a write keeps to, or is refused as a StoredBodyException; fields that read either
// make a command, which writes back as a document and reads as the same command, or are refused
// with std::invalid_argument naming a field. Nothing else may come out of it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "data/command/RemoteCommandData.h"
#include "platform/backend/DocumentStore.h"
#include "platform/backend/StoredBody.h"

using Pebblefen::Data::RemoteCommandData;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    Backend::Fields fields;
    try {
        fields = Backend::DocumentStore::DecodeBody(body);
    } catch (const Backend::StoredBodyException&) {
        return 0;
    }
    RemoteCommandData command;
    try {
        command = RemoteCommandData::FromDocument(fields);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    (void)command.ToString();
    // What the game writes back when it marks the command is a document like any other.
    const auto written = Backend::DocumentStore::DecodeBody(Backend::DocumentStore::EncodeBody(command.ToDocument()));
    if (!(RemoteCommandData::FromDocument(written) == command)) std::abort();
    return 0;
}
