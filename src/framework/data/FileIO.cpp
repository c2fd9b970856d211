#include "framework/data/FileIO.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/data/PosixFileSystem.h"
#include "framework/data/SaveEncoding.h"
#include "framework/data/SaveErrors.h"
#include "framework/data/SaveFile.h"
#include "framework/data/SaveWriteLock.h"
#include "platform/async/Scheduler.h"
#include "platform/async/WorkerPool.h"
#include "platform/base/Log.h"

namespace Pebblefen::Framework::Data {

namespace fs = std::filesystem;
using Engine::Log;

namespace {

// Record writes queued by any file layer of the process and not yet ended, in all and by file.
struct PendingCount {
    std::mutex mutex;
    std::condition_variable changed;
    int count = 0;
    std::map<fs::path, int> byFile;
};

PendingCount& Pending() {
    static PendingCount pending;
    return pending;
}

// Counts one queued record write (of one file, or of every file of a commit) from its queueing
// to the end of its job (or to the moment the job is dropped without running).
class PendingWrite {
public:
    explicit PendingWrite(std::vector<fs::path> files) : files_(std::move(files)) {
        auto& p = Pending();
        std::lock_guard lock(p.mutex);
        ++p.count;
        for (const auto& file : files_) ++p.byFile[file];
    }
    PendingWrite(const PendingWrite&) = delete;
    PendingWrite& operator=(const PendingWrite&) = delete;
    ~PendingWrite() {
        auto& p = Pending();
        std::lock_guard lock(p.mutex);
        --p.count;
        for (const auto& file : files_)
            if (auto it = p.byFile.find(file); it != p.byFile.end() && --it->second == 0) p.byFile.erase(it);
        p.changed.notify_all();
    }

private:
    std::vector<fs::path> files_;
};

std::string NameOf(const fs::path& file) { return file.filename().string(); }

std::string Describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

// One write: the job runs on the worker, the chain goes on on the main thread with its outcome.
Async::Task<void> RunWrite(Async::Scheduler& scheduler, Async::WorkerPool& worker, std::function<void()> job,
                           IFileIO::WriteDone done) {
    std::exception_ptr failure;
    try {
        co_await scheduler.RunOnWorker(worker, std::move(job));
    } catch (...) {
        failure = std::current_exception();
    }
    if (done) done(failure);
}

IFileIO::WriteDone LogFailure(std::string fileName) {
    return [fileName = std::move(fileName)](std::exception_ptr failure) {
        if (failure) Log::Error("Writing " + fileName + " failed: " + Describe(failure));
    };
}

}  // namespace

FileIO::FileIO(int writeJsonVersion, fs::path saveFolder, Async::Scheduler& scheduler,
               std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
               std::shared_ptr<IFileSystem> fileSystem)
    : writeJsonVersion_(writeJsonVersion),
      saveFolder_(std::move(saveFolder)),
      scheduler_(scheduler),
      analyticsProvider_(std::move(analyticsProvider)),
      files_(fileSystem ? std::move(fileSystem) : std::make_shared<PosixFileSystem>()),
      worker_(std::make_unique<Async::WorkerPool>(1)) {
    if (!SaveEncoding::IsSupported(writeJsonVersion_)) throw UnsupportedEncodingError(writeJsonVersion_);
    fs::create_directories(saveFolder_);
    Log::Info("Save location: " + saveFolder_.string());
    // Before any record of the folder loads; in turn, so a commit still running elsewhere ends first.
    // A recovery that fails leaves the commit's files where they are: loaders never read them.
    SaveWriteLock::Take()->Run([&] {
        try {
            SaveCommit::Recover(*files_, saveFolder_);
        } catch (const std::exception& e) {
            Log::Error(std::string("The save commit left in ") + saveFolder_.string() +
                       " could not be recovered: " + e.what());
        }
    });
}

FileIO::~FileIO() = default;

int FileIO::PendingWrites() {
    std::lock_guard lock(Pending().mutex);
    return Pending().count;
}

void FileIO::Drain() { worker_->WaitIdle(); }

void FileIO::StartWrite(std::function<void()> job, WriteDone done) {
    scheduler_.Start(RunWrite(scheduler_, *worker_, std::move(job), std::move(done)), {}, "FileIO write");
}

void FileIO::SaveDataToFile(const ISaveData& data, const fs::path& filepath, WriteDone done) {
    SaveDataToFile(data, filepath, writeJsonVersion_, std::move(done));
}

void FileIO::SaveDataToFile(const ISaveData& data, const fs::path& filepath, int writeFormat, WriteDone done) {
    // Encoded here, before returning: the worker only ever sees bytes, never a live record.
    std::string bytes = SaveEncoding::Encode(data, writeFormat);
    if (commitDepth_ > 0) {
        auto same = std::find_if(commitWrites_.begin(), commitWrites_.end(),
                                 [&](const CommitWrite& w) { return w.entry.path == filepath; });
        if (same == commitWrites_.end())
            same = commitWrites_.insert(commitWrites_.end(), CommitWrite{{filepath, {}, 0}, {}});
        same->entry.bytes = std::move(bytes);
        same->entry.encoding = writeFormat;
        if (done) same->done.push_back(std::move(done));
        return;
    }
    auto pending = std::make_shared<PendingWrite>(std::vector<fs::path>{filepath});
    auto turn = SaveWriteLock::Take();
    StartWrite(
        [files = files_, file = SaveFile(filepath), bytes = std::move(bytes), writeFormat, turn = std::move(turn),
         pending = std::move(pending)] { turn->Run([&] { file.Write(*files, bytes, writeFormat); }); },
        std::move(done));
}

void FileIO::OpenCommit() { ++commitDepth_; }

void FileIO::EndCommit() noexcept {
    if (commitDepth_ == 0 || --commitDepth_ > 0) return;
    auto writes = std::exchange(commitWrites_, {});
    if (writes.empty()) return;
    try {
        std::vector<SaveCommit::Entry> entries;
        std::vector<fs::path> paths;
        std::vector<WriteDone> done;
        for (auto& w : writes) {
            paths.push_back(w.entry.path);
            entries.push_back(std::move(w.entry));
            for (auto& d : w.done) done.push_back(std::move(d));
        }
        auto pending = std::make_shared<PendingWrite>(std::move(paths));
        auto turn = SaveWriteLock::Take();
        // One record alone is an ordinary write.
        std::function<void()> job =
            entries.size() == 1
                ? std::function<void()>([files = files_, e = std::move(entries.front()), turn, pending] {
                      turn->Run([&] { SaveFile(e.path).Write(*files, e.bytes, e.encoding); });
                  })
                : std::function<void()>([files = files_, folder = saveFolder_, entries = std::move(entries), turn,
                                         pending] { turn->Run([&] { SaveCommit::Write(*files, folder, entries); }); });
        StartWrite(std::move(job), [done = std::move(done)](std::exception_ptr failure) {
            for (const auto& d : done) d(failure);
        });
    } catch (const std::exception& e) {
        Log::Error(std::string("A save commit could not be queued: ") + e.what());
    }
}

void FileIO::TryWriteFile(const fs::path& path, std::string contents, std::function<void(bool)> done) {
    auto turn = SaveWriteLock::Take();
    StartWrite(
        [files = files_, path, contents = std::move(contents), turn = std::move(turn)] {
            // A whole new file takes the old one's place in one step: a stop mid-write
            // leaves the old file and a stray ".tmp", never a torn mix.
            turn->Run([&] {
                auto temporary = path;
                temporary += ".tmp";
                files->WriteDurably(temporary, contents);
                files->Rename(temporary, path);
                files->SyncFolder(path.parent_path());
            });
        },
        [done = std::move(done), name = NameOf(path)](std::exception_ptr failure) {
            if (failure) Log::Warning("Writing " + name + " failed: " + Describe(failure));
            if (done) done(!failure);
        });
}

bool FileIO::WaitForPendingWrites(std::chrono::milliseconds timeout) {
    auto& p = Pending();
    std::unique_lock lock(p.mutex);
    if (timeout <= std::chrono::milliseconds::zero()) return p.count == 0;
    return p.changed.wait_for(lock, timeout, [&] { return p.count == 0; });
}

void FileIO::Delete(const fs::path& path) {
    try {
        files_->Remove(path);
    } catch (const std::exception& e) {
        Log::Error("Could not delete " + NameOf(path) + ": " + e.what());
    }
}

std::unique_ptr<ISaveData> FileIO::LoadOrCreate(const RecordType& type, const fs::path& jsonFilePath) {
    // A save of this record still running (its last manager writing as its scene unloaded, a
    // travel back to the same island) ends first: what it has half done is no crash's leftover,
    // and the record is what it writes.
    {
        auto& p = Pending();
        std::unique_lock lock(p.mutex);
        if (!p.changed.wait_for(lock, loadWaitForWrites_, [&] { return p.byFile.count(jsonFilePath) == 0; }))
            Log::Warning("Loading " + NameOf(jsonFilePath) + " while a save of it is still running");
    }
    auto record = LoadOrRecover(type, jsonFilePath);
    // Settled: whatever temporary file is still there belongs to no write that will finish.
    if (record) RemoveStaleTemporaries(jsonFilePath);
    return record;
}

std::unique_ptr<ISaveData> FileIO::LoadOrRecover(const RecordType& type, const fs::path& jsonFilePath) {
    const SaveFile file(jsonFilePath);
    if (files_->Exists(jsonFilePath)) return LoadFromJson(type, jsonFilePath);
    const bool hasBackup = files_->Exists(file.BackupPath());
    if (hasBackup) Log::Error(NameOf(jsonFilePath) + " is missing but its backup exists");
    // A write that stopped between its two renames leaves the file missing beside its new
    // content, whole by then (a crash during the very first write leaves only that file): it
    // is newer than the backup.
    if (auto record = RecoverFromTemporary(type, jsonFilePath, SaveRecoveryReason::MissingPrimary)) return record;
    if (hasBackup) return RecoverFromBackup(type, jsonFilePath, SaveRecoveryReason::MissingPrimary);

    Log::Info(type.fullName + " data file not found, creating a data file");
    auto record = type.create();
    SaveDataToFile(*record, jsonFilePath, writeJsonVersion_, LogFailure(NameOf(jsonFilePath)));
    return record;
}

void FileIO::RemoveStaleTemporaries(const fs::path& jsonFilePath) {
    // Queued behind every write already waiting (a recovery's own write consumes the file), so
    // it never removes the temporary file of a write in progress.
    auto turn = SaveWriteLock::Take();
    const SaveFile file(jsonFilePath);
    StartWrite(
        [files = files_, stale = std::vector<fs::path>{file.TmpPath(), SaveFile::With(file.VersionPath(), ".tmp")},
         turn = std::move(turn)] {
            turn->Run([&] {
                for (const auto& tmp : stale) {
                    if (!files->Exists(tmp)) continue;
                    files->Remove(tmp);
                    Log::Info("Removed the stale temporary file " + NameOf(tmp));
                }
            });
        },
        LogFailure(NameOf(jsonFilePath)));
}

std::unique_ptr<ISaveData> FileIO::LoadFromJson(const RecordType& type, const fs::path& path) {
    try {
        return SaveFile::Read(*files_, path, type);
    } catch (const std::exception& e) {
        const std::string name = NameOf(path);
        const bool exists = files_->Exists(path);
        std::uintmax_t size = 0;
        try {
            if (exists) size = files_->Size(path);
        } catch (const std::exception&) {
        }
        Log::Error("Error reading data from " + name);
        Log::Error(name + " exists " + (exists ? "True" : "False") + " size " + std::to_string(size));
        Log::Error("Exception reading data from " + name + " : " + e.what());
        Log::Exception(e, "Reading " + name);
    }
    const SaveFile file(path);
    if (files_->Exists(file.BackupPath())) {
        if (auto record = RecoverFromBackup(type, path, SaveRecoveryReason::Unreadable)) return record;
    } else {
        Log::Info("No backup found");
    }
    return RecoverFromTemporary(type, path, SaveRecoveryReason::Unreadable);
}

std::unique_ptr<ISaveData> FileIO::RecoverFromBackup(const RecordType& type, const fs::path& path,
                                                     SaveRecoveryReason reason) {
    const SaveFile file(path);
    const fs::path backup = file.BackupPath();
    Log::Info("Trying backup " + backup.string());
    std::unique_ptr<ISaveData> record;
    try {
        record = SaveFile::Read(*files_, backup, type);
    } catch (const std::exception& e) {
        Log::Error("Exception reading backup " + NameOf(backup) + " : " + e.what());
        Log::Exception(e, "Reading " + NameOf(backup));
        return nullptr;
    }
    Log::Info("Recovered from backup - restoring " + NameOf(path));
    Restore(type, *record, path, SaveRecoverySource::Backup, reason);
    return record;
}

// A temporary file is only left behind by a write that did not finish. When it reads as one
// whole record it is the newest complete content there is: its write stopped after the data
// was safely on the device but before the rename that would have made it the file.
std::unique_ptr<ISaveData> FileIO::RecoverFromTemporary(const RecordType& type, const fs::path& path,
                                                        SaveRecoveryReason reason) {
    const fs::path tmp = SaveFile(path).TmpPath();
    if (!files_->Exists(tmp)) return nullptr;
    std::unique_ptr<ISaveData> record;
    try {
        record = SaveFile::Read(*files_, tmp, type, false);
    } catch (const std::exception& e) {
        Log::Info("The temporary file " + NameOf(tmp) + " is not a whole record: " + e.what());
        return nullptr;
    }
    Log::Warning("Recovered from temporary file - restoring " + NameOf(path));
    Restore(type, *record, path, SaveRecoverySource::Temporary, reason);
    return record;
}

void FileIO::Restore(const RecordType& type, const ISaveData& record, const fs::path& path, SaveRecoverySource source,
                     SaveRecoveryReason reason) {
    // Moves an unreadable P, if there is one, into the backup.
    SaveDataToFile(record, path, writeJsonVersion_, LogFailure(NameOf(path)));
    SaveRecoveredEvent::Send(analyticsProvider_.get(), type.shortName, source, reason);
}

}  // namespace Pebblefen::Framework::Data
