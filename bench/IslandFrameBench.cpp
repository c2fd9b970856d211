// One idle frame on the first island, after a returning player's boot (fixed step): nothing is
// touched, the game only keeps time, lays out and routes its (empty) input.
//   Headless  nothing reads the frame, so nothing is drawn
//   Window    the frame is drawn and shown every time; needs a display (run it under xvfb-run)
// The time column is the wall time, the CPU column the CPU time of the whole process per frame
// (a window's renderer may draw on threads of its own; "main_thread" counts the game's alone);
// "allocs" is the heap allocations per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>

#include "BootSupport.h"
#include "board/MergeArea.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/UiSystem.h"
#include "support/HeapCount.h"

namespace fs = std::filesystem;

namespace {

// The island settles before a frame is measured: the loading cover's logo and clouds fade away
// (half a second, then one and one and a half) over its first seconds.
constexpr int kSettleFrames = 240;

using App = Pebblefen::Startup::App;

// A returning player's boot to the island in the bench's own folder `folder` (headless or in a
// window), settled; then `prepare`, the measured frames (`frame` each, given the frame's number;
// a plain step when empty) with the heap allocations they make per frame ("allocs"), and
// `finish`. Skipped when no window opens or the world does not load.
void MeasureOnIsland(benchmark::State& state, const char* folder, bool headless,
                     const std::function<void(App&)>& prepare = {},
                     const std::function<void(App&, std::uint64_t)>& frame = {},
                     const std::function<void(App&)>& finish = {}) {
    const fs::path data = BenchBoot::BenchFolder(folder);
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
            App& app = *booted.app;
            app.Step(kSettleFrames);
            if (prepare) prepare(app);
            std::uint64_t frames = 0;
            const std::uint64_t before = PfBench::HeapAllocations();
            for (auto _ : state) {
                if (frame)
                    frame(app, frames);
                else
                    app.Step(1);
                ++frames;
            }
            state.counters["allocs"] = benchmark::Counter(static_cast<double>(PfBench::HeapAllocations() - before) /
                                                          static_cast<double>(frames ? frames : 1));
            if (finish) finish(app);
        }
    }
    fs::remove_all(data);
}

void IdleFrames(benchmark::State& state, bool headless) {
    MeasureOnIsland(state, headless ? "idle-headless" : "idle-window", headless);
}

void BM_IdleFrameOnGameHubHeadless(benchmark::State& state) { IdleFrames(state, true); }
BENCHMARK(BM_IdleFrameOnGameHubHeadless)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_IdleFrameOnGameHubWindow(benchmark::State& state) { IdleFrames(state, false); }
BENCHMARK(BM_IdleFrameOnGameHubWindow)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
// The game's own thread alone (without the threads a software GL driver draws on).
BENCHMARK(BM_IdleFrameOnGameHubWindow)->Name("BM_IdleFrameOnGameHubWindow/main_thread")->Unit(benchmark::kMicrosecond);

}  // namespace

// One frame on the first island while the fox walks by the stick (a finger held 100 pixels to
// the right of where it went down, after the board has been open and closed once so that the
// Player map is on): the camera rig reading the finger, the stick writing its value, the maps,
// the fox stepping on its walkable cells, its body walking the cycle of its facing (a frame
// every 0.15 s, a footstep as each foot lands), the merge camera's fit and the camera brain. The
// counter "allocs" is the heap allocations per frame made while moving (goal: none by the rig,
// the stick and the fox; a footstep's one-shot is the sound device's).
namespace {

void MovingFrames(benchmark::State& state, bool headless) {
    MeasureOnIsland(
        state, headless ? "moving-headless" : "moving-window", headless,
        [](App& app) {
            if (auto* game = app.Contexts().ContainerOf("GameStart")) {
                game->Bus().Fire(Pebblefen::Board::MergeArea::ShowInventorySignal{});
                app.Step(30);
                game->Bus().Fire(Pebblefen::Board::MergeArea::HideSignal{});
                app.Step(30);
            }
            auto ui = app.Contexts().App().Resolve<Engine::UiSystem>();
            ui->Input().Down({270, 480}, 1);
            app.Step(1);
            ui->Input().Move({370, 480}, 1);
            app.Step(5);
        },
        {},
        [](App& app) {
            app.Contexts().App().Resolve<Engine::UiSystem>()->Input().Up({370, 480}, 1);
            app.Step(1);
        });
}

void BM_MovingFrameOnGameHubHeadless(benchmark::State& state) { MovingFrames(state, true); }
BENCHMARK(BM_MovingFrameOnGameHubHeadless)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// The same frame drawn and shown in a window (under xvfb-run), the game's own thread alone.
void BM_MovingFrameOnGameHubWindow(benchmark::State& state) { MovingFrames(state, false); }
BENCHMARK(BM_MovingFrameOnGameHubWindow)
    ->Name("BM_MovingFrameOnGameHubWindow/main_thread")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

// One idle frame with the board open over the first island (opened after the island settled,
// then half a second for its opening to play): the board's backdrop, background, tiles and
// items drawn and shown in a window (under xvfb-run), the island under it hidden.
namespace {

void BM_BoardOpenFrameWindow(benchmark::State& state) {
    MeasureOnIsland(state, "board-open-window", false, [&](App& app) {
        auto* game = app.Contexts().ContainerOf("GameStart");
        if (!game) {
            state.SkipWithError("the world did not load");  // the measured loop then runs no frame
            return;
        }
        game->Bus().Fire(Pebblefen::Board::MergeArea::ShowInventorySignal{});
        app.Step(30);
    });
}
BENCHMARK(BM_BoardOpenFrameWindow)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardOpenFrameWindow)->Name("BM_BoardOpenFrameWindow/main_thread")->Unit(benchmark::kMicrosecond);

}  // namespace

// One frame on the first island while a finger drags the free camera across it (two pixels a
// frame, turning every hundred frames so that it stays inside the camera's boundary), in a
// window (under xvfb-run): the ground and everything on it move on the screen in every frame.
namespace {

void BM_PanningFrameOnGameHubWindow(benchmark::State& state) {
    Engine::Vec2 finger{270, 480};
    std::shared_ptr<Engine::UiSystem> ui;
    MeasureOnIsland(
        state, "panning-window", false,
        [&](App& app) {
            ui = app.Contexts().App().Resolve<Engine::UiSystem>();
            ui->Input().Down(finger, 1);
            app.Step(1);
        },
        [&](App& app, std::uint64_t frame) {
            finger.x += (frame / 100) % 2 ? -2.0f : 2.0f;
            ui->Input().Move(finger, 1);
            app.Step(1);
        },
        [&](App& app) {
            ui->Input().Up(finger, 1);
            app.Step(1);
        });
}
BENCHMARK(BM_PanningFrameOnGameHubWindow)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace
