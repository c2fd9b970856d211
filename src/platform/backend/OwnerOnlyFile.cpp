#include "platform/backend/OwnerOnlyFile.h"

#include "platform/base/FileDescriptor.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace Backend {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(int error, const std::string& what, const fs::path& path) {
    throw std::system_error(error, std::generic_category(), what + " '" + path.string() + "'");
}

using Descriptor = Engine::FileDescriptor;

void MakeOwnerFolder(const fs::path& folder) {
    if (!fs::exists(folder)) {
        if (folder.has_parent_path() && !fs::exists(folder.parent_path())) fs::create_directories(folder.parent_path());
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) Fail(errno, "Can't create folder", folder);
    }
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
}

}  // namespace

void WriteOwnerOnlyFile(const fs::path& file, std::string_view bytes) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    MakeOwnerFolder(folder);
    const fs::path temp = fs::path(file.string() + ".tmp");

    Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (fd.Get() < 0) Fail(errno, "Can't create", temp);
    auto abandon = [&](const char* what) {
        const int error = errno;
        ::unlink(temp.c_str());
        Fail(error, what, temp);
    };
    // A temporary file left over from a crash keeps its old mode through O_TRUNC.
    if (::fchmod(fd.Get(), 0600) != 0) abandon("Can't restrict");
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            abandon("Can't write");
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.Get()) != 0) abandon("Can't flush");
    if (::close(fd.Release()) != 0) abandon("Can't close");
    if (::rename(temp.c_str(), file.c_str()) != 0) abandon("Can't replace");
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0 || ::fsync(dir.Get()) != 0) Fail(errno, "Can't flush folder", folder);
}

bool RestrictToOwner(const fs::path& file) {
    std::error_code ec;
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
    return !ec;
}

}  // namespace Backend
