#pragma once
// The file operations the save layer is made of. Tests put a fault-injecting one in its place
// to stop a write between any two steps; PosixFileSystem is the real one.
//
// Every operation throws std::system_error (or std::filesystem::filesystem_error) on failure,
// except Exists, which answers false when it can't tell.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Pebblefen::Framework::Data {

class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    virtual bool Exists(const std::filesystem::path& file) = 0;
    virtual std::uintmax_t Size(const std::filesystem::path& file) = 0;
    virtual std::string ReadAll(const std::filesystem::path& file) = 0;
    // Replaces the file by a new one (0600, never written through a symbolic link), writes
    // every byte and flushes it to the storage device before returning.
    virtual void WriteDurably(const std::filesystem::path& file, std::string_view bytes) = 0;
    // WriteDurably of every file, in order; on the device when it returns. A failure throws and
    // may leave any of them written, partly written or missing. A file system may write them
    // side by side and flush them together (PosixFileSystem does), so nobody may count on one
    // of them being whole before the call returns.
    using FileBytes = std::pair<std::filesystem::path, std::string_view>;
    virtual void WriteAllDurably(const std::vector<FileBytes>& files) {
        for (const auto& [file, bytes] : files) WriteDurably(file, bytes);
    }
    // Replaces `to` by `from` in one step: afterwards `to` holds either its old or its new
    // content, whatever happens meanwhile.
    virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // A missing file is no error.
    virtual void Remove(const std::filesystem::path& file) = 0;
    // Flushes the folder's entries, so that the renames in it survive a power loss.
    virtual void SyncFolder(const std::filesystem::path& folder) = 0;
};

}  // namespace Pebblefen::Framework::Data
