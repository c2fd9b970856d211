/*
 * Keeps downloaded files on disk in step with stamps_, a map from path to stamp that the
 * constructor loads from the index. Bytes come in through Store, directly or member by member from
 * ExtractZip; Commit alone serves a file that is already in place. Has needs both a matching stamp
 * and a file on disk. Store and Commit change only the map in memory and set dirty_, so a caller
 * has to finish with SaveIndex, or the next start reads the old index.
 */
#include "platform/content/ContentCache.h"

#include <zip.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/base/InputLimits.h"
#include "platform/base/Log.h"
#include "platform/content/ContentError.h"
#include "platform/engine/AppFiles.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

// Read at a time from a member: memory grows with what the archive really holds, never with
// what it claims.
constexpr std::size_t kChunkBytes = 64 * 1024;

// The archive is opened read-only, so it is discarded rather than closed: there are no changes to
// write back.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

}  // namespace

// The index has to be read first, because the sweep looks in stamps_ to tell real entries from
// leftovers.
ContentCache::ContentCache(fs::path folder) : folder_(std::move(folder)) {
    ReadIndex();
    RemoveStaleTemporaries();
}

void ContentCache::ReadIndex() {
    std::error_code ec;
    fs::path index = folder_ / IndexFileName;
    if (!fs::exists(index, ec)) return;
    try {
        auto doc = nlohmann::json::parse(ReadWholeFile(index));
        for (auto& [path, stamp] : doc.at("files").items()) stamps_[path] = stamp.get<std::string>();
    } catch (const std::exception& e) {
        // A bad stamp can turn up after earlier ones were already taken over, so the map is
        // emptied rather than left half read.
        stamps_.clear();
        Log::Warning(std::string("Content cache: the index is damaged (") + e.what() + "); downloads start over");
    }
}

// The files are written atomically (through "<file>.tmp"); one still there when the cache opens
// is what a write cut short left. An entry of the index whose own name ends in ".tmp" stays.
void ContentCache::RemoveStaleTemporaries() {
    std::error_code ec;
    if (!fs::is_directory(folder_, ec)) return;
    // Paths are gathered before any is deleted, so the walk doesn't run over a tree that changes
    // under it.
    std::vector<fs::path> stale;
    for (auto it = fs::recursive_directory_iterator(folder_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path& file = it->path();
        if (file.extension() != ".tmp" || !it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        if (stamps_.count(file.lexically_relative(folder_).generic_string())) continue;
        stale.push_back(file);
    }
    for (const auto& file : stale) RemoveStaleTemporary(fs::path(file).replace_extension());
}

fs::path ContentCache::PathFor(const ContentEntry& entry) const { return AppFiles::ResolveUnder(folder_, entry.path); }

bool ContentCache::Has(const ContentEntry& entry) const {
    auto it = stamps_.find(entry.path);
    if (it == stamps_.end() || it->second != entry.stamp) return false;
    std::error_code ec;
    return fs::is_regular_file(PathFor(entry), ec);
}

void ContentCache::Commit(const ContentEntry& entry) {
    stamps_[entry.path] = entry.stamp;
    dirty_ = true;
}

// When the write throws, Commit isn't reached and the entry stays forgotten, so Has reports it
// missing.
void ContentCache::Store(const ContentEntry& entry, std::string_view bytes) {
    // Forget the old copy first: a crash between the two steps leaves it missing, never stale.
    if (stamps_.erase(entry.path)) dirty_ = true;
    WriteFileAtomically(PathFor(entry), bytes);
    Commit(entry);
}

void ContentCache::SaveIndex() {
    if (!dirty_) return;
    nlohmann::json doc;
    // Set even when there are no stamps, since ReadIndex takes an index without "files" for a
    // damaged one.
    doc["files"] = nlohmann::json::object();
    for (const auto& [path, stamp] : stamps_) doc["files"][path] = stamp;
    // Invalid UTF-8 in a path or stamp is replaced instead of making dump throw. dirty_ is cleared
    // only after the write, so a failed save is tried again by the next call.
    WriteFileAtomically(folder_ / IndexFileName, doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace));
    dirty_ = false;
}

void ContentCache::Clear() {
    fs::remove_all(folder_);
    stamps_.clear();
    // An absent index and an empty map agree, so there is nothing to save.
    dirty_ = false;
}

void ContentCache::ExtractZip(const fs::path& archive, const std::string& archiveName,
                              const std::vector<ContentEntry>& wanted) {
    int code = 0;
    std::unique_ptr<zip_t, ZipCloser> zip(zip_open(archive.c_str(), ZIP_RDONLY, &code));
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        std::string message = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw ContentError("Package '" + archiveName + "' can't be opened: " + message);
    }
    for (const auto& entry : wanted) {
        zip_int64_t at = zip_name_locate(zip.get(), entry.path.c_str(), 0);
        if (at < 0) throw ContentError("Package '" + archiveName + "' has no file '" + entry.path + "'");
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(at), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            throw ContentError("Package '" + archiveName + "': can't read '" + entry.path + "'");
        const std::string member = "Package '" + archiveName + "': '" + entry.path + "'";
        if (entry.size != 0 && stat.size != entry.size)
            throw ContentError(member + " has " + std::to_string(stat.size) + " bytes, the catalog says " +
                               std::to_string(entry.size));
        if (stat.size > InputLimits::MaxPackageMemberBytes)
            throw ContentError(member + " has " + std::to_string(stat.size) + " bytes, more than the " +
                               std::to_string(InputLimits::MaxPackageMemberBytes) + " a packaged file may have");
        std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(at), 0));
        if (!file) throw ContentError(member + ": can't read it");
        // Read up to one chunk past the size it claims (which the catalog's agrees with, and
        // the cap bounds): more than that is damage, whatever the archive goes on to hold.
        std::string bytes;
        // The test for too many bytes is strict, so a member that reaches its claimed size is read
        // once more, and only a read of 0 proves that it ends there. A claim of 100000 bytes can
        // take reads of 65536 and 34464, then the 0.
        for (;;) {
            const std::size_t had = bytes.size();
            bytes.resize(had + kChunkBytes);
            const zip_int64_t got = zip_fread(file.get(), bytes.data() + had, kChunkBytes);
            if (got < 0) throw ContentError(member + " is damaged");
            bytes.resize(had + static_cast<std::size_t>(got));
            if (got == 0 || bytes.size() > stat.size) break;
        }
        if (bytes.size() != stat.size)
            throw ContentError(member + " is damaged: it claims " + std::to_string(stat.size) + " bytes and holds " +
                               (bytes.size() > stat.size ? "more" : std::to_string(bytes.size())));
        // Reached only once the whole member has passed; entries stored before a later one fails
        // stay in the cache.
        Store(entry, bytes);
    }
}

}  // namespace Engine
