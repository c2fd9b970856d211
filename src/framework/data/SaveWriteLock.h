#pragma once
// The one process-wide lock of every save-file write. A write takes its turn when it is queued
// (on the main thread) and runs when that turn comes, one at a time, in queue order, whichever
// file layer or worker thread carries it out: two writes of the same file can never land in
// the wrong order, even when two containers' save managers write the same record.
#include <cstdint>
#include <functional>
#include <memory>

namespace Pebblefen::Framework::Data {

class SaveWriteLock {
public:
    class Turn {
    public:
        explicit Turn(std::uint64_t number) : number_(number) {}
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        // A turn that never ran is skipped, so the writes queued behind it still go on.
        ~Turn();
        // Blocks the calling worker until every earlier turn has ended, then runs `work` and
        // hands the lock on (also when `work` throws). At most once per turn.
        void Run(const std::function<void()>& work);

    private:
        std::uint64_t number_;
        bool used_ = false;
    };

    // The next turn. Shared by the copies of the job that carries it.
    static std::shared_ptr<Turn> Take();
};

}  // namespace Pebblefen::Framework::Data
