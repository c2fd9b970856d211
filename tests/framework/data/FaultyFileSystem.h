#pragma once
// The real file system with a fault switch, to stop a save write between any two of its steps.
// Steps are the changing operations (WriteDurably, Rename, Remove, SyncFolder), counted from 0.
// From the failing step on the "process is dead": that step and every later change throws, so
// nothing after the crash point reaches the disk. A failing WriteDurably can first leave half
// of its bytes behind, unflushed (a torn file).
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/PosixFileSystem.h"

namespace SaveTest {

class FaultyFileSystem final : public Pebblefen::Framework::Data::IFileSystem {
public:
    bool Exists(const std::filesystem::path& file) override { return real_.Exists(file); }
    std::uintmax_t Size(const std::filesystem::path& file) override { return real_.Size(file); }
    std::string ReadAll(const std::filesystem::path& file) override { return real_.ReadAll(file); }
    void WriteDurably(const std::filesystem::path& file, std::string_view bytes) override;
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void Remove(const std::filesystem::path& file) override;
    void SyncFolder(const std::filesystem::path& folder) override;

    // Fail at step `step` (and, while `staysDead`, at every later one).
    void FailAt(int step, bool torn = false, bool staysDead = true);
    void Heal();
    // The steps so far, as "write Counter0.json.tmp", "rename Counter0.json -> Counter0.json.backup".
    std::vector<std::string> Steps() const;

    // Holds every WriteDurably until Open(); for keeping a write in flight.
    void Close();
    void Open();

private:
    void Step(const std::string& what, const std::function<void()>& torn = {});

    Pebblefen::Framework::Data::PosixFileSystem real_;
    mutable std::mutex mutex_;
    std::condition_variable gateChanged_;
    bool gateClosed_ = false;
    std::optional<int> failAt_;
    bool torn_ = false;
    bool staysDead_ = true;
    bool dead_ = false;
    int step_ = 0;
    std::vector<std::string> steps_;
};

}  // namespace SaveTest
