#pragma once
// The file layer of the game (IFileIO.h): record files in one save folder, written on its own
// save worker thread under the process-wide SaveWriteLock, read on the main thread.
//
// Loading P (SaveFile.h names the files) first waits for the writes of P that are still queued
// or running, by any file layer (up to 10 s: SetLoadWaitForWrites), then:
//   P exists               read it; unreadable -> the backup, then a whole P.tmp, else null
//   P missing              a whole P.tmp (a write stopped between its renames: the newest
//                          content), else the backup, else null
//   none of them           a new record with its defaults
// Each recovery rewrites P at once and sends "SaveRecovered". Once a load gave a record, a
// P.tmp or P.version.tmp still there is removed (behind the writes already queued).
//
// Commits of several records (ISaveCommits.h, SaveCommit.h): a leftover commit in the folder is
// finished or dropped when the file layer is made, before any record of it loads.
//
// Results of writes come back to the main thread through the scheduler's frame loop, so the
// scheduler must outlive this object. Destroying it finishes every write already queued.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/IAnalyticsProvider.h"
#include "framework/data/IFileIO.h"
#include "framework/data/IFileSystem.h"
#include "framework/data/ISaveCommits.h"
#include "framework/data/SaveCommit.h"
#include "framework/data/SaveRecoveredEvent.h"

namespace Async {
class Scheduler;
class WorkerPool;
}  // namespace Async

namespace Pebblefen::Framework::Data {

class FileIO final : public IFileIO, public ISaveCommits {
public:
    // writeJsonVersion: the encoding of every write (SaveEncoding.h; the game binds 1). The
    // folder is created when missing. Without a file system the real one is used.
    FileIO(int writeJsonVersion, std::filesystem::path saveFolder, Async::Scheduler& scheduler,
           std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider = {},
           std::shared_ptr<IFileSystem> fileSystem = {});
    ~FileIO() override;
    FileIO(const FileIO&) = delete;
    FileIO& operator=(const FileIO&) = delete;

    std::unique_ptr<ISaveData> LoadOrCreate(const RecordType& type, const std::filesystem::path& jsonFilePath) override;
    void SaveDataToFile(const ISaveData& data, const std::filesystem::path& filepath, WriteDone done = {}) override;
    // The same in the given encoding.
    void SaveDataToFile(const ISaveData& data, const std::filesystem::path& filepath, int writeFormat, WriteDone done);
    void TryWriteFile(const std::filesystem::path& path, std::string contents,
                      std::function<void(bool)> done = {}) override;
    bool WaitForPendingWrites(std::chrono::milliseconds timeout) override;
    void NoteFolderReplaced() override { ++folderReplacements_; }
    std::uint64_t FolderReplacements() const override { return folderReplacements_; }
    void Delete(const std::filesystem::path& path) override;
    const std::filesystem::path& SaveFolder() const override { return saveFolder_; }

    int WriteJsonVersion() const { return writeJsonVersion_; }
    // Blocks until every write queued here has ended and its result is on its way to the main
    // thread (it arrives with the scheduler's next frame). For tests and shutdown, never a frame.
    void Drain();
    // Record writes queued by every file layer of the process and not yet ended.
    static int PendingWrites();
    // How long a load waits for the writes of its record still queued or running before it
    // reads regardless (with a warning); 10 s unless set.
    void SetLoadWaitForWrites(std::chrono::milliseconds wait) { loadWaitForWrites_ = wait; }

protected:
    void OpenCommit() override;
    void EndCommit() noexcept override;

private:
    std::uint64_t folderReplacements_ = 0;
    struct CommitWrite {
        SaveCommit::Entry entry;
        std::vector<WriteDone> done;
    };

    std::unique_ptr<ISaveData> LoadOrRecover(const RecordType& type, const std::filesystem::path& jsonFilePath);
    void RemoveStaleTemporaries(const std::filesystem::path& jsonFilePath);
    std::unique_ptr<ISaveData> LoadFromJson(const RecordType& type, const std::filesystem::path& path);
    std::unique_ptr<ISaveData> RecoverFromBackup(const RecordType& type, const std::filesystem::path& path,
                                                 SaveRecoveryReason reason);
    std::unique_ptr<ISaveData> RecoverFromTemporary(const RecordType& type, const std::filesystem::path& path,
                                                    SaveRecoveryReason reason);
    void Restore(const RecordType& type, const ISaveData& record, const std::filesystem::path& path,
                 SaveRecoverySource source, SaveRecoveryReason reason);
    void StartWrite(std::function<void()> job, WriteDone done);

    int writeJsonVersion_;
    std::filesystem::path saveFolder_;
    Async::Scheduler& scheduler_;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider_;
    std::shared_ptr<IFileSystem> files_;
    std::chrono::milliseconds loadWaitForWrites_{std::chrono::seconds(10)};
    int commitDepth_ = 0;
    std::vector<CommitWrite> commitWrites_;
    // Last: destroyed first, finishing the queued writes while everything they use is alive.
    std::unique_ptr<Async::WorkerPool> worker_;
};

}  // namespace Pebblefen::Framework::Data
