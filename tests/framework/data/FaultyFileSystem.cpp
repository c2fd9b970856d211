/*
 * Passes each changing operation to the real file system after counting and logging it in Step,
 * which throws instead when a fault is due. The test thread arms faults and works the gate while a
 * worker may be writing, so one mutex guards all of that state.
 */
#include "FaultyFileSystem.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace SaveTest {

namespace fs = std::filesystem;

namespace {
std::string Name(const fs::path& p) { return p.filename().string(); }
}  // namespace

// Counting restarts here: step 0 is the next change after this call, and the earlier log is gone.
void FaultyFileSystem::FailAt(int step, bool torn, bool staysDead) {
    std::lock_guard lock(mutex_);
    failAt_ = step;
    torn_ = torn;
    staysDead_ = staysDead;
    dead_ = false;
    step_ = 0;
    steps_.clear();
}

// Clears the fault but keeps the count and the log.
void FaultyFileSystem::Heal() {
    std::lock_guard lock(mutex_);
    failAt_.reset();
    dead_ = false;
}

std::vector<std::string> FaultyFileSystem::Steps() const {
    std::lock_guard lock(mutex_);
    return steps_;
}

void FaultyFileSystem::Close() {
    std::lock_guard lock(mutex_);
    gateClosed_ = true;
}

void FaultyFileSystem::Open() {
    {
        std::lock_guard lock(mutex_);
        gateClosed_ = false;
    }
    gateChanged_.notify_all();
}

void FaultyFileSystem::Step(const std::string& what, const std::function<void()>& torn) {
    bool fail = false;
    bool tear = false;
    {
        std::lock_guard lock(mutex_);
        steps_.push_back(what);
        const int step = step_++;
        if (dead_ || (failAt_ && step == *failAt_)) {
            fail = true;
            // Only the step that starts the failure can tear. With FailAt(1, true), step 0 passes,
            // step 1 tears and throws, and step 2 just throws.
            tear = !dead_ && torn_;
            dead_ = staysDead_;
            if (!staysDead_) failAt_.reset();
        }
    }
    if (!fail) return;
    if (tear && torn) torn();
    throw std::system_error(std::make_error_code(std::errc::io_error), "injected failure at " + what);
}

void FaultyFileSystem::WriteDurably(const fs::path& file, std::string_view bytes) {
    {
        // The wait comes before Step, so a held write is neither counted nor logged until the gate
        // opens.
        std::unique_lock lock(mutex_);
        gateChanged_.wait(lock, [this] { return !gateClosed_; });
    }
    // Leaves the first half, rounded down, in place of any old content: 9 bytes become 4.
    Step("write " + Name(file), [&] {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
    });
    real_.WriteDurably(file, bytes);
}

void FaultyFileSystem::Rename(const fs::path& from, const fs::path& to) {
    Step("rename " + Name(from) + " -> " + Name(to));
    real_.Rename(from, to);
}

void FaultyFileSystem::Remove(const fs::path& file) {
    Step("remove " + Name(file));
    real_.Remove(file);
}

void FaultyFileSystem::SyncFolder(const fs::path& folder) {
    Step("sync folder");
    real_.SyncFolder(folder);
}

}  // namespace SaveTest
