#pragma once
// Files kept in the cloud file store, fetched whole by their "gs://bucket/folder/file" address.
// The news feed, the survey and deep-link configurations and the remote offer catalog with
// their images come through it. Failures come out of the returned task; nothing is retried.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/async/Task.h"

namespace Pebblefen::Framework::Core {

class ICloudStore {
public:
    virtual ~ICloudStore() = default;

    // The whole content of the object at `contentUrl`. With maxBytes above 0 a larger object
    // fails (the storage client's DownloadSizeExceeded) instead; 0 sets no limit.
    virtual Async::Task<std::vector<std::uint8_t>> GetBytes(std::string contentUrl, std::size_t maxBytes = 0) = 0;
    // The same content, served from a file under `cachePath` once it has been fetched there.
    // A cached file is used for ever: only deleting it brings a newer object. The limit holds for
    // the cached file too: a larger one fails the same way (and is removed, so that the next
    // fetch downloads it again).
    virtual Async::Task<std::vector<std::uint8_t>> GetBytesWithCaching(std::string url, std::filesystem::path cachePath,
                                                                       std::size_t maxBytes = 0) = 0;
};

}  // namespace Pebblefen::Framework::Core
