/*
 * Keeps cloud objects as files on disk and plays both ends of the service. A client call first
 * awaits Network, which acts out the configured delay or failure, and then runs the matching
 * synchronous server method with the current session token. That method finds the caller, parses
 * the address and checks permission before it looks at the disk. Content and metadata lie in two
 * parallel trees and are replaced by two separate renames, so the content hash in the metadata
 * decides whether the two belong together. Load, Store and Describe check no permission
 * themselves; their callers must have done so.
 */
#include "platform/backend/LocalStorage.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "platform/async/Scheduler.h"
#include "platform/backend/BackendConfig.h"
#include "platform/backend/LocalAuthentication.h"
#include "platform/backend/LocalServer.h"
#include "platform/backend/StorageAddress.h"
#include "platform/backend/StorageException.h"
#include "platform/backend/StoredBody.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/RandomId.h"

namespace Backend {

namespace fs = std::filesystem;

namespace {

// Update times are kept in 100 ns steps, the finest the round-trip time text shows.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// Authorize ties these two top folders to single players and RemoveUserData empties the same two,
// so another per-player folder has to be added in both.
constexpr std::string_view SaveDataFolder = "SaveData";
constexpr std::string_view SaveRestoreFolder = "SaveRestore";
// Part of the temporary names WriteWhole makes; ListFolder leaves out names that contain it.
constexpr std::string_view UploadMark = ".upload-";

// FileOf and MetadataFileOf join the names without a check of their own, so a url has to pass
// through here before it becomes a path.
StorageAddress AddressOf(std::string_view url) {
    auto address = StorageAddress::Parse(url);
    if (!address) throw StorageException(StorageErrorCode::InvalidUrl, "Not a cloud storage address of plain names.");
    return *std::move(address);
}

// A negative code counts as not set; zero and above are cast to the enum without a range check.
[[noreturn]] void ThrowInjected(const OperationBehaviour& behaviour) {
    const auto code =
        behaviour.code >= 0 ? static_cast<StorageErrorCode>(behaviour.code) : StorageErrorCode::RetryLimitExceeded;
    throw StorageException(code, behaviour.failure);
}

[[noreturn]] void ThrowNotFound() {
    throw StorageException(StorageErrorCode::ObjectNotFound, "Object does not exist at location.");
}

// Raised before the disk is looked at, so a refused caller gets the same answer whether or not the
// object exists.
[[noreturn]] void ThrowRefused() {
    throw StorageException(StorageErrorCode::Unauthorized, "User does not have permission to access this object.");
}

// Rounds down, also before the epoch: 1.23456789 s gives 12,345,678 ticks, and -50 ns gives -1
// rather than 0.
std::int64_t TicksOf(Engine::UtcTime time) { return std::chrono::floor<Ticks>(time.time_since_epoch()).count(); }
Engine::UtcTime TimeOf(std::int64_t ticks) {
    return Engine::UtcTime(std::chrono::duration_cast<Engine::UtcTime::duration>(Ticks(ticks)));
}

// Does not follow a link in the last name, so a link counts as no object. A missing file or a
// failed query gives false instead of an exception.
bool IsRegularFile(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(file, ec));
}

// Writes aside, then renames over the old file: a reader sees the old file or the new one.
void WriteWhole(const fs::path& file, std::span<const std::uint8_t> bytes, std::string_view what) {
    std::error_code ec;
    // An error here is not tested, because opening the temporary file below then fails and is
    // reported there.
    fs::create_directories(file.parent_path(), ec);
    // Objects and folders share one set of names on disk: once "a/b/c" is stored, "a/b" is a
    // folder and cannot become an object.
    if (fs::is_directory(fs::symlink_status(file, ec)))
        throw StorageException(StorageErrorCode::Unknown, "A folder already has this object's name.");
    // The temporary file sits in the target's own folder so that the rename stays within one file
    // system. The random id keeps two writes of the same object apart: "feed.json" is written as
    // ".feed.json.upload-" and the id.
    const fs::path temp =
        file.parent_path() / ("." + file.filename().string() + std::string(UploadMark) + Engine::NewRandomHexId());
    {
        // The enclosing block closes the stream before the rename; Windows does not rename a file
        // that is held open like this.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Pushes the buffered bytes out now, so that a full disk shows in the test below. Left to
        // the destructor, that failure would go unnoticed and a cut-off file would replace the
        // good one.
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            Engine::Log::Error("[Backend] " + std::string(what) + " could not be stored");
            throw StorageException(StorageErrorCode::Unknown, "The object could not be stored.");
        }
    }
    fs::rename(temp, file, ec);
    // The old file is still in place when the rename fails, so just the temporary copy has to go.
    if (ec) {
        fs::remove(temp, ec);
        throw StorageException(StorageErrorCode::Unknown, "The object could not be stored.");
    }
}

