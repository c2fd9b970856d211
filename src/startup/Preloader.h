#pragma once
// The preload scene's sequence: corrects a saved land that is out of range, waits for privacy
// consent, passes it to the ad network, loads the starting world and fades the splash out.
// A world that fails to load ends on the fatal error screen, which offers a retry.
#include <memory>

#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Async {
class Scheduler;
}  // namespace Async
namespace Backend {
class AdNetworkSdk;
}  // namespace Backend
namespace Pebblefen::Purchases {
class IAdProvider;
}  // namespace Pebblefen::Purchases
namespace Engine {
class CanvasGroup;
class Tweener;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class IAnalyticsBackend;
class IAnalyticsProvider;
class LoadTimeTracker;
class IExceptionHandler;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
class CoreSettings;
class RestartRequest;
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
struct AdventureConfig;
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::World {
class CloudSpawner;
}  // namespace Pebblefen::World

namespace Pebblefen::Startup {

class WorldLoader;

class Preloader : public Engine::Component {
public:
    static constexpr double SettleSeconds = 0.5;
    static constexpr double LogoFadeSeconds = 1.0;

    // Set in the scene: the canvas group of the splash logo.
    Engine::Ref<Engine::CanvasGroup> Logo;

    void Construct(std::shared_ptr<WorldLoader> worldLoader, std::shared_ptr<World::CloudSpawner> cloudSpawner,
                   std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                   std::shared_ptr<Framework::Data::ISaveManager<Framework::Data::CoreSettings>> coreSettings,
                   std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics,
                   std::shared_ptr<Data::AdventureConfig> adventureConfig,
                   std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker,
                   std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Backend::AdNetworkSdk> adNetwork,
                   std::shared_ptr<Framework::Core::IAnalyticsBackend> analyticsSdk,
                   std::shared_ptr<Framework::Core::IExceptionHandler> exceptionHandler,
                   Di::Optional<Framework::Data::RestartRequest> restart, std::shared_ptr<Engine::Tweener> tweener,
                   Di::Optional<Purchases::IAdProvider> ads = {});
    void Start() override;

private:
    Async::Task<void> Run();
    Async::Task<void> Sequence();
    Async::Task<void> PassUserIdToAdNetwork();

    std::shared_ptr<WorldLoader> worldLoader_;
    std::shared_ptr<World::CloudSpawner> cloudSpawner_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState_;
    std::shared_ptr<Framework::Data::ISaveManager<Framework::Data::CoreSettings>> coreSettings_;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics_;
    std::shared_ptr<Data::AdventureConfig> adventureConfig_;
    std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Backend::AdNetworkSdk> adNetwork_;
    std::shared_ptr<Purchases::IAdProvider> ads_;  // started once consent is given
    std::shared_ptr<Framework::Core::IAnalyticsBackend> analyticsSdk_;
    std::shared_ptr<Framework::Core::IExceptionHandler> exceptionHandler_;
    std::shared_ptr<Engine::Tweener> tweener_;
    std::shared_ptr<Framework::Data::RestartRequest> restart_;
};

}  // namespace Pebblefen::Startup
