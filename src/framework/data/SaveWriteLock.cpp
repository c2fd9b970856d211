/*
 * Hands out numbered turns under one mutex and runs a turn's work when `serving` reaches its
 * number. A turn destroyed without running passes the lock on if it is being served, and otherwise
 * leaves its number in `skipped`.
 */
#include "framework/data/SaveWriteLock.h"

#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>

namespace Pebblefen::Framework::Data {

namespace {

struct Turns {
    std::mutex mutex;
    std::condition_variable changed;
    std::uint64_t next = 0;
    std::uint64_t serving = 0;
    std::set<std::uint64_t> skipped;

    // Caller holds the mutex.
    void PassOn() {
        // With turns 3 and 4 in `skipped`, the end of turn 2 moves `serving` to 5.
        ++serving;
        while (skipped.erase(serving) > 0) ++serving;
        changed.notify_all();
    }
};

Turns& State() {
    static Turns turns;
    return turns;
}

}  // namespace

std::shared_ptr<SaveWriteLock::Turn> SaveWriteLock::Take() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return std::make_shared<Turn>(s.next++);
}

SaveWriteLock::Turn::~Turn() {
    if (used_) return;
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.serving == number_)
        s.PassOn();
    else
        s.skipped.insert(number_);
}

void SaveWriteLock::Turn::Run(const std::function<void()>& work) {
    if (used_) throw std::logic_error("A save write turn runs once");
    used_ = true;
    auto& s = State();
    {
        std::unique_lock lock(s.mutex);
        s.changed.wait(lock, [&] { return s.serving == number_; });
    }
    struct Release {
        Turns& s;
        ~Release() {
            std::lock_guard lock(s.mutex);
            s.PassOn();
        }
    } release{s};
    // The mutex is free by now, so Take does not wait for a running write.
    work();
}

}  // namespace Pebblefen::Framework::Data
