#pragma once
// A small world for the remote-settings tests: an engine stepped by hand, a scratch data folder
// holding the backend's server file, the app's pause and resume driven by the test, and an
// app-wide container that makes the settings service the way the game does.
#include "support/TempFolder.h"
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/FirebaseServerSettings.h"
#include "core/RemoteSettingsDefaults.h"
#include "core/framework/EventHandlers.h"
#include "core/framework/IApplicationLifecycle.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/RemoteConfigBackend.h"
#include "platform/base/Log.h"
#include "platform/content/ContentSystem.h"
#include "platform/di/Container.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Timers.h"

namespace RemoteSettingsTest {

inline std::filesystem::path ShippedDefaultsFile() {
    return std::filesystem::path(PF_CONTENT_DIR) / TeskCore::Util::RemoteSettingsDefaults::kPath;
}

inline const TeskCore::Util::RemoteSettingsDefaults& ShippedDefaults() {
    static const auto defaults =
        TeskCore::Util::RemoteSettingsDefaults::LoadFile(ShippedDefaultsFile(), TeskCore::Util::RemoteSettingsDefaults::kPath);
    return defaults;
}

using TempFolder = TestSupport::TempFolder;

// Every log entry written while it lives. The log calls its listeners on whichever thread writes
// (the save files' writer, the order cache's worker), so entries are added under a lock.
class LogCapture {
public:
    LogCapture()
        : hook_(Engine::Log::Listen([this](const Engine::LogEntry& e) {
              std::lock_guard lock(mutex_);
              entries.push_back(e);
          })) {
        Engine::Log::SetQuiet(true);
    }
    ~LogCapture() { Engine::Log::SetQuiet(false); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(Engine::LogLevel level, const std::string& text) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& e : entries)
            if (e.level == level && e.message.find(text) != std::string::npos) ++n;
        return n;
    }
    int Count(const std::string& text) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& e : entries)
            if (e.message == text) ++n;
        return n;
    }
    std::vector<Engine::LogEntry> entries;

private:
    mutable std::mutex mutex_;
    Engine::LogHook hook_;
};

// The app going to the background and coming back, as the test says.
class FakeLifecycle final : public Tesk::Core::IApplicationLifecycle {
public:
    ListenerId AddOnApplicationDidStart(std::function<void()> h) override { return didStart_.Add(std::move(h)); }
    void RemoveOnApplicationDidStart(ListenerId id) override { didStart_.Remove(id); }
    ListenerId AddOnApplicationPaused(std::function<void(bool)> h) override { return paused_.Add(std::move(h)); }
    void RemoveOnApplicationPaused(ListenerId id) override { paused_.Remove(id); }
    ListenerId AddOnApplicationDidQuit(std::function<void()> h) override { return didQuit_.Add(std::move(h)); }
    void RemoveOnApplicationDidQuit(ListenerId id) override { didQuit_.Remove(id); }
    ListenerId AddOnApplicationDidFocus(std::function<void(bool)> h) override { return focus_.Add(std::move(h)); }
    void RemoveOnApplicationDidFocus(ListenerId id) override { focus_.Remove(id); }

    void Pause() { paused_.Raise("test pause", true); }
    void Resume() { paused_.Raise("test resume", false); }
    std::size_t PauseListeners() const { return paused_.Count(); }

private:
    Tesk::Core::Util::EventHandlers<> didStart_;
    Tesk::Core::Util::EventHandlers<bool> paused_;
    Tesk::Core::Util::EventHandlers<> didQuit_;
    Tesk::Core::Util::EventHandlers<bool> focus_;
};

// The program owns these; the container only lends them out.
template <class T>
std::shared_ptr<T> Lend(T& object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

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
        container.Bind<Tesk::Core::IApplicationLifecycle>().To<FakeLifecycle>().FromInstance(lifecycle);
        container.Bind<TeskCore::Util::RemoteSettingsDefaults>().FromInstance(
            std::make_shared<TeskCore::Util::RemoteSettingsDefaults>(ShippedDefaults()));
        container.Bind<Backend::RemoteConfigBackend>().AsSingle();
        container.BindInterfacesAndSelfTo<TeskCore::Util::FirebaseServerSettings>().FromNewComponentOnNewObject().NonLazy();
    }

    // The server's answer to the next fetch, as the JSON text of the server file.
    void Server(const std::string& json) {
        auto path = files.Resolve(Backend::RemoteConfigBackend::kServerFile);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << json;
    }

    // Starts the container: the service is made, injected and wakes (which starts a fetch).
    TeskCore::Util::FirebaseServerSettings& Start() {
        container.Start();
        settings = container.Resolve<TeskCore::Util::FirebaseServerSettings>();
        return *settings;
    }
    Backend::RemoteConfigBackend& Client() { return *container.Resolve<Backend::RemoteConfigBackend>(); }

    void RunSeconds(double seconds, double frame = 0.25) {
        for (double t = 0; t + 1e-9 < seconds; t += frame) runtime.RunFrame(frame);
    }
    // Long enough for any check that is due to have run.
    void RunUntilChecked() { RunSeconds(TeskCore::Util::FirebaseServerSettings::kCheckIntervalSeconds + 0.25); }

    LogCapture log;
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    TempFolder folder;
    Engine::AppFiles files{folder.Path()};
    Engine::Timers timers{runtime};
    std::shared_ptr<FakeLifecycle> lifecycle = std::make_shared<FakeLifecycle>();
    Di::Container container{"App"};
    Engine::Scene* bootScene = nullptr;
    std::shared_ptr<TeskCore::Util::FirebaseServerSettings> settings;
};

}  // namespace RemoteSettingsTest
