#pragma once
// The files of a commit of several records (ISaveCommits.h), all in the save folder F, each
// record P with the usual companions (SaveFile.h):
//
//   P.commit      the record's next content, until the commit puts it in place
//   F/savecommit  the commit file: one line per record (encoding, size, checksum, file name)
//                 and a last line with the checksum of everything before it
//
// A commit (Write, on the save worker, under the process-wide write lock):
//   1. every P.commit = its bytes, and the commit file, written side by side and flushed to the
//      device (IFileSystem::WriteAllDurably), each copy's size checked
//   2. the folder flushed once, which makes the names of the copies and of the commit file last
//      together: from here on the commit is decided
//   3. for every record: P renamed to P.backup, P.commit renamed to P, P.version replaced
//      (left as it is when it already names the record's encoding)
//   4. the folder flushed, the commit file removed (the folder's next flush takes the removal
//      along; a commit file a stop brings back names records that hold its content already)
// Flushes: one per copy and the commit file's, side by side, and two of the folder (five for
// two records). Both flushes of the folder are what the contract needs where a power cut may
// keep any part of a folder's unflushed name changes in any order (ext4 without a journal, say):
// without the first, a record could go in before the commit file's name lasts; without the
// second, the commit file's removal could last while a rename before it does not.
//
// Recover, run once before any record of the folder loads:
//   a whole commit file      the commit is finished: every P.commit still there is put in place
//                            (step 3 for that record), the others were already (they hold the
//                            commit's content); then step 4
//   a partial commit file    (torn, or its checksum wrong, or a record without its P.commit that
//                            does not hold the commit's content: a stop lost the copy's name
//                            before step 2's flush) the commit is dropped: every P.commit and the
//                            commit file are removed; every record keeps its old content
//   no commit file           a P.commit left by a commit that stopped before its file is removed
// So a loader never meets a P.commit, and P.tmp (the ordinary write's) stays its own business.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/IFileSystem.h"

namespace Pebblefen::Framework::Data {

class SaveCommit {
public:
    static constexpr const char* CommitFileName = "savecommit";
    static constexpr const char* TemporarySuffix = ".commit";

    struct Entry {
        std::filesystem::path path;  // a record file directly in the folder
        std::string bytes;
        int encoding = 0;
    };

    enum class Recovery { None, Finished, Dropped };

    // Steps 1 to 4. Throws std::invalid_argument for no entries, an empty content, a file outside
    // the folder or one named twice (nothing is written then), and what the files throw. A failure
    // before step 2 removes what it wrote and leaves every record as it was; one after it finishes
    // the commit at once through Recover, or leaves it to the next start.
    static void Write(IFileSystem& files, const std::filesystem::path& folder, const std::vector<Entry>& entries);

    // See above. Logs what it did; throws what the files throw.
    static Recovery Recover(IFileSystem& files, const std::filesystem::path& folder);

    static std::filesystem::path CommitFile(const std::filesystem::path& folder) { return folder / CommitFileName; }
    static std::filesystem::path TemporaryOf(const std::filesystem::path& record);

    // The commit file's text for the entries, and back: none for a torn or altered file, or one
    // naming anything but plain file names.
    struct Line {
        int encoding = 0;
        std::uintmax_t size = 0;
        std::uint64_t checksum = 0;
        std::string name;
    };
    static std::string Describe(const std::vector<Entry>& entries);
    static std::optional<std::vector<Line>> Parse(std::string_view text);
    // 64-bit FNV-1a.
    static std::uint64_t Checksum(std::string_view bytes);
};

}  // namespace Pebblefen::Framework::Data
