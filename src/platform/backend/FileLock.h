#pragma once
// An exclusive lock on a lock file, held for the object's life: the processes that share a
// server folder (two devices' games, a support tool) each take it around a read-modify-write of
// a record file there, so that no change of one is overwritten by another. The lock is the
// operating system's (flock): a process that dies lets go of it.
//
//   { FileLock lock(folder / "accounts.json.lock"); Reload(); Change(); Save(); }
//
// Two FileLock objects of one file block each other even within one process: never nest them.
#include <filesystem>

#include "platform/base/FileDescriptor.h"

namespace Backend {

class FileLock {
public:
    // Waits until the lock is held; creates the lock file (and its folder, owner-only) when
    // missing.
    // Throws std::system_error when the file can't be opened or locked.
    explicit FileLock(const std::filesystem::path& file);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    Engine::FileDescriptor fd_;
};

}  // namespace Backend
