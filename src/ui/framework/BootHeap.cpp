/*
 * Keeps one process-wide record of a boot: the drawn arm, a text for each checkpoint and the
 * memory meter. Begin empties the record and draws the arm, Checkpoint measures and writes the
 * text of its phase, and End moves the texts out with the arm added.
 */
#include "ui/framework/BootHeap.h"

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <utility>

namespace Tesk::Core::System {

namespace {
struct State {
    std::string arm = "None";
    std::map<std::string, std::string> phases;
    std::function<BootHeap::Memory()> meter;
};
State& S() {
    static State state;
    return state;
}
// The first two fields of statm are total and resident size in pages, so 25600 resident pages of
// 4096 bytes are 100 MB. If they can't be read, both figures stay 0.
BootHeap::Memory ProcMemory() {
    BootHeap::Memory m;
    std::ifstream statm("/proc/self/statm");
    long long sizePages = 0, residentPages = 0;
    if (statm >> sizePages >> residentPages) {
        const long long page = sysconf(_SC_PAGESIZE);
        m.heapBytes = sizePages * page;
        m.usedBytes = residentPages * page;
    }
    return m;
}
std::string Mb(long long bytes) { return std::to_string(bytes / (1024 * 1024)); }
}  // namespace

void BootHeap::SetMeter(std::function<Memory()> meter) { S().meter = std::move(meter); }

BootHeap::Memory BootHeap::Measure() { return S().meter ? S().meter() : ProcMemory(); }

void BootHeap::Begin(float collectChance, const std::function<float()>& random) {
    auto& s = S();
    s.phases.clear();
    // The arm is set before the first checkpoint, which reads it.
    s.arm = random() < collectChance ? "Collect" : "None";
    Checkpoint("Config", false);
}

void BootHeap::Checkpoint(const std::string& phase, bool collectHere) {
    auto& s = S();
    const Memory before = Measure();
    std::string entry = Mb(before.heapBytes) + "/" + Mb(before.usedBytes);
    if (s.arm == "Collect" && collectHere) {
        const auto start = std::chrono::steady_clock::now();
        malloc_trim(0);
        // The clock stops before memory is measured again, so the time covers the trim alone. A
        // full entry reads like "300/120/95/14".
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        entry += "/" + Mb(Measure().usedBytes) + "/" + std::to_string(ms.count());
    }
    // A phase recorded twice keeps its last entry.
    s.phases[phase] = std::move(entry);
}

const std::string& BootHeap::Arm() { return S().arm; }

std::map<std::string, std::string> BootHeap::End() {
    auto& s = S();
    std::map<std::string, std::string> out = std::move(s.phases);
    // A moved-from map has no guaranteed content, so it is emptied explicitly.
    s.phases.clear();
    out["Arm"] = s.arm;
    return out;
}

}  // namespace Tesk::Core::System
