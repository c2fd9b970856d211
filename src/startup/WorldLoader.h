#pragma once
// Takes the game from the preload scene to a playable island, and moves between islands later.
// The starting world is three scenes added beside the preload scene, one after the other, each
// active before the next loads: the user interface, the game start and the island of the
// current land; each names the previous one's container as its parent. Island travel unloads
// the island scene and loads another. FinishedLoading announces each loaded world.
#include <map>
#include <memory>
#include <string>

#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/engine/Math.h"
#include "world/travel/IIslandLoader.h"

namespace Async {
class Scheduler;
}  // namespace Async
namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class ContentSystem;
class Runtime;
class Scene;
struct SceneOperation;
class IRandomSource;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class IAnalyticsProvider;
class PlayerSessionData;
class LoadTimeTracker;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Ui {
class BootHeap;
class BootLoadingPriority;
}  // namespace Pebblefen::Framework::Ui
namespace Pebblefen::Core {
class CoreServices;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
struct AdventureConfig;
}  // namespace Pebblefen::Data

namespace Pebblefen::Startup {

class IWorldLoadSettings;
using Engine::IRandomSource;
}  // namespace Pebblefen::Startup

namespace Pebblefen::Startup {

class WorldLoader final : public World::IIslandLoader {
public:
    // Index: -1 for the starting world, else the land index loaded after range correction.
    struct FinishedLoading {
        int Index = -1;
    };

    static constexpr const char* UserInterfaceAddress = "Assets/Pebblefen/Scenes/UserInterface.yaml";
    static constexpr const char* GameStartAddress = "Assets/Pebblefen/Scenes/GameStart.yaml";

    using Deps =
        Di::Deps<Engine::Runtime, Async::Scheduler, IWorldLoadSettings, Core::CoreServices, Data::AdventureConfig,
                 Framework::Core::PlayerSessionData, Framework::Core::IAnalyticsProvider, Di::SignalBus,
                 Framework::Core::LoadTimeTracker, IRandomSource, Framework::Ui::BootHeap,
                 Framework::Ui::BootLoadingPriority, Di::Optional<Engine::ContentSystem>>;
    WorldLoader(std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<Async::Scheduler> scheduler,
                std::shared_ptr<IWorldLoadSettings> serverSettings, std::shared_ptr<Core::CoreServices> coreServices,
                std::shared_ptr<Data::AdventureConfig> adventureConfig,
                std::shared_ptr<Framework::Core::PlayerSessionData> playerSessionData,
                std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                std::shared_ptr<Di::SignalBus> signals,
                std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker,
                std::shared_ptr<IRandomSource> random, std::shared_ptr<Framework::Ui::BootHeap> bootHeap,
                std::shared_ptr<Framework::Ui::BootLoadingPriority> bootLoadingPriority,
                Di::Optional<Engine::ContentSystem> content = {});

    // Loads the user-interface, game-start and island scenes of land `index`, then fires
    // FinishedLoading{-1}. Throws "Error loading world" when the island fails, and a scene
    // load error when one of the first two does.
    Async::Task<void> LoadStartingWorld(int index);
    // Loads the island of land `index` (0 when out of range) and fires FinishedLoading with it.
    Async::Task<void> LoadWorld(int index) override;
    // Unloads the island scene of land `index`.
    Async::Task<void> UnloadWorld(int index) override;
    // Unloads the island, then the game-start, then the user-interface scene.
    Async::Task<void> UnloadAll();

    void AdjustCloudGrid(Engine::Vec2 position) override;
    void AdjustCloudGrid() override;
    void AdjustSplash();

    int IslandCount() const;

private:
    // Adds the scene at `address` beside the loaded ones; ends when the load is done either way.
    Async::Task<std::shared_ptr<Engine::SceneOperation>> LoadBeside(const std::string& address);
    Async::Task<std::string> LoadAdditive(const std::string& address, const char* loadStep, const char* activateStep);
    Async::Task<std::string> LoadIsland(int index);
    Async::Task<void> Unload(const std::string& sceneName);
    const std::string& IslandScene(int index) const;

    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<IWorldLoadSettings> serverSettings_;
    std::shared_ptr<Core::CoreServices> coreServices_;
    std::shared_ptr<Data::AdventureConfig> adventureConfig_;
    std::shared_ptr<Framework::Core::PlayerSessionData> playerSessionData_;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker_;
    std::shared_ptr<IRandomSource> random_;
    std::shared_ptr<Framework::Ui::BootHeap> bootHeap_;
    std::shared_ptr<Framework::Ui::BootLoadingPriority> bootLoadingPriority_;
    // Holds the parses the boot's preloads kept for their second readers until the world is up.
    std::shared_ptr<Engine::ContentSystem> content_;
    std::string worldScene_, uiScene_, gameStartScene_;
};

}  // namespace Pebblefen::Startup
