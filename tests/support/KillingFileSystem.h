#pragma once
// The real file system for a child process that must die in the middle of its work: once armed
// with a step, the process kills itself (SIGKILL) at that changing operation (write, rename,
// remove, folder flush; counted from 0 once armed), before the operation reaches the disk.
// Armed at a step that never comes, it counts the steps.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>

#include "framework/data/PosixFileSystem.h"

namespace TestSupport {

class KillingFileSystem final : public Pebblefen::Framework::Data::IFileSystem {
public:
    KillingFileSystem() = default;
    explicit KillingFileSystem(int step) { Arm(step); }

    bool Exists(const std::filesystem::path& f) override { return real_.Exists(f); }
    std::uintmax_t Size(const std::filesystem::path& f) override { return real_.Size(f); }
    std::string ReadAll(const std::filesystem::path& f) override { return real_.ReadAll(f); }
    void WriteDurably(const std::filesystem::path& f, std::string_view b) override {
        Step();
        real_.WriteDurably(f, b);
    }
    void Rename(const std::filesystem::path& a, const std::filesystem::path& b) override {
        Step();
        real_.Rename(a, b);
    }
    void Remove(const std::filesystem::path& f) override {
        Step();
        real_.Remove(f);
    }
    void SyncFolder(const std::filesystem::path& f) override {
        Step();
        real_.SyncFolder(f);
    }
    void Arm(int step) { killAt_ = step; }
    int Steps() const { return steps_; }

private:
    void Step() {
        if (killAt_ >= 0 && steps_ == killAt_) ::kill(::getpid(), SIGKILL);
        if (killAt_ >= 0) ++steps_;
    }
    Pebblefen::Framework::Data::PosixFileSystem real_;
    std::atomic<int> killAt_{-1};
    std::atomic<int> steps_{0};
};

}  // namespace TestSupport
