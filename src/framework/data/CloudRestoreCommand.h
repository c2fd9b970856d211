#pragma once
// Reads the player's cloud archives and puts one of them in place of the local save files: the
// restore archive support left ("SaveRestore/<uid>/restore.zip", deleted once applied), the
// latest archive, or any candidate (latest or a snapshot) the caller picks. Runs in the boot
// chain before the game's records are loaded; a record already in memory (the app's core
// settings) is read again by its manager (IFileIO::NoteFolderReplaced).
//
// Applying an archive: download it, check it whole (ZipFile::Validate) before any local file is
// touched, unpack it into the staging folder "<save folder>/<copy name>.restoring" (every entry
// checked before a byte is written), then swap it in (SaveFolderSwap: the folder ends with all
// of the old save files or all of the new ones, never a mix, also when the game is stopped on
// the way). A save file the archive lacks is gone afterwards; its record starts afresh.
//
// Every operation acts for the signed-in user; the callers sign in first.
// Analytics: "CloudRestoreCustom" / "CloudRestoreLatest" {"FirebaseId"} after a restore,
// "CloudRestoreInvalid" {"File", "Reason"} for an archive that fails its check.
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/data/CloudSaveCandidate.h"
#include "framework/data/StorageReference.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"

namespace Async {
class Scheduler;
}
namespace Backend {
class IAuthentication;
class IStorage;
}  // namespace Backend
namespace Pebblefen::Framework::Core {
class IAnalyticsProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
class IFileIO;
class IFileSystem;
}  // namespace Pebblefen::Framework::Data

namespace Pebblefen::Framework::Data {

// An archive that is no valid save archive.
class InvalidDataException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CloudRestoreCommand {
public:
    static constexpr const char* RestoreFileName = "restore.zip";

    using MetadataMap = std::map<std::string, std::string>;
    using Deps = Di::Deps<Framework::Core::IAnalyticsProvider, Backend::IStorage, Backend::IAuthentication,
                          Framework::Data::IFileIO, Async::Scheduler>;
    // projectName: the backend project whose default bucket holds the archives; the installer
    // hands it to this command only (none throws std::invalid_argument). Without a file system
    // the real one is used (tests pass one that stops at a chosen step).
    CloudRestoreCommand(std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                        std::shared_ptr<Backend::IStorage> storage, std::shared_ptr<Backend::IAuthentication> auth,
                        std::shared_ptr<Framework::Data::IFileIO> fileIO, std::shared_ptr<Async::Scheduler> scheduler,
                        std::string projectName = {}, std::shared_ptr<Framework::Data::IFileSystem> files = {});

    StorageReference GetRoot() const;
    // Whether an object is at `path` (from the bucket's root): its download address is known.
    // No object: false, quietly; any other failure is logged and gives false.
    Async::Task<bool> FileExists(std::string path);
    Async::Task<bool> RestoreFileExists();
    // The latest archive's custom metadata; empty when there is none. Other failures throw.
    Async::Task<MetadataMap> GetLatestMetadata();
    // CloudSaves::List with the latest archive.
    Async::Task<std::vector<CloudSaveCandidate>> ListSaves();
    // Applies, then deletes, the support restore archive. Throws InvalidDataException for an
    // invalid archive, the storage's error for a missing one or a failed download.
    Async::Task<void> RestoreCloudState();
    // Applies the latest archive; throws as RestoreCloudState.
    Async::Task<void> LatestCloudState();
    // Applies a candidate when it is valid and holds every required entry; false otherwise.
    Async::Task<bool> TryRestore(CloudSaveCandidate save, std::vector<std::string> requiredEntries);
    // Downloads the archive at `path`, checks it, and puts its files in place of the save files
    // (false, with nothing touched, when it fails its check). With deleteCloudState the archive
    // is then deleted from the store.
    Async::Task<bool> ApplyCloudState(std::string path, std::string copyFileName, bool deleteCloudState,
                                      std::optional<std::vector<std::string>> requiredEntries);

private:
    std::string UserId() const;

    std::string projectName_;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider_;
    std::shared_ptr<Backend::IStorage> storage_;
    std::shared_ptr<Backend::IAuthentication> auth_;
    std::shared_ptr<Framework::Data::IFileIO> fileIO_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Framework::Data::IFileSystem> files_;
};

}  // namespace Pebblefen::Framework::Data
