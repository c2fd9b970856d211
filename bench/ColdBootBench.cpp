// A cold boot to the loaded island, headless, with the shipped content: wall time from the
// program's start (the app being made) until the world loader announces the starting world.
// "FreshInstall" starts from an empty data folder (content download, sign-in, consent given at
// once); "ReturningPlayer" from a folder where all that has happened before. Counters: the boot
// preloads (how many, and the sum and longest of their own times).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/base/Log.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "startup/App.h"
#include "startup/WorldLoader.h"
#include "ui/PrivacyPolicyNewView.h"
#include "ui/framework/AddressableAssetLoader.h"

namespace fs = std::filesystem;

namespace {

struct BootResult {
    double seconds = 0;
    std::size_t preloads = 0;
    double preloadSum = 0, preloadLongest = 0;
    bool loaded = false;
};

BootResult Boot(const fs::path& data) {
    Pebblefen::AppOptions options;
    options.headless = true;
    options.dataDir = data.string();
    const auto start = std::chrono::steady_clock::now();
    Pebblefen::App app(options);
    BootResult r;
    Di::Subscription finished;
    bool consentGiven = false;
    for (int frame = 0; frame < 20000 && !r.loaded; ++frame) {
        app.Step(1);
        auto* global = app.Contexts().ContainerOf("Preloader");
        if (global && !finished.Active()) {
            finished = global->Bus().Subscribe<Pebblefen::Game::WorldLoader::FinishedLoading>([&] { r.loaded = true; });
        }
        if (global && !consentGiven) {
            // A fresh install: the player ticks both boxes and accepts at once.
            auto view = global->Resolve<Pebblefen::Views::PrivacyPolicyNewView>();
            view->AgeToggle.Set(true);
            view->PolicyToggle.Set(true);
            view->OnAgeToggle();
            view->OkButton();
            consentGiven = true;
        }
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto loader = app.Contexts().App().Resolve<Tesk::Core::System::AddressableAssetLoader>();
    for (const auto& [address, seconds] : loader->PreloadTimings()) {
        ++r.preloads;
        r.preloadSum += seconds;
        r.preloadLongest = std::max<double>(r.preloadLongest, seconds);
    }
    return r;
}

void Report(benchmark::State& state, const BootResult& r) {
    if (!r.loaded) state.SkipWithError("the world did not load");
    state.SetIterationTime(r.seconds);
    state.counters["preloads"] = static_cast<double>(r.preloads);
    state.counters["preload_sum_s"] = r.preloadSum;
    state.counters["preload_longest_s"] = r.preloadLongest;
}

fs::path BenchFolder(const char* name) {
    return fs::temp_directory_path() / ("pebblefen-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
}

void BM_ColdBootFreshInstall(benchmark::State& state) {
    Engine::Log::SetQuiet(true);
    const fs::path data = BenchFolder("fresh");
    for (auto _ : state) {
        fs::remove_all(data);
        Report(state, Boot(data));
    }
    fs::remove_all(data);
}
BENCHMARK(BM_ColdBootFreshInstall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ColdBootReturningPlayer(benchmark::State& state) {
    Engine::Log::SetQuiet(true);
    const fs::path data = BenchFolder("returning");
    fs::remove_all(data);
    Boot(data);  // the first run: download, sign-in, consent
    for (auto _ : state) Report(state, Boot(data));
    fs::remove_all(data);
}
BENCHMARK(BM_ColdBootReturningPlayer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
