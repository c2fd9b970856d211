/*
 * Looks up the signed-in user's archives in the cloud store and replaces the local save files with
 * one of them. RestoreCloudState, LatestCloudState and TryRestore each work out a path and hand it
 * to ApplyCloudState, which downloads, checks, unpacks and swaps in that order. The first two turn
 * a failed check into an exception and report success to analytics; TryRestore passes the result
 * back and leaves the rest to its caller. The queries, such as FileExists and GetLatestMetadata,
 * leave the save folder alone.
 */
#include "framework/data/CloudRestoreCommand.h"

#include <chrono>
#include <system_error>

#include "framework/core/IAnalyticsProvider.h"
#include "framework/data/CloudEvents.h"
#include "framework/data/CloudSaves.h"
#include "framework/data/IFileIO.h"
#include "framework/data/PosixFileSystem.h"
#include "framework/data/SaveFolderSwap.h"
#include "framework/data/ZipFile.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/IStorage.h"
#include "platform/base/Log.h"

namespace Pebblefen::Framework::Data {

namespace fs = std::filesystem;
using Engine::Log;
using Framework::Data::ZipFile;

CloudRestoreCommand::CloudRestoreCommand(std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                                         std::shared_ptr<Backend::IStorage> storage,
                                         std::shared_ptr<Backend::IAuthentication> auth,
                                         std::shared_ptr<Framework::Data::IFileIO> fileIO,
                                         std::shared_ptr<Async::Scheduler> scheduler, std::string projectName,
                                         std::shared_ptr<Framework::Data::IFileSystem> files)
    : projectName_(std::move(projectName)),
      analyticsProvider_(std::move(analyticsProvider)),
      storage_(std::move(storage)),
      auth_(std::move(auth)),
      fileIO_(std::move(fileIO)),
      scheduler_(std::move(scheduler)),
      files_(files ? std::move(files) : std::make_shared<Framework::Data::PosixFileSystem>()) {
    // The members are tested, not the parameters, which have been moved from by now. The file
    // system is not in the list because it has a default.
    if (!analyticsProvider_ || !storage_ || !auth_ || !fileIO_ || !scheduler_)
        throw std::invalid_argument(
            "CloudRestoreCommand needs analytics, storage, sign-in, the file layer and the scheduler");
    if (projectName_.empty()) throw std::invalid_argument("CloudRestoreCommand needs the backend project's id");
}

// Built afresh for each operation; the coroutines keep it in a local, so it lives on across their
// co_await.
StorageReference CloudRestoreCommand::GetRoot() const { return StorageReference(storage_, *scheduler_, projectName_); }

std::string CloudRestoreCommand::UserId() const {
    const auto user = auth_->CurrentUser();
    // Without a user there is no folder to address, so the operations that build a user's path
    // stop here before any request.
    if (!user) throw std::runtime_error("CloudRestoreCommand: nobody is signed in");
    return user->UserId;
}

Async::Task<bool> CloudRestoreCommand::FileExists(std::string path) {
    Log::Info("Get url for restore file");
    const StorageReference root = GetRoot();
    std::exception_ptr failure;
    try {
        co_await root.Client().GetDownloadUrl(root.Url(path));
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    // A missing object is the normal answer "no" and stays out of the error log.
    if (!CloudSaves::IsNotFound(failure)) {
        try {
            // Rethrown to get at the std::exception that the log call takes; the handler ends it,
            // and the result is false.
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            Log::Exception(e, "CloudRestoreCommand.FileExists");
        }
    }
    co_return false;
}

Async::Task<bool> CloudRestoreCommand::RestoreFileExists() {
    co_return co_await FileExists("SaveRestore/" + UserId() + "/" + RestoreFileName);
}

Async::Task<CloudRestoreCommand::MetadataMap> CloudRestoreCommand::GetLatestMetadata() {
    const StorageReference root = GetRoot();
    const std::string path = CloudSaves::PathFor(UserId(), CloudSaveCandidate::LatestFileName);
    std::exception_ptr failure;
    try {
        const auto meta = co_await root.Client().GetMetadata(root.Url(path));
        co_return meta.CustomMetadata;
    } catch (...) {
        failure = std::current_exception();
    }
    // Other failures go to the caller, so a lost connection is not taken for a player without a
    // cloud save.
    if (!CloudSaves::IsNotFound(failure)) std::rethrow_exception(failure);
    Log::Info("No cloud save exists at " + path + "; treating remote metadata as empty");
    co_return MetadataMap{};
}

Async::Task<std::vector<CloudSaveCandidate>> CloudRestoreCommand::ListSaves() {
    co_return co_await CloudSaves::List(GetRoot(), UserId(), true);
}

Async::Task<void> CloudRestoreCommand::RestoreCloudState() {
    // Read once before the first co_await, so the path and the event name the same user even if
    // the sign-in changes meanwhile.
    const std::string uid = UserId();
    const std::string path = "SaveRestore/" + uid + "/" + RestoreFileName;
    // std::nullopt asks for no particular entries; the flag before it has the archive deleted from
    // the store after it is applied.
    if (!co_await ApplyCloudState(path, RestoreFileName, true, std::nullopt))
        throw InvalidDataException(path + " is not a valid save archive");
    analyticsProvider_->SendEvent(ToString(CloudEvents::CloudRestoreCustom), {{"FirebaseId", uid}});
}

Async::Task<void> CloudRestoreCommand::LatestCloudState() {
    const std::string uid = UserId();
    const std::string path = CloudSaves::PathFor(uid, CloudSaveCandidate::LatestFileName);
    if (!co_await ApplyCloudState(path, CloudSaveCandidate::LatestFileName, false, std::nullopt))
        throw InvalidDataException(path + " is not a valid save archive");
    // Reached only when the swap is done; a failed download, check or swap leaves by an exception
    // before this.
    analyticsProvider_->SendEvent(ToString(CloudEvents::CloudRestoreLatest), {{"FirebaseId", uid}});
}

Async::Task<bool> CloudRestoreCommand::TryRestore(CloudSaveCandidate save, std::vector<std::string> requiredEntries) {
    // The candidate's file name serves twice: for the path in the store and for the name of the
    // local staging folder.
    co_return co_await ApplyCloudState(CloudSaves::PathFor(UserId(), save.FileName), save.FileName, false,
                                       std::move(requiredEntries));
}

// The order of steps protects the local saves: nothing in the save folder changes until the
// archive has passed its check, and no save file is replaced until the archive is fully unpacked.
// The parameters are taken by value because the coroutine still uses them after it has been
// suspended.
Async::Task<bool> CloudRestoreCommand::ApplyCloudState(std::string path, std::string copyFileName,
                                                       bool deleteCloudState,
                                                       std::optional<std::vector<std::string>> requiredEntries) {
    const StorageReference root = GetRoot();
    // Whole archives of the save folder; one far larger than an unpacked save folder may be is
    // refused before it fills memory.
    const std::vector<std::uint8_t> bytes = co_await root.Client().GetBytes(root.Url(path), ZipFile::MaxTotalBytes);

    std::optional<std::string> reason;
    // A null pointer means no required entries. It points into this coroutine's own parameter,
    // which outlives the call.
    if (!ZipFile::Validate(bytes, requiredEntries ? &*requiredEntries : nullptr, reason)) {
        Log::Error("Cloud save " + path + " is invalid: " + reason.value_or(""));
        // The event carries the short file name, not the path, which contains the user's id; the
        // log line above has the full path.
        analyticsProvider_->SendEvent(ToString(CloudEvents::CloudRestoreInvalid),
                                      {{"File", copyFileName}, {"Reason", reason.value_or("")}});
        co_return false;
    }

    Framework::Data::SaveFolderSwap swap(fileIO_->SaveFolder(), *files_);
    const fs::path staging = swap.StagingFolder(copyFileName);
    // A run that was stopped may have left files in this folder; they would be swapped in together
    // with the new ones.
    fs::remove_all(staging);
    fs::create_directories(staging);
    std::error_code ec;
    try {
        ZipFile::UnZip(staging, bytes);
    } catch (...) {
        // The error code keeps a failed clean-up from throwing, so the caller gets the unpacking
        // error that is rethrown next. The save files are untouched at this point.
        fs::remove_all(staging, ec);
        throw;
    }
    // A record write still queued from before (the world that was just unloaded) must not land
    // in the restored set.
    fileIO_->WaitForPendingWrites(std::chrono::seconds(5));
    swap.Apply(staging);  // puts the old files back and cleans up when it fails
    // Comes after Apply has returned: a failed swap throws past it, and no manager is told to read
    // its record again.
    fileIO_->NoteFolderReplaced();
    // The restore has succeeded by now, so a failure here is ignored; the next restore with the
    // same copy name clears the folder first.
    fs::remove_all(staging, ec);

    // Deleted last, so that a restore that fails earlier still finds its archive at the next try.
    // An error from Delete reaches the caller with the new files already in place.
    if (deleteCloudState) co_await root.Client().Delete(root.Url(path));
    co_return true;
}

}  // namespace Pebblefen::Framework::Data