std::vector<std::uint8_t> ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw StorageException(StorageErrorCode::Unknown, "The object could not be read.");
    // Reads to the end of the file, and an empty file gives an empty vector. The extra parentheses
    // keep the line from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw StorageException(StorageErrorCode::Unknown, "The object could not be read.");
    return bytes;
}

// What the store keeps beside an object. The content's hash is in it, so that metadata left
// from an earlier version of the object (a crash between the two renames) is recognised and
// not reported for the new content.
struct Sidecar {
    // Both times are tick counts from TicksOf, where 10,000,000 is one second after the epoch.
    std::int64_t created = 0;
    std::int64_t updated = 0;
    std::string md5;
    StorageMetadata::CustomMap custom;
};

// Throws StoredBodyException (before anything is written) for metadata past what reads back.
std::string Encode(const Sidecar& s) {
    nlohmann::json doc;
    doc["created"] = s.created;
    doc["updated"] = s.updated;
    doc["md5"] = s.md5;
    doc["metadata"] = s.custom;
    // With `replace`, bytes that are not valid UTF-8 become the replacement character; the default
    // handler would throw. Such a custom value therefore reads back changed.
    std::string text = doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    StoredBody::CheckWritten(text);
    return text;
}

// The metadata beside an object; none when there is none or it does not read (reported to
// `skipped` when it is past the limits of a stored body or not JSON).
std::optional<Sidecar> DecodeSidecar(const fs::path& file, const std::string& where, SkippedBodies* skipped) {
    if (!IsRegularFile(file)) return std::nullopt;
    try {
        // A missing key or a wrong type makes the json calls throw, which the general catch below
        // logs. A half-filled Sidecar is thus not returned.
        const auto doc = StoredBody::Parse(StoredBody::ReadFile(file));
        Sidecar s;
        s.created = doc.at("created").get<std::int64_t>();
        s.updated = doc.at("updated").get<std::int64_t>();
        s.md5 = doc.at("md5").get<std::string>();
        s.custom = doc.at("metadata").get<StorageMetadata::CustomMap>();
        return s;
    } catch (const StoredBodyException& e) {
        SkippedBodies::Report(skipped, {"Object metadata", where, e.Error(), e.Detail()});
        return std::nullopt;
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("[Backend] Object metadata unreadable, the object is reported without it: ") +
                             e.what());
        return std::nullopt;
    }
}

}  // namespace

// Keeps references to the server, authentication, scheduler, config and clock, so these must
// outlive the store. Nothing is created on disk here; WriteWhole makes the folders when first
// needed.
LocalStorage::LocalStorage(const fs::path& serverFolder, LocalServer& server, const LocalAuthentication& auth,
                           Async::Scheduler& scheduler, const BackendConfig& config, const Engine::IClock& clock,
                           SupportIdentity support, SkippedBodies* skipped)
    : root_(serverFolder / FolderName),
      metadataRoot_(serverFolder / MetadataFolderName),
      server_(server),
      auth_(auth),
      scheduler_(scheduler),
      config_(config),
      clock_(clock),
      support_(std::move(support)),
      skipped_(skipped) {}

// Releasing alive_ is what tells a Network call still waiting that the store is gone.
LocalStorage::~LocalStorage() = default;

// ---- Client side ----

