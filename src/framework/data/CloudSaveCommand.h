#pragma once
// Uploads the save folder to the cloud as one zip archive (CloudSaves.h has the layout): the
// latest archive on every regular cloud save, a named archive for the daily snapshots, and a
// session archive for support. It decides nothing about when; the cloud-save policy, the boot
// chain and the settings view call it.
//
// Every upload first lets the record writes queued before it end (within PendingWritesWait), so
// the archive holds what the game has saved. Every upload is checked against what was sent (CloudSaves::Matches) and repeated at once up to
// UploadAttempts times while it does not match. A latest upload that still does not match is
// replaced by the newest snapshot that is a valid archive, and the save fails anyway. A
// successful latest upload, and a replacement that matched, store the stored object's update
// time in the preference "LastSaveDate" (round-trip text), the cloud sync point.
//
// Analytics: "CloudSave" {"FirebaseId"} before each upload; "CloudSave" {"Type", "File",
// "Reason"} for "InvalidZip", "SizeMismatch" (also for a hash mismatch) and "ReplacedLatest".
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/Guid.h"
#include "framework/data/StorageReference.h"
#include "platform/async/Task.h"
#include "platform/backend/StorageMetadata.h"
#include "platform/backend/User.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Async {
class Scheduler;
}
namespace Backend {
class IAuthentication;
class IStorage;
}  // namespace Backend
namespace Engine {
class IClock;
class Preferences;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class IAnalyticsProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
class IFileIO;
}  // namespace Pebblefen::Framework::Data

namespace Pebblefen::Framework::Data {

// The local archive failed its check before any upload.
class CloudSaveIntegrityException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The stored object still differed from the sent bytes after the last attempt.
class CloudSaveMismatchException : public CloudSaveIntegrityException {
public:
    using CloudSaveIntegrityException::CloudSaveIntegrityException;
};

class CloudSaveCommand final : public Di::IInitializable {
public:
    static constexpr int UploadAttempts = 3;
    // How long an upload waits for the record writes queued before it.
    static constexpr std::chrono::milliseconds PendingWritesWait{2000};
    static constexpr const char* LastSaveDateKey = "LastSaveDate";

    using MetadataMap = Backend::StorageMetadata::CustomMap;
    // Given the bucket's root, the user id and the archive's file list.
    using CloudSaveAction =
        std::function<Async::Task<void>(StorageReference, std::string, std::vector<std::filesystem::path>)>;

    using Deps = Di::Deps<Framework::Core::IAnalyticsProvider, Backend::IStorage, Backend::IAuthentication,
                          Framework::Data::IFileIO, Engine::Preferences, Async::Scheduler, Engine::IClock>;
    // projectName: the backend project whose default bucket holds the archives; the installer
    // hands it to this command only (none throws std::invalid_argument).
    CloudSaveCommand(std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                     std::shared_ptr<Backend::IStorage> storage, std::shared_ptr<Backend::IAuthentication> auth,
                     std::shared_ptr<Framework::Data::IFileIO> fileIO, std::shared_ptr<Engine::Preferences> preferences,
                     std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Engine::IClock> clock,
                     std::string projectName = {});

    // The reference into the project's bucket.
    void Initialize() override;

    // "latest.zip".
    Async::Task<Backend::User> SaveToCloud(MetadataMap addMetaData);
    // filename + ".zip" (the policy passes CloudSaves::SnapshotName(n)).
    Async::Task<Backend::User> SaveToCloud(std::string filename, MetadataMap addMetaData);
    // The session's id, "_", the UTC time as yyyyMMddHHmmss, ".zip".
    Async::Task<Backend::User> SaveToCloud(Framework::Core::Guid sessionId, MetadataMap addMetaData);
    // The common sequence: the file list, the signed-in user (an anonymous sign-in when there
    // is none), the event "CloudSave" {"FirebaseId"}, then the action. Completes with the user
    // or fails with the first error met.
    Async::Task<Backend::User> SaveToCloud(CloudSaveAction cloudSaveAction);

    // Zips `files` into the save folder as zipName, checks the archive, uploads it with the
    // metadata and verifies the stored object (up to UploadAttempts uploads). Gives the stored
    // object's metadata; throws CloudSaveIntegrityException for an invalid local archive,
    // CloudSaveMismatchException when every attempt mismatched, or the storage's error.
    Async::Task<Backend::StorageMetadata> UploadZip(StorageReference root, std::string userId, std::string zipName,
                                                    std::vector<std::filesystem::path> files,
                                                    MetadataMap writeMetaData);
    // The newest snapshot that is a valid archive becomes the latest archive, with its own
    // metadata. Never fails: errors are logged.
    Async::Task<void> ReplaceLatestWithSnapshot(StorageReference root, std::string userId);
    void SendIntegrityEvent(const std::string& type, const std::string& fileName,
                            const std::optional<std::string>& reason);

    // The session archive's name for a session at a time.
    static std::string SessionArchiveName(const Framework::Core::Guid& sessionId, Engine::UtcTime now);

private:
    Async::Task<void> UploadNamed(StorageReference root, std::string userId, std::vector<std::filesystem::path> files,
                                  std::string zipName, MetadataMap metadata);
    Async::Task<void> UploadLatest(StorageReference root, std::string userId, std::vector<std::filesystem::path> files,
                                   MetadataMap metadata);
    void StoreLastSaveDate(const Backend::StorageMetadata& stored);

    std::string projectName_;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider_;
    std::shared_ptr<Backend::IStorage> storage_;
    std::shared_ptr<Backend::IAuthentication> auth_;
    std::shared_ptr<Framework::Data::IFileIO> fileIO_;
    std::shared_ptr<Engine::Preferences> preferences_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Engine::IClock> clock_;
    std::optional<StorageReference> storageReference_;
};

}  // namespace Pebblefen::Framework::Data
