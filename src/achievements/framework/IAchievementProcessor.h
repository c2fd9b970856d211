#pragma once
// Measures one running achievement: created when it starts running, destroyed when it stops
// (claim, block, roll or clear). Its start value, the snapshot, is saved in the record so
// progress goes on where it stood after a restart.
#include <cstdint>

namespace Pebblefen::Achievements {

class IAchievementProcessor {
public:
    virtual ~IAchievementProcessor() = default;
    // Takes the saved snapshot, or makes and stores one.
    virtual void Initialize() = 0;
    // Drops the snapshot from the record and force-saves it.
    virtual void Destroy() = 0;
    virtual bool IsCompleted() = 0;
    // Progress since the start (not clamped: above max once passed, negative for a chain link
    // whose predecessors are short of their targets) and the target.
    virtual void GetProgress(std::int64_t& current, std::int64_t& max) = 0;
};

}  // namespace Pebblefen::Achievements