Async::Task<void> LocalStorage::Network(const char* operation, double retryLimit) {
    // Copied before the wait, so a setting changed meanwhile takes effect from the next operation.
    const OperationBehaviour behaviour = config_.Operation(operation);
    // Held in the coroutine's own frame, because `this` may be destroyed during the wait. No
    // member may be used after the co_await until this has been tested.
    std::weak_ptr<int> alive = alive_;
    // With a limit of 600 s, a delay of 700 s waits 600 s and then fails, while a delay of exactly
    // 600 s goes through. Being too slow takes precedence over an injected failure.
    const bool tooSlow = behaviour.delaySeconds > retryLimit;
    co_await scheduler_.Delay(tooSlow ? retryLimit : behaviour.delaySeconds);
    // The exception also leaves the awaiting client method before it reaches auth_ or other
    // members.
    if (alive.expired()) throw StorageException(StorageErrorCode::Cancelled, "The backend has shut down.");
    if (tooSlow)
        throw StorageException(StorageErrorCode::RetryLimitExceeded,
                               "The maximum retry time for the operation was exceeded.");
    if (!behaviour.failure.empty()) ThrowInjected(behaviour);
}

// The client methods take their arguments by value because the coroutine goes on after the
// caller's expression has ended; a view or reference could dangle by then.
Async::Task<std::vector<std::uint8_t>> LocalStorage::GetBytes(std::string url, std::size_t maxBytes) {
    co_await Network(Operations::Download, maxOperationRetry_);
    // The token is read after the wait, so signing out or switching accounts meanwhile decides
    // whose rights apply.
    co_return Read(auth_.SessionToken(), url, maxBytes);
}

Async::Task<StorageMetadata> LocalStorage::PutBytes(std::string url, std::vector<std::uint8_t> bytes,
                                                    StorageMetadata::CustomMap customMetadata) {
    co_await Network(Operations::Upload, maxUploadRetry_);
    // A timeout or injected failure has already thrown in Network, so it leaves the stored object
    // as it was.
    co_return Write(auth_.SessionToken(), url, bytes, customMetadata);
}

Async::Task<StorageMetadata> LocalStorage::GetMetadata(std::string url) {
    co_await Network(Operations::GetMetadata, maxOperationRetry_);
    co_return Metadata(auth_.SessionToken(), url);
}

Async::Task<std::string> LocalStorage::GetDownloadUrl(std::string url) {
    co_await Network(Operations::DownloadUrl, maxOperationRetry_);
    co_return DownloadUrl(auth_.SessionToken(), url);
}

Async::Task<void> LocalStorage::Delete(std::string url) {
    co_await Network(Operations::DeleteObject, maxOperationRetry_);
    Remove(auth_.SessionToken(), url);
}

Async::Task<std::vector<StorageMetadata>> LocalStorage::List(std::string folderUrl) {
    co_await Network(Operations::List, maxOperationRetry_);
    co_return ListFolder(auth_.SessionToken(), folderUrl);
}

// ---- Who may do what ----

std::string LocalStorage::Caller(const std::string& sessionToken) {
    auto uid = server_.Accounts().SessionOwner(sessionToken);
    // A session alone is not enough: its account must still exist, so a token left over from a
    // removed account is turned away.
    if (!uid || !server_.Accounts().Find(*uid))
        throw StorageException(StorageErrorCode::Unauthenticated,
                               "User is not authenticated, please authenticate and try again.");
    return *uid;
}

void LocalStorage::RequireSupport(std::string_view supportKey) const {
    if (!support_.Accepts(supportKey)) throw StorageException(StorageErrorCode::Unauthenticated, "Not a support key.");
}

// Publish does not come through here, so it can write to a bucket that players of this project
// cannot reach.
void LocalStorage::RequireOwnBucket(const StorageAddress& address) const {
    if (address.bucket != StorageAddress::DefaultBucketOf(config_.projectId))
        throw StorageException(StorageErrorCode::Unauthorized, "This project has no access to that bucket.");
}

