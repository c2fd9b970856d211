#pragma once
// The file layer: one file set per record and slot (SaveFile.h), crash-safe writes on a worker
// thread, reads that fall back to the backup. One instance for the process; main thread only.
#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "framework/data/ISaveData.h"
#include "framework/data/RecordType.h"

namespace Pebblefen::Framework::Data {

class IFileIO {
public:
    // Runs on the main thread once a queued write has ended: null when the new content is in
    // place, else the failure (the previous files then stay as they were).
    using WriteDone = std::function<void(std::exception_ptr failure)>;

    virtual ~IFileIO() = default;

    // The record of that path: its file, else recovered from its backup (or from a whole
    // temporary file a crash left), else, when there was nothing at all, a new record with its
    // defaults whose write is queued. Null when files exist but none of them can be read.
    template <class T>
    std::unique_ptr<T> LoadOrCreateFromJson(const std::filesystem::path& jsonFilePath) {
        return std::unique_ptr<T>(static_cast<T*>(LoadOrCreate(RecordTypeOf<T>(), jsonFilePath).release()));
    }
    virtual std::unique_ptr<ISaveData> LoadOrCreate(const RecordType& type,
                                                    const std::filesystem::path& jsonFilePath) = 0;

    // Encodes the record now, on the calling thread (so the caller may change it at once), and
    // queues the crash-safe write. Encoding failures are thrown here and nothing is queued.
    virtual void SaveDataToFile(const ISaveData& data, const std::filesystem::path& filepath, WriteDone done = {}) = 0;

    // Writes a text file without backup, on the worker, in turn with the record writes: the new
    // bytes go to "<file>.tmp", which is renamed over the file, so the file is always either
    // whole old or whole new; `done` gets true on success, false on any error (main thread).
    virtual void TryWriteFile(const std::filesystem::path& path, std::string contents,
                              std::function<void(bool)> done = {}) = 0;

    // Blocks until no queued record write is left, or the time-out passes; true when none is
    // left. A zero time-out tests once. For pause, quit, reset and the cloud upload only.
    virtual bool WaitForPendingWrites(std::chrono::milliseconds timeout) = 0;

    // A missing file is no error; another failure is logged.
    virtual void Delete(const std::filesystem::path& path) = 0;

    // The folder every record's files are in.
    virtual const std::filesystem::path& SaveFolder() const = 0;

    // Another set of save files was put in place of the folder's (a cloud restore, a reset): a
    // record loaded before it is read again rather than written over the new files. Counts the
    // replacements since start.
    virtual void NoteFolderReplaced() = 0;
    virtual std::uint64_t FolderReplacements() const = 0;
};

}  // namespace Pebblefen::Framework::Data
