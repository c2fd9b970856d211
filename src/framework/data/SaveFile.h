#pragma once
// The files of one record and slot, P = save folder + "{full type name}{slot}.json":
//
//   P                  the encoded record (the name ends in ".json" whatever the encoding)
//   P.version          its encoding number as decimal text ("1"), no line end
//   P.backup           what P held before the last write
//   P.backup.version   the backup's encoding, written only by the reader when it had to guess
//   P.tmp              the next content of P, until it replaces P
//   P.version.tmp      the next companion, until it replaces P.version
//
// A write (Write, on the save worker):
//   1. P.tmp = the bytes, flushed to the device; its size is checked
//   2. P is renamed to P.backup (replacing the older backup)
//   3. P.tmp is renamed to P
//      (the first write of a record, with no P yet: P.tmp is renamed to P, and the same bytes
//      become P.backup through P.tmp, so even a record written once has a backup)
//   4. P.version is replaced through P.version.tmp
//   5. the folder is flushed, so the renames survive a power loss
// Whatever moment a crash hits, the files hold the last completed write or the one before it:
//   before 2   P (old) is whole; P.tmp may be torn and is ignored while P reads
//   2..3       P is missing; P.backup is the old content, P.tmp the new one, whole: the
//              loader takes P.tmp first
//   3..4       P is new while P.version may still name the old encoding
// A P.tmp or P.version.tmp left beside a readable P is stale; the loader removes it.
// so Read does not trust the companion blindly: when the encoding it names fails, the other
// encoding is tried, and the companion is corrected when that one reads.
#include <filesystem>
#include <memory>
#include <string_view>

#include "framework/data/IFileSystem.h"
#include "framework/data/ISaveData.h"
#include "framework/data/RecordType.h"

namespace Pebblefen::Framework::Data {

class SaveFile {
public:
    explicit SaveFile(std::filesystem::path path);

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path VersionPath() const { return With(path_, ".version"); }
    std::filesystem::path BackupPath() const { return With(path_, ".backup"); }
    std::filesystem::path BackupVersionPath() const { return With(path_, ".backup.version"); }
    std::filesystem::path TmpPath() const { return With(path_, ".tmp"); }

    // Steps 1 to 5 above. Throws when the new content did not get into place (an I/O error,
    // no bytes, a short temporary file); P, P.backup and P.version then stay as they were.
    // A failed companion write is only logged: the reader copes with a stale companion.
    void Write(IFileSystem& files, std::string_view bytes, int encoding) const;

    // What a companion says about a data file.
    enum class Companion { Named, Missing, Corrupt };

    // Reads `file` (P, P.backup or P.tmp) as a record of `type`. The encoding is the one its
    // companion names; a missing or corrupt companion means binary. When that encoding fails
    // to read, the other one is tried. Afterwards the companion is written when it was missing
    // or corrupt or named the wrong encoding (not for P.tmp, which has none). Throws
    // UnsupportedEncodingError when the companion names an unknown encoding, else what reading
    // or decoding threw.
    static std::unique_ptr<ISaveData> Read(IFileSystem& files, const std::filesystem::path& file,
                                           const RecordType& type, bool keepCompanion = true);

    // Replaces file + ".version" by `encoding` through a temporary file. Never throws: a failure
    // is logged ("Failed writing version sidecar for {0}: {1}") and the temporary file removed.
    static void WriteVersionFile(IFileSystem& files, const std::filesystem::path& file, int encoding);
    // Whether file + ".version" already names `encoding`. A record keeps its encoding from one
    // write to the next, so the companion is then left as it is: two file operations and a flush
    // to the device fewer per save.
    static bool VersionFileNames(IFileSystem& files, const std::filesystem::path& file, int encoding);

    static std::filesystem::path With(const std::filesystem::path& file, std::string_view suffix);

private:
    // Step 1: P.tmp holds the bytes, on the device, at their full size.
    void WriteTemporary(IFileSystem& files, std::string_view bytes) const;

    std::filesystem::path path_;
};

}  // namespace Pebblefen::Framework::Data
