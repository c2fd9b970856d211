#pragma once
// The cloud file store of the local backend. Objects are plain files under the backend's own
// folder, "storage/<bucket>/<folders>/<file>", and addresses are checked name by name
// (StorageAddress) so that no address reaches anything outside it.
//
// Who may do what:
//   read   any object, by a signed-in caller (shared files such as the news feed, and the
//          caller's own save archives)
//   write  only by a signed-in caller, and only below a folder named by the caller's own account
//          id ("gs://bucket/SaveData/<uid>/latest.zip"), so no player can replace shared files
//          or another player's archives
//   Publish puts an object as the game's operators would (no session; tests and testers)
//
// The client side waits or fails as the backend settings give the "download" and "upload"
// operations (an injected failure has the code RetryLimitExceeded unless one is set).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/IStorage.h"

namespace Async {
class Scheduler;
}

namespace Backend {

class LocalServer;
class LocalAuthentication;
struct BackendConfig;
struct StorageAddress;

class LocalStorage final : public IStorage {
public:
    static constexpr const char* FolderName = "storage";

    // Objects under `backendFolder`/storage.
    LocalStorage(const std::filesystem::path& backendFolder, LocalServer& server, const LocalAuthentication& auth,
                 Async::Scheduler& scheduler, const BackendConfig& config);
    ~LocalStorage() override;
    LocalStorage(const LocalStorage&) = delete;
    LocalStorage& operator=(const LocalStorage&) = delete;

    Async::Task<std::vector<std::uint8_t>> GetBytes(std::string url, std::size_t maxBytes = 0) override;
    Async::Task<void> PutBytes(std::string url, std::vector<std::uint8_t> bytes) override;

    // ---- The server's side, synchronous; each throws StorageException ----
    std::vector<std::uint8_t> Read(const std::string& sessionToken, std::string_view url, std::size_t maxBytes);
    void Write(const std::string& sessionToken, std::string_view url, std::span<const std::uint8_t> bytes);
    void Publish(std::string_view url, std::string_view bytes);

    const std::filesystem::path& Root() const { return root_; }

private:
    std::string Caller(const std::string& sessionToken);
    std::filesystem::path FileOf(const StorageAddress& address) const;
    void Store(const StorageAddress& address, std::span<const std::uint8_t> bytes);

    std::filesystem::path root_;
    LocalServer& server_;
    const LocalAuthentication& auth_;
    Async::Scheduler& scheduler_;
    const BackendConfig& config_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Backend
