/*
 * Builds archive paths, reads the metadata of stored archives and compares uploads with what was
 * sent. Listing starts one Get per fixed name and gathers the answers; it doesn't ask the store
 * what exists, so archives under other names, such as session archives, don't show up. A missing
 * object is an ordinary result here, while other failures travel on as exceptions.
 */
#include "framework/data/CloudSaves.h"

#include <algorithm>

#include "platform/async/Scheduler.h"
#include "platform/backend/IStorage.h"
#include "platform/backend/StorageException.h"

namespace Pebblefen::Framework::Data {

std::string CloudSaves::PathFor(const std::string& userId, const std::string& fileName) {
    return "SaveData/" + userId + "/" + fileName;
}

std::string CloudSaves::SnapshotName(int number) { return "Snapshot" + std::to_string(number); }

bool CloudSaves::IsNotFound(const std::exception& error) {
    // The pointer form of dynamic_cast gives null for an exception of another type, so that one
    // yields false.
    const auto* storage = dynamic_cast<const Backend::StorageException*>(&error);
    return storage && storage->Code() == Backend::StorageErrorCode::ObjectNotFound;
}

bool CloudSaves::IsNotFound(const std::exception_ptr& error) {
    // rethrow_exception must not be given a null pointer.
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return IsNotFound(e);
    } catch (...) {
        return false;
    }
}

Async::Task<std::optional<CloudSaveCandidate>> CloudSaves::Get(StorageReference root, std::string userId,
                                                               std::string fileName) {
    Backend::StorageMetadata meta;
    std::exception_ptr failure;
    try {
        meta = co_await root.Client().GetMetadata(root.Url(PathFor(userId, fileName)));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (IsNotFound(failure)) co_return std::nullopt;
        std::rethrow_exception(failure);
    }
    co_return CloudSaveCandidate{fileName, meta.UpdatedTime, meta.CustomMetadata};
}

Async::Task<std::vector<CloudSaveCandidate>> CloudSaves::List(StorageReference root, std::string userId,
                                                              bool includeLatest) {
    std::vector<std::string> names;
    if (includeLatest) names.push_back(CloudSaveCandidate::LatestFileName);
    for (int n = 1; n <= SnapshotCount; ++n) names.push_back(SnapshotName(n) + ".zip");

    std::vector<Async::Handle<std::optional<CloudSaveCandidate>>> reads;
    // The reads are all started before the first is awaited; awaiting each one here would run them
    // one after another.
    for (const auto& name : names) reads.push_back(root.Scheduler().Start(Get(root, userId, name)));
    std::vector<CloudSaveCandidate> found;
    std::exception_ptr firstFailure;
    for (auto& read : reads) {
        try {
            if (auto candidate = co_await read) found.push_back(*std::move(candidate));
        } catch (...) {
            // The loop goes on after a failure, so every started read is awaited before the
            // listing ends; later failures are dropped.
            if (!firstFailure) firstFailure = std::current_exception();
        }
    }
    if (firstFailure) std::rethrow_exception(firstFailure);

    // found follows the order of names, so latest.zip can only be first, and sorting starts after
    // it or, without it, at the beginning. Snapshot2 and Snapshot5 with equal times stay in that
    // order.
    const auto snapshots = std::find_if_not(found.begin(), found.end(), [](const auto& c) { return c.IsLatest(); });
    std::stable_sort(snapshots, found.end(), [](const auto& a, const auto& b) { return a.Updated > b.Updated; });
    co_return found;
}

bool CloudSaves::Matches(const Backend::StorageMetadata& uploaded, std::span<const std::uint8_t> sent,
                         std::optional<std::string>& mismatch) {
    if (uploaded.SizeBytes != sent.size()) {
        mismatch = "Size " + std::to_string(uploaded.SizeBytes) + " expected " + std::to_string(sent.size());
        return false;
    }
    // A store that reports no hash is judged by size alone.
    if (!uploaded.Md5Hash.empty()) {
        const std::string local = Backend::Md5Base64(sent);
        if (uploaded.Md5Hash != local) {
            mismatch = "Md5 " + uploaded.Md5Hash + " expected " + local;
            return false;
        }
    }
    // Clears any text left from an earlier comparison.
    mismatch.reset();
    return true;
}

}  // namespace Pebblefen::Framework::Data
