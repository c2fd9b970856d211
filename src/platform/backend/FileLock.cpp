#include "platform/backend/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace Backend {

namespace {

int OpenLockFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "Can't open the lock '" + file.string() + "'");
    return fd;
}

}  // namespace

FileLock::FileLock(const std::filesystem::path& file) : fd_(OpenLockFile(file)) {
    while (::flock(fd_.Get(), LOCK_EX) != 0) {
        if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "Can't lock '" + file.string() + "'");
    }
}

FileLock::~FileLock() { ::flock(fd_.Get(), LOCK_UN); }

}  // namespace Backend
