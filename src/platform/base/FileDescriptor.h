#pragma once
// An open POSIX file descriptor that is closed on every path out of a scope.
#include <unistd.h>

namespace Engine {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    // Gives the descriptor up without closing it.
    int Release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes now and reports close's own result (a failed close can mean lost data).
    int Close() { return ::close(Release()); }

private:
    int fd_;
};

}  // namespace Engine
