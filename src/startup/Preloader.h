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
}
namespace Backend {
class AdNetworkSdk;
}
namespace Engine {
class CanvasGroup;
class Tweener;
}  // namespace Engine
namespace Tesk::Core::Analytics {
class IAnalyticsBackend;
class IAnalyticsProvider;
}  // namespace Tesk::Core::Analytics
namespace Tesk::Core::Data {
class CoreSettings;
}
namespace Tesk::Core::Save {
class RestartRequest;
template <class T>
class ISaveManager;
}  // namespace Tesk::Core::Save
namespace Tesk::Core::Time {
class LoadTimeTracker;
}
namespace Tesk::Core::Util {
class IExceptionHandler;
}
namespace Pebblefen {
struct AdventureConfig;
}
namespace Pebblefen::Data {
class PlayerState;
}
namespace Pebblefen::World {
class CloudSpawner;
}

namespace Pebblefen::Game {

class WorldLoader;

class Preloader : public Engine::Component {
public:
    static constexpr double SettleSeconds = 0.5;
    static constexpr double LogoFadeSeconds = 1.0;

    // Set in the scene: the canvas group of the splash logo.
    Engine::Ref<Engine::CanvasGroup> Logo;

    void Construct(std::shared_ptr<WorldLoader> worldLoader, std::shared_ptr<World::CloudSpawner> cloudSpawner,
                   std::shared_ptr<Tesk::Core::Save::ISaveManager<Data::PlayerState>> playerState,
                   std::shared_ptr<Tesk::Core::Save::ISaveManager<Tesk::Core::Data::CoreSettings>> coreSettings,
                   std::shared_ptr<Tesk::Core::Analytics::IAnalyticsProvider> analytics,
                   std::shared_ptr<AdventureConfig> adventureConfig,
                   std::shared_ptr<Tesk::Core::Time::LoadTimeTracker> loadTimeTracker,
                   std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Backend::AdNetworkSdk> adNetwork,
                   std::shared_ptr<Tesk::Core::Analytics::IAnalyticsBackend> analyticsSdk,
                   std::shared_ptr<Tesk::Core::Util::IExceptionHandler> exceptionHandler,
                   Di::Optional<Tesk::Core::Save::RestartRequest> restart, Di::Optional<Engine::Tweener> tweener);
    void Start() override;

private:
    Async::Task<void> Run();
    Async::Task<void> Sequence();
    Async::Task<void> PassUserIdToAdNetwork();

    std::shared_ptr<WorldLoader> worldLoader_;
    std::shared_ptr<World::CloudSpawner> cloudSpawner_;
    std::shared_ptr<Tesk::Core::Save::ISaveManager<Data::PlayerState>> playerState_;
    std::shared_ptr<Tesk::Core::Save::ISaveManager<Tesk::Core::Data::CoreSettings>> coreSettings_;
    std::shared_ptr<Tesk::Core::Analytics::IAnalyticsProvider> analytics_;
    std::shared_ptr<AdventureConfig> adventureConfig_;
    std::shared_ptr<Tesk::Core::Time::LoadTimeTracker> loadTimeTracker_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Backend::AdNetworkSdk> adNetwork_;
    std::shared_ptr<Tesk::Core::Analytics::IAnalyticsBackend> analyticsSdk_;
    std::shared_ptr<Tesk::Core::Util::IExceptionHandler> exceptionHandler_;
    std::shared_ptr<Engine::Tweener> tweener_;
    std::shared_ptr<Tesk::Core::Save::RestartRequest> restart_;
};

}  // namespace Pebblefen::Game
