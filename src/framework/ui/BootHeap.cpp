/*
 * Records memory figures per boot phase as short strings and trims the heap in one arm of the
 * experiment. Begin draws the arm and resets the phases, Checkpoint adds to them, and End hands
 * them over together with the arm.
 */
#include "framework/ui/BootHeap.h"

#include <malloc.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <utility>

#include "platform/base/Clock.h"

namespace Pebblefen::Framework::Ui {

namespace {
// Whole megabytes, rounded down: 1,572,864 bytes gives "1".
std::string Mb(long long bytes) { return std::to_string(bytes / (1024 * 1024)); }
}  // namespace

BootHeap::BootHeap(std::shared_ptr<Engine::IClock> clock) : BootHeap(std::move(clock), &BootHeap::ProcessMemory) {}

BootHeap::BootHeap(std::shared_ptr<Engine::IClock> clock, Meter meter)
    : clock_(std::move(clock)), meter_(std::move(meter)) {
    if (!clock_ || !meter_) throw std::invalid_argument("BootHeap needs a clock and a meter");
}

BootHeap::Memory BootHeap::ProcessMemory() {
    Memory m;
    std::ifstream statm("/proc/self/statm");
    long long sizePages = 0, residentPages = 0;
    // statm counts in pages, total size first and resident second. If it can't be read, both
    // figures stay 0.
    if (statm >> sizePages >> residentPages) {
        const long long page = sysconf(_SC_PAGESIZE);
        m.heapBytes = sizePages * page;
        m.usedBytes = residentPages * page;
    }
    return m;
}

BootHeap::Memory BootHeap::Measure() const { return meter_(); }

void BootHeap::Begin(float collectChance, const std::function<float()>& random) {
    phases_.clear();
    arm_ = random() < collectChance ? "Collect" : "None";
    Checkpoint("Config", false);
}

void BootHeap::Checkpoint(const std::string& phase, bool collectHere) {
    const Memory before = Measure();
    std::string entry = Mb(before.heapBytes) + "/" + Mb(before.usedBytes);
    // A full entry such as "900/300/280/12" means 300 MB resident before the trim, 280 after it,
    // and 12 ms spent.
    if (arm_ == "Collect" && collectHere) {
        const double start = clock_->MonotonicSeconds();
        malloc_trim(0);
        // Taken before the second Measure, so the time covers the trim alone.
        const auto ms = static_cast<long long>(std::floor((clock_->MonotonicSeconds() - start) * 1000.0));
        entry += "/" + Mb(Measure().usedBytes) + "/" + std::to_string(ms);
    }
    // A repeated phase name replaces its earlier entry.
    phases_[phase] = std::move(entry);
}

std::map<std::string, std::string> BootHeap::End() {
    std::map<std::string, std::string> out = std::move(phases_);
    phases_.clear();
    out["Arm"] = arm_;
    return out;
}

}  // namespace Pebblefen::Framework::Ui
