// The switch between islands, headless, after a returning player's boot: each iteration sails from
// the hub to the first island over the sea or back. Only the frames under the full cloud cover
// are timed (the island left writes its records and unloads, the land is saved, the next island
// loads and its fox lands); the 1.5 s fades before and after are game time and left out. Reported,
// with the frames the cover stays up ("frames"); no goal of its own.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BootSupport.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/di/SignalBus.h"
#include "world/CloudSpawner.h"
#include "world/travel/SwitchLandCommand.h"

namespace fs = std::filesystem;

namespace {

using Pebblefen::World::CloudSpawner;
using Pebblefen::World::SwitchLandCommand;

// The loading cover's fades of a boot are over by then.
constexpr int kSettleFrames = 240;
constexpr int kHub = 0, kIsland = 2;

void BM_SwitchLandWithoutFades(benchmark::State& state) {
    const fs::path data = BenchBoot::BenchFolder("travel");
    fs::remove_all(data);
    BenchBoot::BootToWorld(data, BenchBoot::kFixedStep);  // the first run: download, sign-in, consent
    {
        BenchBoot::Booted booted = BenchBoot::BootToWorld(data, BenchBoot::kFixedStep);
        auto* game = booted.loaded ? booted.app->Contexts().ContainerOf("GameStart") : nullptr;
        auto command = game ? game->TryResolve<SwitchLandCommand>() : nullptr;
        auto cover = game ? game->TryResolve<CloudSpawner>() : nullptr;
        if (!command || !cover) {
            state.SkipWithError("the world did not load");
        } else {
            auto& app = *booted.app;
            app.Step(kSettleFrames);
            int to = kIsland;
            std::uint64_t covered = 0, switches = 0;
            for (auto _ : state) {
                state.PauseTiming();
                game->Bus().Fire(SwitchLandCommand::Signal{to});
                bool timing = false;
                for (int i = 0; i < 2000 && command->InTransition(); ++i) {
                    const bool up = cover->Alpha() >= 1.0f;
                    if (up && !timing) state.ResumeTiming();
                    if (!up && timing) state.PauseTiming();
                    timing = up;
                    covered += up;
                    app.Step(1);
                }
                if (timing) state.PauseTiming();
                if (command->InTransition()) {
                    state.SkipWithError("a switch did not end");
                    break;
                }
                ++switches;
                to = to == kIsland ? kHub : kIsland;
                state.ResumeTiming();
            }
            state.counters["frames"] =
                benchmark::Counter(static_cast<double>(covered) / static_cast<double>(switches ? switches : 1));
        }
    }
    fs::remove_all(data);
}
BENCHMARK(BM_SwitchLandWithoutFades)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
