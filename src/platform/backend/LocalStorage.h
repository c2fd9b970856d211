#pragma once
// The cloud file store of the local backend. Objects are plain files under the backend's own
// folder, "storage/<bucket>/<folders>/<file>", each with its metadata (update time, custom
// pairs) beside them in "storage-metadata/<bucket>/<folders>/<file>.json". Addresses are
// checked name by name (StorageAddress) so that no address reaches anything outside them.
//
// Who may do what (the caller is always the session's account, never an id it names):
//   bucket        only the project's own ("<projectId>.appspot.com")
//   "SaveData/<uid>/..."     the player <uid> reads, writes, lists and deletes; nobody else
//   "SaveRestore/<uid>/..."  the player <uid> reads, lists and deletes (a support restore is
//                            applied, then removed); only support writes there
//   anything else            every signed-in player reads (shared files such as the news feed);
//                            no player writes or deletes
//   support       SupportPut writes restore archives for a player, SupportRead reads any object,
//                 each with the server's support key (SupportIdentity: a server setting, never
//                 built in; without one nobody is support)
//   Publish       puts an object as the game's operators would (no session; tests and testers)
//
// The client side waits or fails as the backend settings give each operation ("download",
// "upload", "metadata", "downloadUrl", "deleteObject", "list"; an injected failure has the
// code RetryLimitExceeded unless one is set). An operation slower than the client's retry
// time (upload, or any other) gives up after that time with RetryLimitExceeded.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/IStorage.h"
#include "platform/backend/SupportIdentity.h"

namespace Async {
class Scheduler;
}
namespace Engine {
class IClock;
}

namespace Backend {

class LocalServer;
class LocalAuthentication;
class SkippedBodies;
struct BackendConfig;
struct StorageAddress;

class LocalStorage final : public IStorage {
public:
    static constexpr const char* FolderName = "storage";
    static constexpr const char* MetadataFolderName = "storage-metadata";

    // Objects under `serverFolder`/storage, their metadata under `serverFolder`/storage-metadata
    // (metadata that does not read reported to `skipped`).
    LocalStorage(const std::filesystem::path& serverFolder, LocalServer& server, const LocalAuthentication& auth,
                 Async::Scheduler& scheduler, const BackendConfig& config, const Engine::IClock& clock,
                 SupportIdentity support, SkippedBodies* skipped = nullptr);
    ~LocalStorage() override;
    LocalStorage(const LocalStorage&) = delete;
    LocalStorage& operator=(const LocalStorage&) = delete;

    Async::Task<std::vector<std::uint8_t>> GetBytes(std::string url, std::size_t maxBytes = 0) override;
    Async::Task<StorageMetadata> PutBytes(std::string url, std::vector<std::uint8_t> bytes,
                                          StorageMetadata::CustomMap customMetadata = {}) override;
    Async::Task<StorageMetadata> GetMetadata(std::string url) override;
    Async::Task<std::string> GetDownloadUrl(std::string url) override;
    Async::Task<void> Delete(std::string url) override;
    Async::Task<std::vector<StorageMetadata>> List(std::string folderUrl) override;
    void SetMaxUploadRetryTime(double seconds) override { maxUploadRetry_ = seconds; }
    void SetMaxOperationRetryTime(double seconds) override { maxOperationRetry_ = seconds; }
    double MaxUploadRetryTime() const override { return maxUploadRetry_; }
    double MaxOperationRetryTime() const override { return maxOperationRetry_; }

    // ---- The server's side, synchronous; each throws StorageException ----
    std::vector<std::uint8_t> Read(const std::string& sessionToken, std::string_view url, std::size_t maxBytes);
    StorageMetadata Write(const std::string& sessionToken, std::string_view url, std::span<const std::uint8_t> bytes,
                          const StorageMetadata::CustomMap& customMetadata = {});
    StorageMetadata Metadata(const std::string& sessionToken, std::string_view url);
    std::string DownloadUrl(const std::string& sessionToken, std::string_view url);
    void Remove(const std::string& sessionToken, std::string_view url);
    std::vector<StorageMetadata> ListFolder(const std::string& sessionToken, std::string_view folderUrl);

    // Support staff: a restore archive for a player ("SaveRestore/<uid>/restore.zip"), and any
    // object read back. Unauthenticated without the server's support key.
    StorageMetadata SupportPut(std::string_view supportKey, std::string_view url, std::span<const std::uint8_t> bytes,
                               const StorageMetadata::CustomMap& customMetadata = {});
    std::vector<std::uint8_t> SupportRead(std::string_view supportKey, std::string_view url);

    // Every file of the player `uid` ("SaveData/<uid>/", "SaveRestore/<uid>/" in each bucket) with
    // its metadata, when the account is deleted. An id that could name another folder is refused.
    void RemoveUserData(const std::string& uid);

    StorageMetadata Publish(std::string_view url, std::string_view bytes,
                            const StorageMetadata::CustomMap& customMetadata = {});
    // Publishes each file under `folder` that the store lacks, into the project's own bucket
    // under the same path ("Feed/en/feed.json" -> "gs://<project>.appspot.com/Feed/en/feed.json"),
    // as the operators' first upload of the shared files; objects already there (a newer upload)
    // stay as they are. A file whose path is not of plain names is skipped with a warning.
    // Returns how many were published.
    std::size_t PublishMissing(const std::filesystem::path& folder);

    const std::filesystem::path& Root() const { return root_; }

private:
    enum class Access { Read, Write, Delete };

    Async::Task<void> Network(const char* operation, double retryLimit);
    std::string Caller(const std::string& sessionToken);
    void RequireSupport(std::string_view supportKey) const;
    void RequireOwnBucket(const StorageAddress& address) const;
    void Authorize(const std::string& uid, const StorageAddress& address, Access access, bool folder = false) const;
    std::filesystem::path FileOf(const StorageAddress& address) const;
    std::filesystem::path MetadataFileOf(const StorageAddress& address) const;
    StorageMetadata Store(const StorageAddress& address, std::span<const std::uint8_t> bytes,
                          const StorageMetadata::CustomMap& customMetadata);
    std::vector<std::uint8_t> Load(const StorageAddress& address, std::size_t maxBytes) const;
    StorageMetadata Describe(const StorageAddress& address) const;

    std::filesystem::path root_;
    std::filesystem::path metadataRoot_;
    LocalServer& server_;
    const LocalAuthentication& auth_;
    Async::Scheduler& scheduler_;
    const BackendConfig& config_;
    const Engine::IClock& clock_;
    SupportIdentity support_;
    SkippedBodies* skipped_;
    double maxUploadRetry_ = DefaultMaxUploadRetrySeconds;
    double maxOperationRetry_ = DefaultMaxOperationRetrySeconds;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Backend
