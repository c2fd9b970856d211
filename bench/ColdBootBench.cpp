// A cold boot to the loaded island, headless, with the shipped content: from the program's start
// (the app being made) until the world loader announces the starting world. "FreshInstall"
// starts from an empty data folder (content download, sign-in, consent given at once);
// "ReturningPlayer" from a folder where all that has happened before.
//
// Each is measured two ways:
//   FixedStep  every frame advances game time by 0.0166 s, so the boot's timers (the remote
//              settings' two one-second activation timers among them) pass without a wall-clock
//              wait: the time is the work the boot does (wall time; cpu_ms beside it);
//   RealClock  the system clock, as a player's boot runs: the time includes the waits, through
//              which the frames spin.
// Counters: the process CPU time, the frames run, and the boot preloads (how many, the sum and
// longest of their own times).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "BootSupport.h"
#include "framework/ui/AddressableAssetLoader.h"

namespace fs = std::filesystem;

namespace {

void Report(benchmark::State& state, const BenchBoot::Booted& b) {
    if (!b.loaded) state.SkipWithError("the world did not load");
    state.SetIterationTime(b.wallSeconds);
    state.counters["cpu_ms"] = b.cpuSeconds * 1000;
    state.counters["frames"] = static_cast<double>(b.frames);
    std::size_t preloads = 0;
    double sum = 0, longest = 0;
    auto loader = b.app->Contexts().App().Resolve<Pebblefen::Framework::Ui::AddressableAssetLoader>();
    for (const auto& [address, seconds] : loader->PreloadTimings()) {
        ++preloads;
        sum += seconds;
        longest = std::max<double>(longest, seconds);
    }
    state.counters["preloads"] = static_cast<double>(preloads);
    state.counters["preload_sum_s"] = sum;
    state.counters["preload_longest_s"] = longest;
}

std::optional<double> StepOf(benchmark::State& state) {
    return state.range(0) ? std::optional<double>(BenchBoot::kFixedStep) : std::nullopt;
}

// Both ways, five boots each.
void FixedStepAndRealClock(benchmark::internal::Benchmark* b) {
    b->ArgName("FixedStep")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}

void BM_ColdBootFreshInstall(benchmark::State& state) {
    const fs::path data = BenchBoot::BenchFolder("fresh");
    for (auto _ : state) {
        fs::remove_all(data);
        Report(state, BenchBoot::BootToWorld(data, StepOf(state)));
    }
    fs::remove_all(data);
}
BENCHMARK(BM_ColdBootFreshInstall)->Apply(FixedStepAndRealClock);

void BM_ColdBootReturningPlayer(benchmark::State& state) {
    const fs::path data = BenchBoot::BenchFolder("returning");
    fs::remove_all(data);
    BenchBoot::BootToWorld(data, BenchBoot::kFixedStep);  // the first run: download, sign-in, consent
    for (auto _ : state) Report(state, BenchBoot::BootToWorld(data, StepOf(state)));
    fs::remove_all(data);
}
BENCHMARK(BM_ColdBootReturningPlayer)->Apply(FixedStepAndRealClock);

}  // namespace
