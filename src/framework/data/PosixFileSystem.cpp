/*
 * Carries out the save layer's file operations with plain POSIX and standard library calls. Both
 * durable writes share two steps: create the file and write every byte, then flush and close it.
 * That covers a file's content but not its folder entry, so a caller that renames afterwards needs
 * SyncFolder as well.
 */
#include "framework/data/PosixFileSystem.h"

#include <fcntl.h>
#include <unistd.h>
#include "platform/base/FileDescriptor.h"

#include <cerrno>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/engine/AppFiles.h"

namespace Pebblefen::Framework::Data {

namespace fs = std::filesystem;

namespace {

// Takes errno first, so that building the message can't change it.
[[noreturn]] void Fail(int error, const char* what, const fs::path& file) {
    throw std::system_error(error, std::generic_category(), std::string(what) + " " + file.string());
}

using Descriptor = Engine::FileDescriptor;

}  // namespace

bool PosixFileSystem::Exists(const fs::path& file) {
    std::error_code ec;
    return fs::exists(file, ec);
}

std::uintmax_t PosixFileSystem::Size(const fs::path& file) { return fs::file_size(file); }

std::string PosixFileSystem::ReadAll(const fs::path& file) { return Engine::ReadWholeFile(file); }

namespace {

// A new file every time: whatever has the name is replaced, never written through.
std::unique_ptr<Descriptor> CreateAndWrite(const fs::path& file, std::string_view bytes) {
    auto fd = std::make_unique<Descriptor>(Engine::CreateOwnerOnlyFile(file));
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked: if 4 of 10 go through, the next pass offers the 6
        // from offset 4. An interrupted call is repeated.
        ssize_t n = ::write(fd->Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(errno, "Can't write", file);
        }
        done += static_cast<std::size_t>(n);
    }
    return fd;
}

void FlushAndClose(Descriptor& fd, const fs::path& file) {
    if (::fsync(fd.Get()) != 0) Fail(errno, "Can't flush", file);
    // Closing can report an error too, so its result counts as part of the write.
    if (fd.Close() != 0) Fail(errno, "Can't close", file);
}

}  // namespace

void PosixFileSystem::WriteDurably(const fs::path& file, std::string_view bytes) {
    FlushAndClose(*CreateAndWrite(file, bytes), file);
}

void PosixFileSystem::WriteAllDurably(const std::vector<FileBytes>& files) {
    std::vector<std::unique_ptr<Descriptor>> open;
    // Every file stays open until its own flush in the second loop, so the call holds up to one
    // descriptor per file.
    open.reserve(files.size());
    for (const auto& [file, bytes] : files) {
        open.push_back(CreateAndWrite(file, bytes));
#ifdef __linux__
        // Only a head start for the flush below, which is what counts: its failure changes nothing.
        (void)::sync_file_range(open.back()->Get(), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    }
    // open[i] belongs to files[i], as both loops follow the list's order. A failure here leaves
    // the later files without their flush.
    for (std::size_t i = 0; i < files.size(); ++i) FlushAndClose(*open[i], files[i].first);
}

void PosixFileSystem::Rename(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) Fail(errno, "Can't rename", from);
}

void PosixFileSystem::Remove(const fs::path& file) {
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) Fail(errno, "Can't delete", file);
}

void PosixFileSystem::SyncFolder(const fs::path& folder) {
    // O_DIRECTORY makes the open fail when the path names something other than a folder.
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0) Fail(errno, "Can't open folder", folder);
    if (::fsync(fd.Get()) != 0) Fail(errno, "Can't flush folder", folder);
}

}  // namespace Pebblefen::Framework::Data
