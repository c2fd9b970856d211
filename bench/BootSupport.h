#pragma once
// The game booted in-process to its starting world, for benchmarks: headless or in a window,
// with a fixed step (every frame advances game time by the same 0.0166 s, so timers and their
// waits pass in game time without waiting on the wall clock) or with the real clock (waits last
// as long as they say, the frames spin through them). A fresh data folder is a first install:
// the player gives consent at once.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/di/Container.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/di/SignalBus.h"
#include "startup/App.h"
#include "startup/WorldLoader.h"
#include "ui/PrivacyPolicyNewView.h"

namespace BenchBoot {

constexpr double kFixedStep = 0.0166;

// CPU seconds of the whole process (every thread), user and system.
inline double ProcessCpuSeconds() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_utime.tv_sec + ru.ru_utime.tv_usec / 1e6 + ru.ru_stime.tv_sec + ru.ru_stime.tv_usec / 1e6;
}

struct Booted {
    std::unique_ptr<Pebblefen::Startup::App> app;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    std::uint64_t frames = 0;
    bool loaded = false;
};

// From making the app until the world loader announces the starting world (or 60 s of wall time).
inline Booted BootToWorld(const std::filesystem::path& data, std::optional<double> fixedDt, bool headless = true,
                          Pebblefen::Startup::AppOptions options = {}) {
    options.headless = headless;
    options.dataDir = data.string();
    options.fixedDt = fixedDt;
    Booted b;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuSeconds();
    b.app = std::make_unique<Pebblefen::Startup::App>(options);
    Di::Subscription finished;
    bool consentGiven = false;
    while (!b.loaded && std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
        b.app->Step(1);
        ++b.frames;
        auto* global = b.app->Contexts().ContainerOf("Preloader");
        if (global && !finished.Active())
            finished =
                global->Bus().Subscribe<Pebblefen::Startup::WorldLoader::FinishedLoading>([&] { b.loaded = true; });
        if (global && !consentGiven) {
            // A fresh install: the player ticks both boxes and accepts at once.
            auto view = global->Resolve<Pebblefen::Ui::PrivacyPolicyNewView>();
            view->AgeToggle.Set(true);
            view->PolicyToggle.Set(true);
            view->OnAgeToggle();
            view->OkButton();
            consentGiven = true;
        }
    }
    b.cpuSeconds = ProcessCpuSeconds() - cpuStart;
    b.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    finished.Reset();
    return b;
}

inline std::filesystem::path BenchFolder(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("pebblefen-bench-" + name + "-" + std::to_string(::getpid()));
}

}  // namespace BenchBoot
