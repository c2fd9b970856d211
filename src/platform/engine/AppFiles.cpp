/*
 * Finds the data folder and does file work with owner-only permissions. The folder comes from the
 * command line, then XDG_DATA_HOME, then the home folder; constructing AppFiles creates it with
 * its cache and tmp subfolders. Relative names are checked as text before being joined to a
 * folder. Writes go through a temporary file that is flushed and renamed over the target, and
 * permission changes act on an open descriptor, so the file checked is the file changed.
 */
#include "platform/engine/AppFiles.h"

#include "platform/base/FileDescriptor.h"
#include "platform/base/Log.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

namespace Engine {

namespace fs = std::filesystem;

namespace {

const char* Lookup(const AppFiles::EnvLookup& env, const char* name) { return env ? env(name) : std::getenv(name); }

std::string HomeFolder(const AppFiles::EnvLookup& env) {
    if (const char* home = Lookup(env, "HOME"); home && *home) return home;
    // No HOME (a service or a stripped environment): the account's entry.
    std::vector<char> buffer(16384);
    // The entry's strings point into `buffer`; the return copies the folder before the buffer
    // goes.
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    throw std::runtime_error("No home folder for the app files: set HOME, XDG_DATA_HOME or pass --data-dir");
}

[[noreturn]] void ThrowErrno(const std::string& what, const fs::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " '" + path.string() + "'");
}

// Removes the temporary file, keeping the errno of the failure that made it useless.
[[noreturn]] void Abandon(const char* what, const fs::path& temp, const fs::path& shown) {
    const int err = errno;
    ::unlink(temp.c_str());
    errno = err;
    ThrowErrno(what, shown);
}

}  // namespace

// The old name is removed and O_EXCL demands a new file, so a name that reappears in between gives
// an error instead of being reused. The caller owns the returned descriptor and must close it.
int CreateOwnerOnlyFile(const fs::path& file) {
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) ThrowErrno("Can't replace", file);
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.Get() < 0) ThrowErrno("Can't create", file);
    // The umask may only narrow the mode; make it exactly 0600.
    if (::fchmod(fd.Get(), 0600) != 0) Abandon("Can't restrict", file, file);
    return fd.Release();
}

namespace {

// Narrows what `fd` names to `mode` when it is of the expected kind and ours.
bool NarrowOpened(int fd, mode_t kind, mode_t mode) {
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || (st.st_mode & S_IFMT) != kind || st.st_uid != ::geteuid()) return false;
    if ((st.st_mode & 07777) == mode) return true;
    return ::fchmod(fd, mode) == 0;
}

}  // namespace

// The folder is made absolute once, so a later change of working directory does not move it.
// Started in /srv, `./a/../data` becomes /srv/data.
AppFiles::AppFiles(fs::path dataDir)
    : data_(fs::absolute(std::move(dataDir)).lexically_normal()), cache_(data_ / "cache"), temp_(data_ / "tmp") {
    EnsureFolder(data_);
    EnsureFolder(cache_);
    EnsureFolder(temp_);
}

// The first occurrence wins, as `--data-dir X` or `--data-dir=X`. An empty folder is an error, not
// a fall back to the default.
fs::path AppFiles::ResolveDataDir(const std::vector<std::string>& args, const EnvLookup& env) {
    static const std::string flag = "--data-dir";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == flag) {
            if (i + 1 >= args.size() || args[i + 1].empty()) throw std::invalid_argument("--data-dir needs a folder");
            return args[i + 1];
        }
        if (a.rfind(flag + "=", 0) == 0) {
            std::string value = a.substr(flag.size() + 1);
            if (value.empty()) throw std::invalid_argument("--data-dir needs a folder");
            return value;
        }
    }
    return DefaultDataDir(env);
}

