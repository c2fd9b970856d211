#pragma once
// Cloud file storage as the game sees it: objects named by "gs://bucket/folder/file" addresses,
// read and written whole, each with its metadata (StorageMetadata.h). Every operation carries
// the signed-in account's session and acts for that account only; failures throw
// StorageException (StorageException.h), a missing object with ObjectNotFound (the 404).
//
//   auto stored = co_await storage.PutBytes(url, bytes, {{"PlayerLevel", "12"}});
//   auto meta = co_await storage.GetMetadata(url);   // size, MD5 (base64), update time, custom map
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/backend/StorageMetadata.h"

namespace Backend {

class IStorage {
public:
    // What the client waits for before it gives up, as the storage SDK starts out.
    static constexpr double DefaultMaxUploadRetrySeconds = 600.0;
    static constexpr double DefaultMaxOperationRetrySeconds = 120.0;

    virtual ~IStorage() = default;

    // The object's whole content. With maxBytes above 0, a larger object fails with
    // DownloadSizeExceeded instead; 0 sets no limit.
    virtual Async::Task<std::vector<std::uint8_t>> GetBytes(std::string url, std::size_t maxBytes = 0) = 0;
    // Creates or replaces the object with `bytes` and the custom metadata; gives what the store
    // now holds for it.
    virtual Async::Task<StorageMetadata> PutBytes(std::string url, std::vector<std::uint8_t> bytes,
                                                  StorageMetadata::CustomMap customMetadata = {}) = 0;
    // The object's metadata, without its content.
    virtual Async::Task<StorageMetadata> GetMetadata(std::string url) = 0;
    // An address from which the object's content can be fetched with a plain request.
    virtual Async::Task<std::string> GetDownloadUrl(std::string url) = 0;
    virtual Async::Task<void> Delete(std::string url) = 0;
    // The objects directly in the folder `folderUrl` ("gs://bucket/SaveData/<uid>"), by name.
    virtual Async::Task<std::vector<StorageMetadata>> List(std::string folderUrl) = 0;

    // How long an upload, and any other operation, may take before it fails with
    // RetryLimitExceeded (seconds of game time).
    virtual void SetMaxUploadRetryTime(double seconds) = 0;
    virtual void SetMaxOperationRetryTime(double seconds) = 0;
    virtual double MaxUploadRetryTime() const = 0;
    virtual double MaxOperationRetryTime() const = 0;
};

}  // namespace Backend
