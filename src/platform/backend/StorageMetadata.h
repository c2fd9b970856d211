#pragma once
// What the cloud file store tells about one stored object: its place, size, content hash, when it
// was last written, and the custom text pairs its uploader attached.
#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "platform/base/Clock.h"

namespace Backend {

struct StorageMetadata {
    using CustomMap = std::map<std::string, std::string>;

    std::string Bucket;  // "pebblefen-local.appspot.com"
    std::string Path;    // "SaveData/<uid>/latest.zip"
    std::string Name;    // "latest.zip"
    std::uint64_t SizeBytes = 0;
    std::string Md5Hash;  // the MD5 digest of the content in standard base64; may be empty
    Engine::UtcTime CreationTime{};
    Engine::UtcTime UpdatedTime{};  // when the object was last written (UTC)
    CustomMap CustomMetadata;
};

// The MD5 digest of `bytes` in standard base64 ("1B2M2Y8AsgTpgAmY7PhCfg==" for none), as the
// store reports it and as an uploader checks it.
std::string Md5Base64(std::span<const std::uint8_t> bytes);

}  // namespace Backend