fs::path AppFiles::DefaultDataDir(const EnvLookup& env) {
    // The base-directory convention ignores relative values of XDG_DATA_HOME.
    if (const char* xdg = Lookup(env, "XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / AppFolderName;
    return fs::path(HomeFolder(env)) / ".local" / "share" / AppFolderName;
}

void AppFiles::CheckRelative(std::string_view relative) {
    const std::string shown(relative);
    if (relative.empty()) throw PathError("Path '' is empty: a name inside the folder is expected");
    // The C calls that take a path would stop at the NUL and use a shorter name.
    if (relative.find('\0') != std::string_view::npos) throw PathError("Path '" + shown + "' holds a NUL character");
    fs::path p(shown);
    if (p.is_absolute() || p.has_root_directory() || p.has_root_name())
        throw PathError("Path '" + shown + "' is absolute: a name inside the folder is expected");
    // Parts are compared whole: `a..b` passes, while `a/../b` is refused even though it would end
    // up inside.
    for (const auto& part : p)
        if (part == "..") throw PathError("Path '" + shown + "' leaves its folder");
}

fs::path AppFiles::ResolveUnder(const fs::path& folder, std::string_view relative) {
    CheckRelative(relative);
    return (folder / fs::path(std::string(relative))).lexically_normal();
}

fs::path AppFiles::MakeFolder(std::string_view relative) const {
    auto path = Resolve(relative);
    EnsureFolder(path);
    return path;
}

const fs::path& AppFiles::EnsureFolder(const fs::path& folder) {
    MakeOwnerOnlyFolder(folder);
    return folder;
}

void MakeOwnerOnlyFolder(const fs::path& folder) {
    std::error_code ec;
    // The link itself is examined, so a link to a folder goes on to mkdir, which fails with
    // EEXIST, and then through the steps for existing folders. Missing parents get the default
    // mode; only the last folder is made 0700.
    if (!fs::is_directory(fs::symlink_status(folder, ec))) {
        if (folder.has_parent_path() && !fs::exists(folder.parent_path(), ec))
            fs::create_directories(folder.parent_path());
        if (::mkdir(folder.c_str(), 0700) == 0) return;
        if (errno != EEXIST) ThrowErrno("Can't create folder", folder);
    }
    // An existing folder is narrowed when it is a real folder of ours; a linked one (a data
    // folder moved to another disk) is used as it is and never changed through the link, nor
    // is a shared one such as /tmp (sticky).
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (fd.Get() >= 0 && ::fstat(fd.Get(), &st) == 0 && !(st.st_mode & S_ISVTX)) NarrowOpened(fd.Get(), S_IFDIR, 0700);
    if (!fs::is_directory(folder, ec))
        throw std::system_error(ENOTDIR, std::generic_category(), "Not a folder '" + folder.string() + "'");
}

bool RestrictToOwner(const fs::path& file) {
    // O_NONBLOCK keeps the open from waiting when the name is a FIFO; NarrowOpened then refuses
    // whatever is not a regular file. A link fails to open and gives false.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    return NarrowOpened(fd.Get(), S_IFREG, 0600);
}

void WriteOwnerOnlyFile(const fs::path& file, std::string_view bytes) {
    // An existing parent folder is narrowed to 0700 as well when it is ours and not sticky, so
    // this does not suit files in folders that others must read.
    MakeOwnerOnlyFolder(file.has_parent_path() ? file.parent_path() : fs::path("."));
    WriteFileAtomically(file, bytes);
}

void WriteFileAtomically(const fs::path& file, std::string_view bytes) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    fs::create_directories(folder);
    // Placed beside the target, because rename works only within one file system.
    const fs::path temp = fs::path(file.string() + ".tmp");

    FileDescriptor fd(CreateOwnerOnlyFile(temp));
    std::size_t done = 0;
    // A write may take fewer bytes than asked: of 10000, a first 4096 makes the next call start at
    // offset 4096. Empty input skips the loop and yields an empty file.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Abandon("Can't write", temp, temp);
        }
        done += static_cast<std::size_t>(n);
    }
    // Contents are flushed before the name changes, so a crash should leave the old file or the
    // complete new one.
    if (::fsync(fd.Get()) != 0) Abandon("Can't flush", temp, temp);
    if (::close(fd.Release()) != 0) Abandon("Can't close", temp, temp);
    // rename(2) replaces the name itself: a link planted at `file` is replaced, not followed.
    if (::rename(temp.c_str(), file.c_str()) != 0) Abandon("Can't replace", temp, file);
    // The rename is durable only once the folder itself is on disk.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The new file is already in place here, so an exception does not mean the old contents
    // remain.
    if (dir.Get() < 0 || ::fsync(dir.Get()) != 0) ThrowErrno("Can't flush folder", folder);
}

// A write cut short before its rename leaves this name behind. Do not call this while the same
// file is being written, or the rename will find no temporary.
bool RemoveStaleTemporary(const fs::path& file) {
    const fs::path temp = fs::path(file.string() + ".tmp");
    if (::unlink(temp.c_str()) == 0) {
        Log::Info("Removed the stale temporary file '" + temp.filename().string() + "'");
        return true;
    }
    if (errno != ENOENT)
        Log::Warning("Can't remove the stale temporary file '" + temp.string() + "': " + std::strerror(errno));
    return false;
}

std::string ReadWholeFile(const fs::path& file) {
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) ThrowErrno("Can't open", file);
    std::string out;
    char buffer[65536];
    // Reads until end of file without asking for a size, so a file that changes length meanwhile
    // needs no special case.
    for (;;) {
        ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno("Can't read", file);
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

}  // namespace Engine
