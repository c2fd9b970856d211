#pragma once
// A small world for the remote-settings tests: an engine stepped by hand, a scratch data folder
// holding the backend's server file, the app's pause and resume driven by the test, and an
// app-wide container that makes the settings service the way the game does.
#include <gtest/gtest.h>
#include <unistd.h>
#include "support/FakeLifecycle.h"
#include "support/Lend.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/RemoteSettings.h"
#include "core/RemoteSettingsDefaults.h"
#include "framework/core/EventHandlers.h"
#include "framework/core/IApplicationLifecycle.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/RemoteConfigBackend.h"
#include "platform/content/ContentSystem.h"
#include "platform/di/Container.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Timers.h"

namespace RemoteSettingsTest {

inline std::filesystem::path ShippedDefaultsFile() {
    return std::filesystem::path(PF_CONTENT_DIR) / Pebblefen::Core::RemoteSettingsDefaults::kPath;
}

inline const Pebblefen::Core::RemoteSettingsDefaults& ShippedDefaults() {
    static const auto defaults = Pebblefen::Core::RemoteSettingsDefaults::LoadFile(
        ShippedDefaultsFile(), Pebblefen::Core::RemoteSettingsDefaults::kPath);
    return defaults;
}

using TempFolder = TestSupport::TempFolder;
using TestSupport::LogCapture;

using TestSupport::FakeLifecycle;

using TestSupport::Lend;

// The engine, the backend and an app-wide container binding the settings service as the game
// does. Time moves only when the test runs frames.
class RemoteSettingsWorld {
public:
    RemoteSettingsWorld() {
        bootScene = &runtime.Scenes().CreateScene("Bootstrap");
        container.SetRuntime(&runtime);
        container.Bind<Engine::AppFiles>().FromInstance(Lend(files));
        container.Bind<Async::Scheduler>().FromInstance(Lend(runtime.Scheduler()));
        container.Bind<Engine::Timers>().FromInstance(Lend(timers));
        container.Bind<Pebblefen::Framework::Core::IApplicationLifecycle>().To<FakeLifecycle>().FromInstance(lifecycle);
        container.Bind<Pebblefen::Core::RemoteSettingsDefaults>().FromInstance(
            std::make_shared<Pebblefen::Core::RemoteSettingsDefaults>(ShippedDefaults()));
        container.Bind<Backend::RemoteConfigBackend>().AsSingle();
        container.BindInterfacesAndSelfTo<Pebblefen::Core::RemoteSettings>().FromNewComponentOnNewObject().NonLazy();
    }

    // The server's answer to the next fetch, as the JSON text of the server file.
    void Server(const std::string& json) {
        auto path = files.Resolve(Backend::RemoteConfigBackend::kServerFile);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << json;
    }

    // Starts the container: the service is made, injected and wakes (which starts a fetch).
    Pebblefen::Core::RemoteSettings& Start() {
        container.Start();
        settings = container.Resolve<Pebblefen::Core::RemoteSettings>();
        return *settings;
    }
    Backend::RemoteConfigBackend& Client() { return *container.Resolve<Backend::RemoteConfigBackend>(); }

    void RunSeconds(double seconds, double frame = 0.25) {
        for (double t = 0; t + 1e-9 < seconds; t += frame) runtime.RunFrame(frame);
    }
    // Long enough for any check that is due to have run.
    void RunUntilChecked() { RunSeconds(Pebblefen::Core::RemoteSettings::kCheckIntervalSeconds + 0.25); }

    LogCapture log;
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    TempFolder folder;
    Engine::AppFiles files{folder.Path()};
    Engine::Timers timers{runtime};
    std::shared_ptr<FakeLifecycle> lifecycle = std::make_shared<FakeLifecycle>();
    Di::Container container{"App"};
    Engine::Scene* bootScene = nullptr;
    std::shared_ptr<Pebblefen::Core::RemoteSettings> settings;
};

}  // namespace RemoteSettingsTest
