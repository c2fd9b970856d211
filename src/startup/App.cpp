#include "startup/App.h"

#include <cstdio>
#include <fstream>
#include <chrono>
#include <random>
#include <thread>
#include <sstream>

#include "platform/automation/ScriptRunner.h"
#include "platform/base/Log.h"
#include "platform/content/ContentSystem.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WebRequests.h"
#include "platform/ui/Display.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"
#include "startup/GameAutomationHost.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/IStorage.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/CallableRegistry.h"
#include "platform/backend/IFunctions.h"
#include "platform/backend/LocalBackend.h"
#include "platform/backend/PlayGamesPlatform.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/engine/UrlOpener.h"
#include "data/RandomUtil.h"
#include "ui/CdnConfig.h"
#include "ui/framework/AddressableAssetLoader.h"
#include "ui/framework/AssetLoadQueue.h"
#include "ui/framework/BootLoadingPriority.h"
#include "ui/framework/SpriteAtlas.h"
#include "platform/tween/Timers.h"
#include "platform/tween/Tweener.h"

#ifndef PF_DEFAULT_CONTENT_DIR
#define PF_DEFAULT_CONTENT_DIR "content"
#endif
#ifndef PF_VERSION
#define PF_VERSION "0.0.0"
#endif

namespace Pebblefen {
namespace {
Engine::RuntimeOptions RuntimeOptionsFor(const AppOptions& o) {
    Engine::RuntimeOptions r;
    r.fixedFrameDelta = o.fixedDt;
    return r;
}

Engine::DisplayOptions DisplayOptionsFor(const AppOptions& o) {
    Engine::DisplayOptions d;
    d.headless = o.headless;
    d.width = o.width;
    d.height = o.height;
    d.vsync = !o.headless;
    return d;
}

// The program owns these; containers only lend them out.
template <class T>
std::shared_ptr<T> Lend(T& object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

std::string ReadScript(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read script '" + path + "'");
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

// Members in the order they are built; they are torn down in reverse.
struct App::Impl {
    AppOptions options;
    Engine::SystemClock clock;
    Engine::Runtime runtime;
    Engine::AppFiles files;
    Engine::Preferences preferences;
    Engine::DeviceInfo device;
    Engine::WebRequests web;
    Engine::ContentSystem content;
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui;
    Engine::Display display;
    GameAutomationHost host;
    Engine::Timers timers;
    Engine::Tweener tweener;
    Backend::LocalBackend backend;
    Tesk::Core::System::AssetLoadQueue assetLoads;
    Engine::FrameHook assetLoadsHook;
    Tesk::Core::System::AddressableAssetLoader assetLoader;
    std::unique_ptr<Engine::IUrlOpener> urlOpener;
    SeededRandom random;
    Di::SceneContextRunner contexts;
    std::unique_ptr<Automation::ScriptRunner> script;
    bool started = false;

    // Scenes name atlas frames as "<atlas address>/<frame>" ("Atlas/World/island_1").
    void AddAtlasFrames() {
        Engine::Guarded("App: atlas frames", [this] {
            for (const auto& address : content.AddressesInGroup("Atlas")) {
                auto atlas = Tesk::Core::System::SpriteAtlas::Load(content.PathOf(address), address);
                for (const auto& name : atlas->SpriteNames()) sprites.Add(address + "/" + name, atlas->GetSprite(name));
            }
        });
    }
    ~Impl() {
        // Scenes go first, while the scheduler and the containers their components hold
        // services of are still there: a service may still write its files as it goes.
        runtime.Scenes().UnloadAll();
        Tesk::Core::System::BootLoadingPriority::End();
        Tesk::Core::System::BootLoadingPriority::SetQueue(nullptr);
    }
    explicit Impl(AppOptions o)
        : options(std::move(o)),
          runtime(clock, RuntimeOptionsFor(options)),
          files(options.dataDir.empty() ? Engine::AppFiles::DefaultDataDir() : std::filesystem::path(options.dataDir)),
          preferences(files),
          device(files, Engine::AppBuild{PF_VERSION, "1"}),
          web(runtime),
          content(options.contentDir.empty() ? std::filesystem::path(PF_DEFAULT_CONTENT_DIR)
                                             : std::filesystem::path(options.contentDir),
                  files, &web),
          sprites([this](const std::string& address) -> std::string {
              try {
                  return content.PathOf(address).string();
              } catch (const std::exception&) {
                  return {};  // drawn as the missing-art placeholder, reported once
              }
          }),
          ui(runtime, sprites),
          display(runtime, ui, DisplayOptionsFor(options)),
          host(ui, display, files.PersistentDataPath()),
          timers(runtime),
          tweener(runtime),
          backend(files, runtime.Scheduler(), clock),
          assetLoads(content),
          assetLoadsHook(assetLoads.Attach(runtime)),
          assetLoader(assetLoads, clock),
          // A headless run opens no browser or mail program; it keeps the links it was asked for.
          urlOpener(options.headless ? std::unique_ptr<Engine::IUrlOpener>(std::make_unique<Engine::RecordingUrlOpener>())
                                     : std::make_unique<Engine::SystemUrlOpener>()),
          random(options.seed ? *options.seed : std::random_device{}()),
          contexts(runtime, {"ProjectInstaller"}) {
        content.Install(runtime.Scenes());
        Tesk::Core::System::BootLoadingPriority::SetQueue(&assetLoads);
        AddAtlasFrames();
        SetCdnContentRoot("file://" + std::filesystem::absolute(content.ContentRoot()).lexically_normal().string());
        contexts.SetHostBindings([this](Di::Container& c) {
            c.Bind<Engine::Runtime>().FromInstance(Lend(runtime));
            c.Bind<Async::Scheduler>().FromInstance(Lend(runtime.Scheduler()));
            c.Bind<Engine::AppFiles>().FromInstance(Lend(files));
            c.Bind<Engine::Preferences>().FromInstance(Lend(preferences));
            c.Bind<Engine::DeviceInfo>().FromInstance(Lend(device));
            c.Bind<Engine::WebRequests>().FromInstance(Lend(web));
            c.Bind<Engine::ContentSystem>().FromInstance(Lend(content));
            c.Bind<Engine::SpriteLibrary>().FromInstance(Lend(sprites));
            c.Bind<Engine::UiSystem>().FromInstance(Lend(ui));
            c.Bind<Engine::Timers>().FromInstance(Lend(timers));
            c.Bind<Engine::Tweener>().FromInstance(Lend(tweener));
            c.Bind<Engine::IClock>().FromInstance(Lend<Engine::IClock>(clock));
            c.Bind<IRandomSource>().FromInstance(Lend<IRandomSource>(random));
            c.Bind<Engine::IUrlOpener>().FromInstance(Lend(*urlOpener));
            c.Bind<Backend::LocalBackend>().FromInstance(Lend(backend));
            c.Bind<Backend::IAuthentication>().FromInstance(Lend(backend.Auth()));
            c.Bind<Backend::IFunctions>().FromInstance(Lend(backend.Functions()));
            c.Bind<Backend::ICallableRegistry>().FromInstance(Lend(backend.Callables()));
            c.Bind<Backend::PlayGamesPlatform>().FromInstance(Lend(backend.PlayGames()));
            c.Bind<Backend::IStorage>().FromInstance(Lend(backend.Storage()));
            c.Bind<Tesk::Core::System::IAssetLoads>().FromInstance(Lend<Tesk::Core::System::IAssetLoads>(assetLoads));
            c.Bind<Tesk::Core::System::AddressableAssetLoader>().FromInstance(Lend(assetLoader));
            c.Bind<Di::IAssetSource>().FromInstance(Lend<Di::IAssetSource>(assetLoader));
        });
        if (!options.script.empty()) {
            auto steps = Automation::ParseScript(ReadScript(options.script), options.script);
            script = std::make_unique<Automation::ScriptRunner>(runtime, host, clock, std::move(steps));
        }
    }
};

App::App(AppOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

App::~App() = default;

Engine::Runtime& App::GetRuntime() { return impl_->runtime; }

Di::SceneContextRunner& App::Contexts() { return impl_->contexts; }

void App::Step(std::uint64_t frames) {
    auto& r = impl_->runtime;
    if (!impl_->started) {
        impl_->started = true;
        r.Scenes().LoadScene(impl_->options.firstScene);
    }
    for (std::uint64_t i = 0; i < frames && !r.QuitRequested(); ++i) r.RunFrame();
}

int App::Run() {
    auto& r = impl_->runtime;
    if (!impl_->started) {
        impl_->started = true;
        r.Scenes().LoadScene(impl_->options.firstScene);
    }
    std::uint64_t frames = 0;
    // A window keeps to the game's target frame rate; headless runs go as fast as they can.
    const bool paced = !impl_->options.headless;
    auto frameStart = std::chrono::steady_clock::now();
    while (!r.QuitRequested() && (impl_->options.frames == 0 || frames < impl_->options.frames)) {
        r.RunFrame();
        ++frames;
        if (paced && r.TargetFrameRate() > 0) {
            const auto budget = std::chrono::microseconds(1000000 / r.TargetFrameRate());
            const auto spent = std::chrono::steady_clock::now() - frameStart;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
        frameStart = std::chrono::steady_clock::now();
    }
    r.Application().RaiseQuit();
    if (!impl_->options.screenshot.empty()) {
        std::string error;
        impl_->display.Draw();
        if (!impl_->display.Screenshot(impl_->options.screenshot, error)) {
            std::fprintf(stderr, "pebblefen: screenshot failed: %s\n", error.c_str());
            return 1;
        }
    }
    return r.ExitCode();
}

}  // namespace Pebblefen