// For the player "u1", the object "SaveData/u1/a.sav" has three names and passes. "SaveData/u1"
// has two, which is enough for listing it as a folder but not for using it as an object, and
// "SaveData" alone is refused in both cases.
void LocalStorage::Authorize(const std::string& uid, const StorageAddress& address, Access access, bool folder) const {
    RequireOwnBucket(address);
    const auto& s = address.segments;
    const bool saveData = s.front() == SaveDataFolder;
    const bool saveRestore = s.front() == SaveRestoreFolder;
    if (!saveData && !saveRestore) {
        // Shared files: everybody reads them, only the operators change them.
        if (access != Access::Read) ThrowRefused();
        return;
    }
    // A player's own folder directly below the prefix, and what is inside it.
    const std::size_t least = folder ? 2 : 3;
    // The length is tested first, which keeps s[1] within range.
    if (s.size() < least || s[1] != uid) ThrowRefused();
    if (saveRestore && access == Access::Write) ThrowRefused();  // support writes restore archives
}

// ---- Server side ----

void LocalStorage::RemoveUserData(const std::string& uid) {
    // An empty id would make the path below the whole prefix folder, and remove_all would take
    // every player's files. Separators and dots could lead to another folder, so an id with a dot
    // anywhere is refused too.
    if (uid.empty() || uid.find_first_of("/\\.") != std::string::npos)
        throw std::invalid_argument("not an account id: " + uid);
    std::error_code ec;
    for (const fs::path& top : {root_, metadataRoot_}) {
        // A tree that does not exist yet has nothing to remove and is no error.
        if (!fs::is_directory(top, ec)) continue;
        for (const auto& bucket : fs::directory_iterator(top, ec)) {
            if (!bucket.is_directory(ec)) continue;
            for (std::string_view prefix : {SaveDataFolder, SaveRestoreFolder}) {
                const fs::path folder = bucket.path() / prefix / uid;
                // A folder that is not there gives no error, so a player without files passes. A
                // real failure throws midway; what was removed before stays removed, and a
                // repeated call carries on with the rest.
                fs::remove_all(folder, ec);
                if (ec) throw std::system_error(ec, "removing " + folder.string());
                fs::path metadata = folder;
                fs::remove(metadata.concat(".json"), ec);  // a folder's own sidecar, if any
                ec.clear();
            }
        }
    }
}

fs::path LocalStorage::FileOf(const StorageAddress& address) const {
    fs::path file = root_ / address.bucket;
    for (const auto& segment : address.segments) file /= segment;
    return file;
}

fs::path LocalStorage::MetadataFileOf(const StorageAddress& address) const {
    fs::path file = metadataRoot_ / address.bucket;
    for (const auto& segment : address.segments) file /= segment;
    // Appends to the full name instead of replacing the extension, so "a.zip" and "a.txt" get
    // "a.zip.json" and "a.txt.json" and do not share one file.
    return file.concat(".json");
}

std::vector<std::uint8_t> LocalStorage::Read(const std::string& sessionToken, std::string_view url,
                                             std::size_t maxBytes) {
    // The session is checked before the url, so a caller who is not signed in hears
    // Unauthenticated even for a malformed address.
    const std::string uid = Caller(sessionToken);
    const StorageAddress address = AddressOf(url);
    Authorize(uid, address, Access::Read);
    return Load(address, maxBytes);
}

StorageMetadata LocalStorage::Write(const std::string& sessionToken, std::string_view url,
                                    std::span<const std::uint8_t> bytes,
                                    const StorageMetadata::CustomMap& customMetadata) {
    const std::string uid = Caller(sessionToken);
    const StorageAddress address = AddressOf(url);
    Authorize(uid, address, Access::Write);
    return Store(address, bytes, customMetadata);
}

StorageMetadata LocalStorage::Metadata(const std::string& sessionToken, std::string_view url) {
    const std::string uid = Caller(sessionToken);
    const StorageAddress address = AddressOf(url);
    Authorize(uid, address, Access::Read);
    return Describe(address);
}

std::string LocalStorage::DownloadUrl(const std::string& sessionToken, std::string_view url) {
    const std::string uid = Caller(sessionToken);
    const StorageAddress address = AddressOf(url);
    Authorize(uid, address, Access::Read);
    const fs::path file = FileOf(address);
    // Throws here rather than handing out an address that fetches nothing.
    if (!IsRegularFile(file)) ThrowNotFound();
    // The objects are files, so a file address fetches the content with a plain request.
    return "file://" + fs::absolute(file).string();
}

