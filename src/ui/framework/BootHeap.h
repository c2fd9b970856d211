#pragma once
// A boot experiment on memory: records the process's memory at named checkpoints of the boot,
// and for a sample of launches ("Collect") hands freed heap memory back to the system at the
// checkpoints that ask for it, timing how long that takes. The summary goes to analytics.
#include <functional>
#include <map>
#include <string>

namespace Tesk::Core::System {

class BootHeap {
public:
    // Clears the checkpoints, draws the arm ("Collect" when `random()` is below
    // `collectChance`, else "None") and records checkpoint "Config".
    static void Begin(float collectChance, const std::function<float()>& random);
    // Records for `phase` "<heap MB>/<used MB>"; in the arm "Collect" with `collectHere` also
    // returns free heap memory to the system and appends "/<used MB after>/<milliseconds>".
    static void Checkpoint(const std::string& phase, bool collectHere);
    // "Collect" or "None" ("None" before any draw).
    static const std::string& Arm();
    // {"Arm": the arm, and one entry per recorded phase}; the phases are cleared afterwards.
    static std::map<std::string, std::string> End();

    // What a checkpoint measures, in bytes; replaceable for tests.
    struct Memory {
        long long heapBytes = 0;  // the address space the process holds
        long long usedBytes = 0;  // resident memory
    };
    static void SetMeter(std::function<Memory()> meter);
    static Memory Measure();
};

}  // namespace Tesk::Core::System
