// One idle frame on the first island, after a returning player's boot (fixed step): nothing is
// touched, the game only keeps time, lays out and routes its (empty) input.
//   Headless  nothing reads the frame, so nothing is drawn
//   Window    the frame is drawn and shown every time; needs a display (run it under xvfb-run)
// The time column is the wall time, the CPU column the CPU time of the whole process per frame
// (a window's renderer may draw on threads of its own; "main_thread" counts the game's alone).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

#include "BootSupport.h"

namespace fs = std::filesystem;

namespace {

void IdleFrames(benchmark::State& state, bool headless) {
    const fs::path data = BenchBoot::BenchFolder(headless ? "idle-headless" : "idle-window");
    fs::remove_all(data);
    BenchBoot::BootToWorld(data, BenchBoot::kFixedStep);  // the first run: download, sign-in, consent
    {
        BenchBoot::Booted booted;
        try {
            booted = BenchBoot::BootToWorld(data, BenchBoot::kFixedStep, headless);
        } catch (const std::exception& e) {
            state.SkipWithError((std::string("no window: ") + e.what() + " (run under xvfb-run)").c_str());
            fs::remove_all(data);
            return;
        }
        if (!booted.loaded) {
            state.SkipWithError("the world did not load");
        } else {
            booted.app->Step(60);  // the island settles: its first second
            for (auto _ : state) booted.app->Step(1);
        }
    }
    fs::remove_all(data);
}

void BM_IdleFrameOnIsland1Headless(benchmark::State& state) { IdleFrames(state, true); }
BENCHMARK(BM_IdleFrameOnIsland1Headless)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_IdleFrameOnIsland1Window(benchmark::State& state) { IdleFrames(state, false); }
BENCHMARK(BM_IdleFrameOnIsland1Window)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
// The game's own thread alone (without the threads a software GL driver draws on).
BENCHMARK(BM_IdleFrameOnIsland1Window)->Name("BM_IdleFrameOnIsland1Window/main_thread")->Unit(benchmark::kMicrosecond);

}  // namespace