void LocalStorage::Remove(const std::string& sessionToken, std::string_view url) {
    const std::string uid = Caller(sessionToken);
    const StorageAddress address = AddressOf(url);
    Authorize(uid, address, Access::Delete);
    const fs::path file = FileOf(address);
    if (!IsRegularFile(file)) ThrowNotFound();
    std::error_code ec;
    // fs::remove returns false without an error when the file has already vanished, so both
    // results are tested.
    if (!fs::remove(file, ec) || ec)
        throw StorageException(StorageErrorCode::Unknown, "The object could not be deleted.");
    // The content goes first. Should the metadata stay behind, Store ignores it while there is no
    // object, and Describe uses it just for content with the same hash.
    fs::remove(MetadataFileOf(address), ec);
}

std::vector<StorageMetadata> LocalStorage::ListFolder(const std::string& sessionToken, std::string_view folderUrl) {
    const std::string uid = Caller(sessionToken);
    const StorageAddress folder = AddressOf(folderUrl);
    Authorize(uid, folder, Access::Read, true);
    std::vector<StorageMetadata> found;
    std::error_code ec;
    // A folder that does not exist sets `ec` and yields an empty list, not ObjectNotFound.
    for (const auto& entry : fs::directory_iterator(FileOf(folder), ec)) {
        const std::string name = entry.path().filename().string();
        // Subfolders are passed over, so the listing is one level deep; uploads still being
        // written are left out as well.
        if (!IsRegularFile(entry.path()) || name.find(UploadMark) != std::string::npos) continue;
        StorageAddress object = folder;
        object.segments.push_back(name);
        // Describe reads and hashes the whole file, so the cost of a listing grows with the bytes
        // in the folder, not just with the number of files.
        found.push_back(Describe(object));
    }
    // The directory walk promises no order; sorting gives the same list each time.
    std::sort(found.begin(), found.end(),
              [](const StorageMetadata& a, const StorageMetadata& b) { return a.Name < b.Name; });
    return found;
}

StorageMetadata LocalStorage::SupportPut(std::string_view supportKey, std::string_view url,
                                         std::span<const std::uint8_t> bytes,
                                         const StorageMetadata::CustomMap& customMetadata) {
    RequireSupport(supportKey);
    const StorageAddress address = AddressOf(url);
    RequireOwnBucket(address);
    // Asks for prefix, player folder and file name, as in "SaveRestore/u1/restore.zip". The
    // player's name is not looked up among the accounts here.
    if (address.segments.size() < 3 || address.segments.front() != SaveRestoreFolder) ThrowRefused();
    Engine::Log::Info("[Backend] Support stored " + address.Path());
    return Store(address, bytes, customMetadata);
}

std::vector<std::uint8_t> LocalStorage::SupportRead(std::string_view supportKey, std::string_view url) {
    RequireSupport(supportKey);
    const StorageAddress address = AddressOf(url);
    RequireOwnBucket(address);
    // Zero means no size limit.
    return Load(address, 0);
}

StorageMetadata LocalStorage::Publish(std::string_view url, std::string_view bytes,
                                      const StorageMetadata::CustomMap& customMetadata) {
    // Goes straight to Store without a caller, bucket or prefix check, so it must not be reachable
    // from a player's request.
    return Store(AddressOf(url), std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                 customMetadata);
}

std::size_t LocalStorage::PublishMissing(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return 0;
    const std::string bucket = StorageAddress::DefaultBucketOf(config_.projectId);
    std::size_t published = 0;
    // Uses the error-code forms throughout, so a failure of the walk ends the loop and the count
    // so far is returned.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // Textually, as the walk made every path from the folder (no system call per folder).
        const std::string path = it->path().lexically_relative(folder).generic_string();
        // An empty result means the path cannot be expressed relative to `folder`; that would hold
        // for the other entries too, so the walk stops.
        if (path.empty()) break;
        const std::string url = "gs://" + bucket + "/" + path;
        try {
            const StorageAddress address = AddressOf(url);
            if (IsRegularFile(FileOf(address))) continue;
            const auto bytes = ReadWhole(it->path());
            Store(address, bytes, {});
            ++published;
        } catch (const StorageException& e) {
            // Reached for a refused name and also for a failed read or write; the file is not
            // counted and the walk goes on with the next.
            Engine::Log::Warning("[Backend] Not published: " + path + ": " + e.what());
        }
    }
    return published;
}

