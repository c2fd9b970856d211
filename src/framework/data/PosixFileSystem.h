#pragma once
// The save layer's file operations on a POSIX system: write + fsync, rename(2), and an fsync of
// the folder after renames. WriteAllDurably writes every file, starts the device writes of all
// of them (Linux: sync_file_range), and only then flushes each: the flushes after the first find
// their data on the way already and mostly nothing left to commit.
#include "framework/data/IFileSystem.h"

namespace Pebblefen::Framework::Data {

class PosixFileSystem final : public IFileSystem {
public:
    bool Exists(const std::filesystem::path& file) override;
    std::uintmax_t Size(const std::filesystem::path& file) override;
    std::string ReadAll(const std::filesystem::path& file) override;
    void WriteDurably(const std::filesystem::path& file, std::string_view bytes) override;
    void WriteAllDurably(const std::vector<FileBytes>& files) override;
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void Remove(const std::filesystem::path& file) override;
    void SyncFolder(const std::filesystem::path& folder) override;
};

}  // namespace Pebblefen::Framework::Data
