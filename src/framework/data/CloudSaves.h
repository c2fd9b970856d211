#pragma once
// Where a player's cloud archives are and how they are found and checked.
//
//   "SaveData/<uid>/latest.zip"          every regular cloud save
//   "SaveData/<uid>/Snapshot<n>.zip"     the daily rolling snapshots, n = 1 to 7
//   "SaveData/<uid>/<guid>_<utc>.zip"    archives uploaded for support
//   "SaveRestore/<uid>/restore.zip"      an archive support prepared, applied once
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/data/CloudSaveCandidate.h"
#include "framework/data/StorageReference.h"
#include "platform/async/Task.h"
#include "platform/backend/StorageMetadata.h"

namespace Pebblefen::Framework::Data {

class CloudSaves {
public:
    static constexpr int SnapshotCount = 7;

    // "SaveData/" + userId + "/" + fileName.
    static std::string PathFor(const std::string& userId, const std::string& fileName);
    // "Snapshot{n}", without the extension.
    static std::string SnapshotName(int number);

    // The archive's summary; none when the store has no such object. Other failures throw.
    static Async::Task<std::optional<CloudSaveCandidate>> Get(StorageReference root, std::string userId,
                                                              std::string fileName);
    // "latest.zip" first (with includeLatest, when present), then the snapshots that exist,
    // newest first; equal times keep the snapshots' number order. The eight reads run side by
    // side; when one fails, the listing fails with the first failure in that order.
    static Async::Task<std::vector<CloudSaveCandidate>> List(StorageReference root, std::string userId,
                                                             bool includeLatest);

    // Whether the stored object is what was sent: the sizes, then (when the store reports one)
    // the MD5 hashes. Otherwise the mismatch says what differs ("Size 10 expected 12",
    // "Md5 <stored> expected <local>").
    static bool Matches(const Backend::StorageMetadata& uploaded, std::span<const std::uint8_t> sent,
                        std::optional<std::string>& mismatch);

    // Whether a failure is the store's "no such object".
    static bool IsNotFound(const std::exception& error);
    static bool IsNotFound(const std::exception_ptr& error);
};

}  // namespace Pebblefen::Framework::Data
