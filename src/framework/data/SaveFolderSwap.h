#pragma once
// Puts the files of a cloud restore in place of the save files, so that the save folder holds
// either every old save file or every restored one, whatever moment the game is stopped at.
//
// A swap of the save folder S with the files staged in S/<name>.restoring:
//   1. the journal S/cloud-restore.journal names the staging folder, the folder the old files
//      go aside to (S/<name>.replaced) and the staged files coming in; written whole, flushed
//   2. every save file of S (Cloud::IsReplacedByRestore), and every other file a staged one
//      would replace, is moved aside
//   3. every staged top-level file is moved into S
//   4. the journal is removed: the restore is done (commit)
//   5. the old files and the staging folder are deleted
// A failure in 2 or 3 moves the incoming files back to the staging folder and the old ones back
// into S, then rethrows. A start that finds the journal (the game was stopped in 2 or 3, or
// while putting things back) does the same before any record is read: the old saves come back.
// Folders left by an ended swap (killed in 5) are removed then too. Putting back is idempotent,
// so a start stopped in the middle of it is finished by the next one.
//
// Staged files with the journal's name or the preferences' name are never moved in: an archive
// can't overwrite the swap's bookkeeping or the engine's key-value preferences.
//
// Both run in a turn of the process-wide save write lock (SaveWriteLock.h), so no save-worker
// write lands in the folder while it is swapped. Renames, removals and writes go through
// IFileSystem (tests stop the process at each of them); listing and creating folders, and
// deleting the folders at the end, use the file system at once.
#include <filesystem>
#include <string>
#include <vector>

namespace Pebblefen::Framework::Data {

class IFileSystem;

class SaveFolderSwap {
public:
    static constexpr const char* JournalName = "cloud-restore.journal";
    static constexpr const char* StagingSuffix = ".restoring";
    static constexpr const char* AsideSuffix = ".replaced";

    SaveFolderSwap(std::filesystem::path saveFolder, IFileSystem& files);

    // The staging folder of an archive copy name: S/"latest.zip.restoring".
    std::filesystem::path StagingFolder(const std::string& copyName) const;

    // Steps 1 to 5 for a staging folder directly in the save folder. Throws what failed, after
    // the old files are back; when even that fails the journal stays for the next start.
    void Apply(const std::filesystem::path& stagingFolder);

    // At start, before any record is read: an interrupted swap is undone (true), folders of an
    // ended one are removed. Never throws: a failure is logged and the journal kept.
    bool RecoverInterrupted();

    // Whether a staged file of that name may come into the save folder.
    static bool MayComeIn(const std::string& fileName);

private:
    struct Journal {
        std::string staging;
        std::string aside;
        std::vector<std::string> incoming;
    };
    void ApplyInTurn(const std::filesystem::path& stagingFolder);
    bool RecoverInTurn();
    void WriteJournal(const Journal& journal);
    bool ReadJournal(Journal& journal) const;
    void PutBack(const Journal& journal);
    void RemoveLeftovers();

    std::filesystem::path saveFolder_;
    IFileSystem& files_;
};

}  // namespace Pebblefen::Framework::Data