std::vector<std::uint8_t> LocalStorage::Load(const StorageAddress& address, std::size_t maxBytes) const {
    const fs::path file = FileOf(address);
    if (!IsRegularFile(file)) ThrowNotFound();
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec) throw StorageException(StorageErrorCode::Unknown, "The object could not be read.");
    // Tested before the content is read, so an object over the limit is not loaded into memory.
    // With a limit of 1024, 1024 bytes pass and 1025 are refused.
    if (maxBytes > 0 && size > maxBytes)
        throw StorageException(StorageErrorCode::DownloadSizeExceeded, "The object is larger than the download limit.");
    return ReadWhole(file);
}

StorageMetadata LocalStorage::Store(const StorageAddress& address, std::span<const std::uint8_t> bytes,
                                    const StorageMetadata::CustomMap& customMetadata) {
    const fs::path file = FileOf(address);
    const fs::path metaFile = MetadataFileOf(address);
    Sidecar sidecar;
    sidecar.updated = TicksOf(clock_.UtcNow());
    sidecar.md5 = Md5Base64(bytes);
    sidecar.custom = customMetadata;
    // Old metadata is consulted just while the object itself exists; otherwise leftovers of a
    // deleted object would lend the new one their creation time. Stored at tick 100 and again at
    // 250, an object has created 100 and updated 250.
    const auto earlier = IsRegularFile(file) ? DecodeSidecar(metaFile, address.Path(), skipped_) : std::nullopt;
    sidecar.created = earlier ? earlier->created : sidecar.updated;
    std::string encoded;
    try {
        // Encoding comes before both writes, so metadata that is too large leaves the old object
        // untouched.
        encoded = Encode(sidecar);
    } catch (const StoredBodyException& e) {
        throw StorageException(StorageErrorCode::Unknown, std::string("The custom metadata is too large: ") + e.what());
    }
    // Content first, metadata second: if the second write fails, the new content stays and
    // Describe no longer accepts the old metadata, unless the content is unchanged.
    WriteWhole(file, bytes, "A cloud file under " + address.bucket);
    WriteWhole(metaFile, std::span(reinterpret_cast<const std::uint8_t*>(encoded.data()), encoded.size()),
               "A cloud file's metadata under " + address.bucket);
    // Read back from disk, so the caller gets the same answer a later GetMetadata would give.
    return Describe(address);
}

StorageMetadata LocalStorage::Describe(const StorageAddress& address) const {
    const fs::path file = FileOf(address);
    if (!IsRegularFile(file)) ThrowNotFound();
    const auto bytes = ReadWhole(file);
    StorageMetadata meta;
    meta.Bucket = address.bucket;
    meta.Path = address.Path();
    meta.Name = address.segments.back();
    meta.SizeBytes = bytes.size();
    // Hashed from the present bytes, not taken from the sidecar, so size and hash are right even
    // for a file changed by hand.
    meta.Md5Hash = Md5Base64(bytes);
    const auto sidecar = DecodeSidecar(MetadataFileOf(address), address.Path(), skipped_);
    if (sidecar && sidecar->md5 == meta.Md5Hash) {
        meta.CreationTime = TimeOf(sidecar->created);
        meta.UpdatedTime = TimeOf(sidecar->updated);
        meta.CustomMetadata = sidecar->custom;
        return meta;
    }
    // Put in place by hand, or its metadata belongs to an earlier content: the file's own time.
    std::error_code ec;
    const auto written = fs::last_write_time(file, ec);
    // file_clock may count from another epoch, hence the conversion to system time. If the time
    // cannot be read, the epoch itself is reported.
    const auto time =
        ec ? Engine::UtcTime{}
           : std::chrono::time_point_cast<Engine::UtcTime::duration>(std::chrono::file_clock::to_sys(written));
    // The trip through ticks cuts the file's time to the same 100 ns steps as stored times. Custom
    // metadata stays empty on this path.
    meta.CreationTime = meta.UpdatedTime = TimeOf(TicksOf(time));
    return meta;
}

}  // namespace Backend
