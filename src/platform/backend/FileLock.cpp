/*
 * Opens the lock file, creating it if missing, then blocks in flock until this descriptor holds
 * the exclusive lock, which the destructor gives up.
 */
#include "platform/backend/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace Backend {

namespace {

int OpenLockFile(const std::filesystem::path& file) {
    // A folder made here is the owner's only, as the record files beside the lock want it.
    std::error_code ec;
    const auto folder = file.parent_path();
    if (!folder.empty() && !std::filesystem::exists(folder, ec)) {
        // Only the last folder gets 0700; missing ones above it get default permissions. mkdir's
        // result goes unread, since another process may have made the folder first, and a real
        // failure surfaces in open.
        if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), ec);
        ::mkdir(folder.c_str(), 0700);
    }
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "Can't open the lock '" + file.string() + "'");
    return fd;
}

}  // namespace

FileLock::FileLock(const std::filesystem::path& file) : fd_(OpenLockFile(file)) {
    // A signal can end the wait with EINTR before the lock is held, so only that error tries
    // again.
    while (::flock(fd_.Get(), LOCK_EX) != 0) {
        if (errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "Can't lock '" + file.string() + "'");
    }
}

FileLock::~FileLock() { ::flock(fd_.Get(), LOCK_UN); }

}  // namespace Backend
