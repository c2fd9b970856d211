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

namespace Async {
class Scheduler;
}
namespace Di {
class SignalBus;
}
namespace Engine {
class Runtime;
class Scene;
struct SceneOperation;
}  // namespace Engine
namespace Tesk::Core::Analytics {
class IAnalyticsProvider;
}
namespace Tesk::Core::SessionData {
class PlayerSessionData;
}
namespace Tesk::Core::System {
class BootHeap;
class BootLoadingPriority;
}  // namespace Tesk::Core::System
namespace Tesk::Core::Time {
class LoadTimeTracker;
}
namespace Tesk::Core {
class CoreServices;
}
namespace Engine {
class IRandomSource;
}
namespace Pebblefen {
struct AdventureConfig;
class IWorldLoadSettings;
using Engine::IRandomSource;
}  // namespace Pebblefen

namespace Pebblefen::Game {

class WorldLoader {
public:
    // Index: -1 for the starting world, else the land index loaded after range correction.
    struct FinishedLoading {
        int Index = -1;
    };

    static constexpr const char* UserInterfaceAddress = "Assets/Pebblefen/Scenes/UserInterface.yaml";
    static constexpr const char* GameStartAddress = "Assets/Pebblefen/Scenes/GameStart.yaml";

    using Deps = Di::Deps<Engine::Runtime, Async::Scheduler, IWorldLoadSettings, Tesk::Core::CoreServices,
                          AdventureConfig, Tesk::Core::SessionData::PlayerSessionData,
                          Tesk::Core::Analytics::IAnalyticsProvider, Di::SignalBus, Tesk::Core::Time::LoadTimeTracker,
                          IRandomSource, Tesk::Core::System::BootHeap, Tesk::Core::System::BootLoadingPriority>;
    WorldLoader(std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<Async::Scheduler> scheduler,
                std::shared_ptr<IWorldLoadSettings> serverSettings,
                std::shared_ptr<Tesk::Core::CoreServices> coreServices,
                std::shared_ptr<AdventureConfig> adventureConfig,
                std::shared_ptr<Tesk::Core::SessionData::PlayerSessionData> playerSessionData,
                std::shared_ptr<Tesk::Core::Analytics::IAnalyticsProvider> analyticsProvider,
                std::shared_ptr<Di::SignalBus> signals,
                std::shared_ptr<Tesk::Core::Time::LoadTimeTracker> loadTimeTracker,
                std::shared_ptr<IRandomSource> random, std::shared_ptr<Tesk::Core::System::BootHeap> bootHeap,
                std::shared_ptr<Tesk::Core::System::BootLoadingPriority> bootLoadingPriority);

    // Loads the user-interface, game-start and island scenes of land `index`, then fires
    // FinishedLoading{-1}. Throws "Error loading world" when the island fails, and a scene
    // load error when one of the first two does.
    Async::Task<void> LoadStartingWorld(int index);
    // Loads the island of land `index` (0 when out of range) and fires FinishedLoading with it.
    Async::Task<void> LoadWorld(int index);
    // Unloads the island scene of land `index`.
    Async::Task<void> UnloadWorld(int index);
    // Unloads the island, then the game-start, then the user-interface scene.
    Async::Task<void> UnloadAll();

    void AdjustCloudGrid(Engine::Vec2 position);
    void AdjustCloudGrid();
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
    std::shared_ptr<Tesk::Core::CoreServices> coreServices_;
    std::shared_ptr<AdventureConfig> adventureConfig_;
    std::shared_ptr<Tesk::Core::SessionData::PlayerSessionData> playerSessionData_;
    std::shared_ptr<Tesk::Core::Analytics::IAnalyticsProvider> analyticsProvider_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Tesk::Core::Time::LoadTimeTracker> loadTimeTracker_;
    std::shared_ptr<IRandomSource> random_;
    std::shared_ptr<Tesk::Core::System::BootHeap> bootHeap_;
    std::shared_ptr<Tesk::Core::System::BootLoadingPriority> bootLoadingPriority_;
    std::string worldScene_, uiScene_, gameStartScene_;
};

}  // namespace Pebblefen::Game
