#pragma once
// A boot experiment on memory: records the process's memory at named checkpoints of the boot,
// and for a sample of launches ("Collect") hands freed heap memory back to the system at the
// checkpoints that ask for it, timing how long that takes. The summary goes to analytics.
//
// One instance lives for the whole process (bound app-wide): the boot scene draws the arm and
// the world loader of the preload scene records the later checkpoints and ends the summary.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/di/Deps.h"

namespace Engine {
class IClock;
}

namespace Pebblefen::Framework::Ui {

class BootHeap {
public:
    // What a checkpoint measures, in bytes.
    struct Memory {
        long long heapBytes = 0;  // the address space the process holds
        long long usedBytes = 0;  // resident memory
    };
    using Meter = std::function<Memory()>;

    using Deps = Di::Deps<Engine::IClock>;
    // Measures the process; the clock times the collections.
    explicit BootHeap(std::shared_ptr<Engine::IClock> clock);
    // Measures through `meter` (tests).
    BootHeap(std::shared_ptr<Engine::IClock> clock, Meter meter);

    // Clears the checkpoints, draws the arm ("Collect" when `random()` is below
    // `collectChance`, else "None") and records checkpoint "Config".
    void Begin(float collectChance, const std::function<float()>& random);
    // Records for `phase` "<heap MB>/<used MB>"; in the arm "Collect" with `collectHere` also
    // returns free heap memory to the system and appends "/<used MB after>/<milliseconds>".
    void Checkpoint(const std::string& phase, bool collectHere);
    // "Collect" or "None" ("None" before any draw).
    const std::string& Arm() const { return arm_; }
    // {"Arm": the arm, and one entry per recorded phase}; the phases are cleared afterwards.
    std::map<std::string, std::string> End();

    Memory Measure() const;
    // The process's own memory, from /proc/self/statm.
    static Memory ProcessMemory();

private:
    std::shared_ptr<Engine::IClock> clock_;
    Meter meter_;
    std::string arm_ = "None";
    std::map<std::string, std::string> phases_;
};

}  // namespace Pebblefen::Framework::Ui
