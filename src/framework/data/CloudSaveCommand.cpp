/*
 * Turns the save folder into a zip, sends it to the store and confirms what arrived. The overloads
 * of SaveToCloud differ in the action they build; the shared sequence waits for writes, lists the
 * files and finds a user, then hands these to the action, which ends in UploadZip. The latest
 * archive alone has a fallback: when its upload keeps mismatching, a stored snapshot is copied
 * over it and the mismatch is still raised. The tasks use this object's members across
 * suspensions, so the command must outlive them.
 */
#include "framework/data/CloudSaveCommand.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "framework/core/IAnalyticsProvider.h"
#include "framework/data/Cloud.h"
#include "framework/data/CloudEvents.h"
#include "framework/data/CloudSaves.h"
#include "framework/data/IFileIO.h"
#include "framework/data/RoundTripTime.h"
#include "framework/data/SaveWriteLock.h"
#include "framework/data/ZipFile.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/IStorage.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/engine/Preferences.h"

namespace Pebblefen::Framework::Data {

namespace fs = std::filesystem;
using Engine::Log;
using Framework::Data::RoundTripTime;
using Framework::Data::ZipFile;

namespace {

// Binary mode and stream-buffer iterators keep whitespace and line-end bytes unchanged. A file
// that can't be opened throws instead of giving an empty vector.
std::vector<std::uint8_t> ReadArchive(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("Can't read the archive " + file.string());
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("Can't read the archive " + file.string());
    return bytes;
}

}  // namespace

CloudSaveCommand::CloudSaveCommand(std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                                   std::shared_ptr<Backend::IStorage> storage,
                                   std::shared_ptr<Backend::IAuthentication> auth,
                                   std::shared_ptr<Framework::Data::IFileIO> fileIO,
                                   std::shared_ptr<Engine::Preferences> preferences,
                                   std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Engine::IClock> clock,
                                   std::string projectName)
    : projectName_(std::move(projectName)),
      analyticsProvider_(std::move(analyticsProvider)),
      storage_(std::move(storage)),
      auth_(std::move(auth)),
      fileIO_(std::move(fileIO)),
      preferences_(std::move(preferences)),
      scheduler_(std::move(scheduler)),
      clock_(std::move(clock)) {
    // The members are tested because the parameters have been moved from by now.
    if (!analyticsProvider_ || !storage_ || !auth_ || !fileIO_ || !preferences_ || !scheduler_ || !clock_)
        throw std::invalid_argument(
            "CloudSaveCommand needs analytics, storage, sign-in, the file layer, preferences, "
            "the scheduler and the clock");
    // The declared default for projectName is empty, so leaving the argument out ends here.
    if (projectName_.empty()) throw std::invalid_argument("CloudSaveCommand needs the backend project's id");
}

// Calling it again builds the reference anew; a save already running keeps the copy it took.
void CloudSaveCommand::Initialize() { storageReference_.emplace(storage_, *scheduler_, projectName_); }

std::string CloudSaveCommand::SessionArchiveName(const Framework::Core::Guid& sessionId, Engine::UtcTime now) {
    // Rounding down to whole seconds and then to whole days leaves a time of day from 0 up to 24
    // hours; 07:08:09.9 becomes "070809". Zero padding keeps the fields at a fixed width, so the
    // names of one session sort by time. Two archives of a session within the same second get the
    // same name.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(now);
    const auto day = std::chrono::floor<std::chrono::days>(seconds);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss<std::chrono::seconds> time{seconds - day};
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02u%02u%02d%02d%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return sessionId.ToString() + "_" + stamp + ".zip";
}

// An exception from sign-in or from the action passes straight through, so a returned user means
// the action finished without error.
Async::Task<Backend::User> CloudSaveCommand::SaveToCloud(CloudSaveAction cloudSaveAction) {
    // A save asked for before Initialize ran creates the reference itself.
    if (!storageReference_) Initialize();
    const StorageReference root = *storageReference_;
    // The archive carries every record write asked for before the upload: a write still queued
    // (a fresh folder's first records, on a busy machine) ends before the folder is listed.
    if (!fileIO_->WaitForPendingWrites(PendingWritesWait))
        Log::Warning("Cloud save: record writes still queued after " + std::to_string(PendingWritesWait.count()) +
                     " ms; the archive has the records as they are on disk");
    // This list can grow stale while the sign-in below suspends; UploadZip checks each path again
    // before zipping.
    std::vector<fs::path> files = Cloud::ArchiveFiles(fileIO_->SaveFolder());
    std::optional<Backend::User> user = auth_->CurrentUser();
    if (!user) user = co_await auth_->SignInAnonymously();
    analyticsProvider_->SendEvent(ToString(CloudEvents::CloudSave), {{"FirebaseId", user->UserId}});
    co_await cloudSaveAction(root, user->UserId, std::move(files));
    co_return *user;
}

Async::Task<Backend::User> CloudSaveCommand::SaveToCloud(MetadataMap addMetaData) {
    // The lambda is a plain function that passes everything to UploadLatest by value. Made into a
    // coroutine, it would depend on its captures living until the upload ends.
    return SaveToCloud(
        CloudSaveAction([this, addMetaData](StorageReference root, std::string userId, std::vector<fs::path> files) {
            return UploadLatest(std::move(root), std::move(userId), std::move(files), addMetaData);
        }));
}

Async::Task<Backend::User> CloudSaveCommand::SaveToCloud(std::string filename, MetadataMap addMetaData) {
    // The extension is added here, so filename must come without it: "Snapshot3" is stored as
    // "Snapshot3.zip".
    return SaveToCloud(CloudSaveAction(
        [this, filename, addMetaData](StorageReference root, std::string userId, std::vector<fs::path> files) {
            return UploadNamed(std::move(root), std::move(userId), std::move(files), filename + ".zip", addMetaData);
        }));
}

Async::Task<Backend::User> CloudSaveCommand::SaveToCloud(Framework::Core::Guid sessionId, MetadataMap addMetaData) {
    return SaveToCloud(CloudSaveAction(
        [this, sessionId, addMetaData](StorageReference root, std::string userId, std::vector<fs::path> files) {
            // Named when the upload starts, not when it was asked for.
            return UploadNamed(std::move(root), std::move(userId), std::move(files),
                               SessionArchiveName(sessionId, clock_->UtcNow()), addMetaData);
        }));
}

// Unlike UploadLatest, this has no fallback and leaves the last save date alone: a mismatch goes
// to the caller as it is, and the stored object's metadata is dropped.
Async::Task<void> CloudSaveCommand::UploadNamed(StorageReference root, std::string userId, std::vector<fs::path> files,
                                                std::string zipName, MetadataMap metadata) {
    co_await UploadZip(std::move(root), std::move(userId), std::move(zipName), std::move(files), std::move(metadata));
}

// Only a mismatch leads to the snapshot fallback. An invalid local zip throws the base class
// CloudSaveIntegrityException, which passes the handler: nothing was sent, so there is nothing to
// replace.
Async::Task<void> CloudSaveCommand::UploadLatest(StorageReference root, std::string userId, std::vector<fs::path> files,
                                                 MetadataMap metadata) {
    // co_await is not allowed inside a catch handler, so the exception is kept here and the
    // replacement is awaited after the handler ends.
    std::exception_ptr mismatch;
    try {
        // root and userId are copied because the fallback still needs them; files and metadata can
        // be moved.
        const auto stored =
            co_await UploadZip(root, userId, CloudSaveCandidate::LatestFileName, std::move(files), std::move(metadata));
        StoreLastSaveDate(stored);
        co_return;
    } catch (const CloudSaveMismatchException&) {
        mismatch = std::current_exception();
    }
    co_await ReplaceLatestWithSnapshot(std::move(root), std::move(userId));
    // The save fails even when a snapshot was put in place, since the cloud then holds an older
    // archive than the one that was to be uploaded.
    std::rethrow_exception(mismatch);
}

Async::Task<Backend::StorageMetadata> CloudSaveCommand::UploadZip(StorageReference root, std::string userId,
                                                                  std::string zipName, std::vector<fs::path> files,
                                                                  MetadataMap writeMetaData) {
    // Zipped, checked and read in one stretch, so two uploads never share the local archive.
    // The zip reads the folder in a turn of the save writes, so no record is replaced half-way
    // through; a file listed before and gone since (the analytics' pending events, removed once
    // sent) is left out rather than failing the upload.
    const fs::path archive = fileIO_->SaveFolder() / zipName;
    std::vector<fs::path> present;
    // present is captured by reference and its size is used right after, so the lambda must have
    // finished when Run returns.
    Framework::Data::SaveWriteLock::Take()->Run([&] {
        for (auto& file : files) {
            // The error_code overload reports a missing file as false instead of throwing.
            std::error_code ec;
            if (fs::is_regular_file(file, ec))
                present.push_back(std::move(file));
            else
                Log::Info("Cloud save: " + file.filename().string() + " is gone since the folder was listed");
        }
        ZipFile::Zip(present, archive, clock_->UtcNow());
    });
    std::optional<std::string> reason;
    // The count passed is that of the files really zipped: with 12 listed and 1 gone it is 11.
    if (!ZipFile::Validate(archive, static_cast<int>(present.size()), reason)) {
        SendIntegrityEvent("InvalidZip", zipName, reason);
        throw CloudSaveIntegrityException("Refusing to upload " + zipName + ": " + reason.value_or(""));
    }
    // Read once, so each attempt sends and compares the same bytes. No co_await may be put between
    // the zipping and this line: another upload with the same name could then overwrite the
    // archive.
    const std::vector<std::uint8_t> bytes = ReadArchive(archive);
    const std::string target = root.Url(CloudSaves::PathFor(userId, zipName));
    // The loop ends by a match, by the throw below or by an error from PutBytes, which is not
    // retried. With UploadAttempts at 3, mismatches on attempts 1 and 2 go round again and the
    // third throws, after three "SizeMismatch" events.
    for (int attempt = 1;; ++attempt) {
        Backend::StorageMetadata stored = co_await root.Client().PutBytes(target, bytes, writeMetaData);
        std::optional<std::string> mismatch;
        if (CloudSaves::Matches(stored, bytes, mismatch)) co_return stored;
        // Matches fills mismatch whenever it returns false, so it can be dereferenced here.
        Log::Error("Uploaded " + zipName + " doesn't match local (attempt " + std::to_string(attempt) +
                   "): " + *mismatch);
        SendIntegrityEvent("SizeMismatch", zipName, mismatch);
        if (attempt >= UploadAttempts)
            throw CloudSaveMismatchException("Uploaded " + zipName + " still doesn't match after " +
                                             std::to_string(attempt) + " attempts: " + *mismatch);
    }
}

Async::Task<void> CloudSaveCommand::ReplaceLatestWithSnapshot(StorageReference root, std::string userId) {
    try {
        // The latest archive is left out because it is the one being replaced. The list comes
        // newest first, so the first valid entry is the most recent usable one.
        const auto snapshots = co_await CloudSaves::List(root, userId, false);
        for (const auto& snapshot : snapshots) {
            const auto bytes = co_await root.Client().GetBytes(root.Url(CloudSaves::PathFor(userId, snapshot.FileName)),
                                                               ZipFile::MaxTotalBytes);
            std::optional<std::string> reason;
            // An invalid snapshot is passed over for the next older one; if none is valid, nothing
            // is uploaded.
            if (!ZipFile::Validate(bytes, nullptr, reason)) continue;
            const auto stored = co_await root.Client().PutBytes(
                root.Url(CloudSaves::PathFor(userId, CloudSaveCandidate::LatestFileName)), bytes, snapshot.Metadata);
            std::optional<std::string> mismatch;
            if (CloudSaves::Matches(stored, bytes, mismatch)) {
                StoreLastSaveDate(stored);
                SendIntegrityEvent("ReplacedLatest", snapshot.FileName, std::nullopt);
            }
            // Only one valid snapshot is tried: when its upload doesn't match, no older one is
            // sent, and neither the date nor the event is recorded.
            break;
        }
    } catch (const std::exception& e) {
        // Logged and not passed on, so that UploadLatest rethrows the mismatch that led here
        // rather than this later error.
        Log::Exception(e, "CloudSaveCommand.ReplaceLatestWithSnapshot");
    }
}

void CloudSaveCommand::StoreLastSaveDate(const Backend::StorageMetadata& stored) {
    // The store's own time is kept, not the local clock's, so it can be compared with the Updated
    // value of listed archives.
    preferences_->SetString(LastSaveDateKey, RoundTripTime::Format(stored.UpdatedTime));
    preferences_->Save();
}

void CloudSaveCommand::SendIntegrityEvent(const std::string& type, const std::string& fileName,
                                          const std::optional<std::string>& reason) {
    Framework::Core::EventParameters parameters{{"Type", type}, {"File", fileName}};
    // The parameter is left out rather than sent empty; "ReplacedLatest" has no reason.
    if (reason) parameters.emplace_back("Reason", *reason);
    analyticsProvider_->SendEvent(ToString(CloudEvents::CloudSave), parameters);
}

}  // namespace Pebblefen::Framework::Data
