// The board's first opening after a returning player's boot, fixed step, headless and in a
// window: the frame of
// the tap (the board signal, which opens the board and makes its tiles from their pool on demand,
// as the board first needs them, and the frame that lays it out), then the half second it
// settles. Each iteration boots again on a copy of one prepared folder, since only a run's first
// opening makes the tiles. The manual time is the longest of those frames (goal: within one
// frame's budget, 16.7 ms); "total_ms" is their sum, "longest_ms" the worst of every iteration,
// "signal_ms" the signal's handling alone (the board opened, the island's still painted) and
// "tap_frame_ms" the frame after it (in a window, the board's first drawing).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "BootSupport.h"
#include "board/MergeArea.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFirstTile = "MergeArea/MergeGrid/Tiles/-3_1";
constexpr int kSettleFrames = 30;  // half a second: the board's opening tweens

void FirstBoardOpen(benchmark::State& state, bool headless) {
    const fs::path prepared = BenchBoot::BenchFolder("board-open-prepared");
    fs::remove_all(prepared);
    BenchBoot::BootToWorld(prepared, BenchBoot::kFixedStep);  // the first run: download, sign-in, consent
    const fs::path data = BenchBoot::BenchFolder("board-open");
    double longest = 0, total = 0, signalTotal = 0, frameTotal = 0;
    std::uint64_t runs = 0;
    for (auto _ : state) {
        fs::remove_all(data);
        fs::copy(prepared, data, fs::copy_options::recursive);
        BenchBoot::Booted booted;
        try {
            booted = BenchBoot::BootToWorld(data, BenchBoot::kFixedStep, headless);
        } catch (const std::exception& e) {
            state.SkipWithError((std::string("no window: ") + e.what() + " (run under xvfb-run)").c_str());
            break;
        }
        auto* game = booted.loaded ? booted.app->Contexts().ContainerOf("GameStart") : nullptr;
        if (!game) {
            state.SkipWithError("the world did not load");
            break;
        }
        booted.app->Step(60);  // the island's first second
        auto& scenes = booted.app->GetRuntime().Scenes();
        auto area = game->Resolve<Pebblefen::Board::MergeArea>();
        auto shown = [&] {
            auto* tile = scenes.FindByPath(kFirstTile);
            return tile && tile->ActiveInHierarchy();
        };
        if (area->IsOpen() || shown()) {
            state.SkipWithError("the board was open before it was opened");
            break;
        }
        // The tap's frame: the board opens as the signal is handled (its tiles made then), and the
        // frame lays it out and draws it; then the frames that follow while it settles.
        auto timed = [&](const std::function<void()>& work) {
            const auto start = std::chrono::steady_clock::now();
            work();
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        };
        const double signalMs = timed([&] { game->Bus().Fire(Pebblefen::Board::MergeArea::ShowInventorySignal{}); });
        const double frameMs = timed([&] { booted.app->Step(1); });
        signalTotal += signalMs;
        frameTotal += frameMs;
        double worst = signalMs + frameMs;
        total += worst;
        int opened = 1;
        for (; opened < kSettleFrames; ++opened) {
            const double ms = timed([&] { booted.app->Step(1); });
            worst = std::max(worst, ms);
            total += ms;
        }
        if (!shown()) {
            state.SkipWithError("the board showed no tiles");
            break;
        }
        state.SetIterationTime(worst / 1000.0);
        longest = std::max(longest, worst);
        ++runs;
    }
    if (runs) {
        state.counters["total_ms"] = total / static_cast<double>(runs);
        state.counters["longest_ms"] = longest;
        state.counters["signal_ms"] = signalTotal / static_cast<double>(runs);
        state.counters["tap_frame_ms"] = frameTotal / static_cast<double>(runs);
    }
    fs::remove_all(data);
    fs::remove_all(prepared);
}
void BM_FirstBoardOpenHeadless(benchmark::State& state) { FirstBoardOpen(state, true); }
BENCHMARK(BM_FirstBoardOpenHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
// Drawn and shown every frame; needs a display (run it under xvfb-run).
void BM_FirstBoardOpenWindow(benchmark::State& state) { FirstBoardOpen(state, false); }
BENCHMARK(BM_FirstBoardOpenWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
