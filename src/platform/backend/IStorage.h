#pragma once
// Cloud file storage as the game sees it: objects named by "gs://bucket/folder/file" addresses,
// read and written whole. Every operation carries the signed-in account's session; failures
// throw StorageException (StorageException.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/async/Task.h"

namespace Backend {

class IStorage {
public:
    virtual ~IStorage() = default;

    // The object's whole content. With maxBytes above 0, a larger object fails with
    // DownloadSizeExceeded instead; 0 sets no limit.
    virtual Async::Task<std::vector<std::uint8_t>> GetBytes(std::string url, std::size_t maxBytes = 0) = 0;
    // Creates or replaces the object.
    virtual Async::Task<void> PutBytes(std::string url, std::vector<std::uint8_t> bytes) = 0;
};

}  // namespace Backend
