/*
 * Loads and unloads scenes in coroutines that start an engine operation and wait on the scheduler
 * until it is done. LoadStartingWorld is the boot path: services and settings first, then the
 * three scenes, the end of the boot's bookkeeping and the camera handover. LoadWorld and
 * UnloadWorld serve later travel and handle only island scenes. The load paths store scene names
 * that UnloadAll reads back. Both fire FinishedLoading last, so a load that throws never announces
 * a world.
 */
#include "startup/WorldLoader.h"

#include <stdexcept>

#include "core/CoreServices.h"
#include "core/PebblefenEvents.h"
#include "data/AdventureConfig.h"
#include "data/RandomUtil.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/LoadTimeTracker.h"
#include "framework/core/PlayerSessionData.h"
#include "framework/ui/BootHeap.h"
#include "framework/ui/BootLoadingPriority.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/content/ContentSystem.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "startup/IWorldLoadSettings.h"
#include "world/MainCamera.h"

namespace Pebblefen::Startup {

WorldLoader::WorldLoader(std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<Async::Scheduler> scheduler,
                         std::shared_ptr<IWorldLoadSettings> serverSettings,
                         std::shared_ptr<Core::CoreServices> coreServices,
                         std::shared_ptr<Data::AdventureConfig> adventureConfig,
                         std::shared_ptr<Framework::Core::PlayerSessionData> playerSessionData,
                         std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                         std::shared_ptr<Di::SignalBus> signals,
                         std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker,
                         std::shared_ptr<IRandomSource> random, std::shared_ptr<Framework::Ui::BootHeap> bootHeap,
                         std::shared_ptr<Framework::Ui::BootLoadingPriority> bootLoadingPriority,
                         Di::Optional<Engine::ContentSystem> content)
    : runtime_(std::move(runtime)),
      scheduler_(std::move(scheduler)),
      serverSettings_(std::move(serverSettings)),
      coreServices_(std::move(coreServices)),
      adventureConfig_(std::move(adventureConfig)),
      playerSessionData_(std::move(playerSessionData)),
      analyticsProvider_(std::move(analyticsProvider)),
      signals_(std::move(signals)),
      loadTimeTracker_(std::move(loadTimeTracker)),
      random_(std::move(random)),
      bootHeap_(std::move(bootHeap)),
      bootLoadingPriority_(std::move(bootLoadingPriority)),
      content_(content.Shared()) {}

int WorldLoader::IslandCount() const { return static_cast<int>(adventureConfig_->Islands().size()); }

// The reference points into the configuration's list. Callers copy it before their first wait, so
// they don't depend on that list staying unchanged while they are suspended. With 5 islands, 0 to
// 4 are valid and 5 throws.
const std::string& WorldLoader::IslandScene(int index) const {
    const auto& islands = adventureConfig_->Islands();
    if (index < 0 || index >= static_cast<int>(islands.size()))
        throw std::out_of_range("No island " + std::to_string(index) + " (" + std::to_string(islands.size()) +
                                " islands)");
    return islands[static_cast<std::size_t>(index)].IslandScene;
}

// Our scene loads build and activate a scene in one step, so the activation steps are marked
// as they pass, right after the load.
Async::Task<std::shared_ptr<Engine::SceneOperation>> WorldLoader::LoadBeside(const std::string& address) {
    auto op = runtime_->Scenes().LoadScene(address, Engine::LoadSceneMode::Additive);
    // The predicate holds its own share of the operation. isDone says nothing about success, so
    // callers must test Succeeded() and report the failure in their own words.
    std::function<bool()> done = [op] { return op->isDone; };
    co_await scheduler_->WaitUntil(done);
    co_return op;
}

Async::Task<std::string> WorldLoader::LoadAdditive(const std::string& address, const char* loadStep,
                                                   const char* activateStep) {
    loadTimeTracker_->StartEvent(loadStep);
    auto op = co_await LoadBeside(address);
    if (!op->Succeeded()) throw std::runtime_error("Scene '" + address + "' did not load: " + op->error);
    loadTimeTracker_->EndEvent(loadStep);
    loadTimeTracker_->StartEvent(activateStep);
    // The scene's own name is kept because unloading goes by name; the address stands in when the
    // operation holds no scene.
    std::string name = op->scene.Get() ? op->scene.Get()->Name() : address;
    loadTimeTracker_->EndEvent(activateStep);
    co_return name;
}

Async::Task<std::string> WorldLoader::LoadIsland(int index) {
    const std::string address = IslandScene(index);
    auto op = co_await LoadBeside(address);
    if (!op->Succeeded()) {
        try {
            // Thrown only to be caught at once: throw_with_nested attaches the exception being
            // handled, so the engine's error text travels inside "Error loading world".
            throw std::runtime_error(op->error);
        } catch (...) {
            std::throw_with_nested(std::runtime_error("Error loading world"));
        }
    }
    co_return op->scene.Get() ? op->scene.Get()->Name() : address;
}

Async::Task<void> WorldLoader::LoadStartingWorld(int index) {
    Engine::Log::Info("Init Core Services");
    coreServices_->Init();
    Engine::Log::Info("Init Core Services Done");
    std::function<bool()> ready = [this] { return serverSettings_->IsReady(); };
    // No scene loads before the settings are ready. The wait has no time limit, so the settings
    // must become ready for the boot to go on.
    co_await scheduler_->WaitUntil(ready);

    Engine::Log::Info("Init Load world");
    // Has to run before the new scenes are added, since the search covers every loaded scene and
    // would also remove objects with these names from the new ones.
    for (const char* name : {"EventSystem", "Canvas"})
        for (auto* scene : runtime_->Scenes().LoadedScenes())
            if (auto* object = scene->Find(name)) runtime_->Destroy(*object);
    bootHeap_->Checkpoint("Preloader", true);

    uiScene_ = co_await LoadAdditive(UserInterfaceAddress, "LoadUserInterface", "ActivateUserInterface");
    bootHeap_->Checkpoint("UserInterface", true);
    gameStartScene_ = co_await LoadAdditive(GameStartAddress, "LoadGameStart", "ActivateGameStart");
    bootHeap_->Checkpoint("GameStart", true);

    loadTimeTracker_->StartEvent("LoadWorld");
    // The index is not corrected here as it is in LoadWorld: one out of range throws from
    // IslandScene, when the first two scenes are already loaded.
    std::string island = co_await LoadIsland(index);
    loadTimeTracker_->EndEvent("LoadWorld");
    bootHeap_->Checkpoint("LoadWorld", true);
    loadTimeTracker_->StartEvent("ActivateWorld");
    worldScene_ = island;
    loadTimeTracker_->EndEvent("ActivateWorld");

    bootLoadingPriority_->End();
    // The boot's second readers of preloaded files (the definition loader, the story data the
    // user interface asks for) have run: what none of them took goes, and nothing is kept after.
    if (content_) content_->DropKeptParses();
    bootHeap_->Checkpoint("ActivateWorld", true);
    const auto summary = bootHeap_->End();
    // Samples the boots that report their heap summary: a chance of 0.25 sends about one in four,
    // and 0 sends none because the draw is never below 0. With monitoring off, no random number is
    // drawn.
    if (serverSettings_->PerfMonEnabled() && random_->RangeInclusive(0.0f, 1.0f) < serverSettings_->PerfMonChance()) {
        Framework::Core::EventParameters p(summary.begin(), summary.end());
        analyticsProvider_->SendEvent(Core::ToString(Core::PebblefenEvents::BootHeap), p);
    }

    co_await scheduler_->NextFrame();
    AdjustSplash();

    if (auto* base = runtime_->Scenes().FindWithTag("BaseCamera", true)) {
        if (auto* camera = base->GetComponent<World::MainCamera>()) camera->InitStack();
        base->SetActive(true);
    }
    playerSessionData_->LogSessionStart(*analyticsProvider_);
    signals_->Fire(FinishedLoading{-1});
}

// Leaves the previous island loaded; taking it out is a separate UnloadWorld call. With 5 islands,
// an index of -1 or 5 becomes 0, and the signal carries that 0 rather than the request. With no
// islands at all, even 0 throws from IslandScene.
Async::Task<void> WorldLoader::LoadWorld(int index) {
    if (index < 0 || index > IslandCount() - 1) {
        Engine::Log::Error("Island index was out of range... loading GameHub instead");
        index = 0;
    }
    std::string island = co_await LoadIsland(index);
    co_await scheduler_->NextFrame();
    // Set before the signal, so that an UnloadAll started by a handler already targets the new
    // island.
    worldScene_ = island;
    signals_->Fire(FinishedLoading{index});
}

Async::Task<void> WorldLoader::Unload(const std::string& sceneName) {
    // A scene that was never loaded has an empty name, which lets UnloadAll run after a boot that
    // stopped partway.
    if (sceneName.empty()) co_return;
    auto op = runtime_->Scenes().UnloadScene(sceneName);
    std::function<bool()> done = [op] { return op->isDone; };
    co_await scheduler_->WaitUntil(done);
}

Async::Task<void> WorldLoader::UnloadWorld(int index) {
    const std::string address = IslandScene(index);
    std::string name;
    // Finds the scene by address or name but keeps its name, which is what Unload takes. A land
    // that isn't loaded only logs a warning, whereas an index out of range has already thrown
    // above.
    for (auto* scene : runtime_->Scenes().LoadedScenes())
        if (scene->Address() == address || scene->Name() == address) name = scene->Name();
    if (name.empty()) {
        Engine::Log::Warning("UnloadWorld: island scene '" + address + "' is not loaded");
        co_return;
    }
    co_await Unload(name);
}

Async::Task<void> WorldLoader::UnloadAll() {
    // Runs in reverse load order, each unload awaited before the next, so a scene is gone before
    // the one whose container is its parent.
    co_await Unload(worldScene_);
    co_await Unload(gameStartScene_);
    co_await Unload(uiScene_);
}

void WorldLoader::AdjustCloudGrid(Engine::Vec2 position) {
    for (const char* name : {"CloudGrid", "CloudContainer"})
        if (auto* object = runtime_->Scenes().FindByPath(name)) object->GetTransform().localPosition = position;
}

void WorldLoader::AdjustCloudGrid() {
    // Without a main camera the clouds stay where they are, unlike in AdjustSplash, which then
    // falls back to a default position.
    if (auto* camera = runtime_->Scenes().FindWithTag("MainCamera", true))
        AdjustCloudGrid(camera->GetTransform().localPosition);
}

// Lines the preload scene's splash (logo, clouds, its camera) up with the island camera, then
// hands the picture over to the island's cameras.
void WorldLoader::AdjustSplash() {
    auto& scenes = runtime_->Scenes();
    auto* main = scenes.FindWithTag("MainCamera", true);
    const Engine::Vec2 p = main ? main->GetTransform().localPosition : Engine::Vec2{};
    AdjustCloudGrid(p);
    for (const char* name : {"vcamFollow", "Preloader Camera", "LogoCanvas"})
        if (auto* object = scenes.FindByPath(name)) object->GetTransform().localPosition = p;
    if (auto* canvasCamera = scenes.FindWithTag("CanvasCamera", true)) canvasCamera->GetTransform().localPosition = p;
    if (auto* logo = scenes.FindByPath("LogoCanvas"))
        if (auto* canvas = logo->GetComponent<Engine::Canvas>()) canvas->sortingLayerName = "Default";
    // The island's cameras go on and the preloader's goes off within this one call, which never
    // waits, so the switch isn't spread over several frames. Only the preloader's camera component
    // is disabled; its object stays active.
    if (main) {
        main->SetActive(true);
        if (auto* c = main->GetComponent<Engine::Camera>()) c->SetEnabled(true);
    }
    if (auto* base = scenes.FindWithTag("BaseCamera", true)) {
        base->SetActive(true);
        if (auto* c = base->GetComponent<Engine::Camera>()) c->SetEnabled(true);
    }
    if (auto* preloader = scenes.FindByPath("Preloader Camera"))
        if (auto* c = preloader->GetComponent<Engine::Camera>()) c->SetEnabled(false);
}

}  // namespace Pebblefen::Startup
