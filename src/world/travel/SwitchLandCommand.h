#pragma once
// The switch to another island, one at a time: under the global cloud cover the board closes,
// the island left writes its pending saves and unloads, the new land is
// saved as the current one (so the next island's records take its slot), the new island loads
// (the fox lands where its records or the trip say) and the cover clears. While the switch
// runs, a forced camera position moves the cover with it, and another request is dropped, not
// queued.
//
// A request for a land that is not one of the islands is refused with an error before anything
// is written. A switch whose unload or load fails does not leave the game stuck: the switch
// ends, the cover clears, the task strip and the interface's input come back and the error
// goes to the exception handler.
#include <memory>
#include <optional>

#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Math.h"
#include "ui/ISwitchLandCommand.h"

namespace Async {
class Scheduler;
}
namespace Di {
class SignalBus;
}
namespace Engine {
class Runtime;
}
namespace Pebblefen::Data {
struct AdventureConfig;
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Core {
class IAnalyticsProvider;
class IExceptionHandler;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::World {

class CloudSpawner;
class IIslandLoader;

class SwitchLandCommand final : public Ui::ISwitchLandCommand, public Di::IInitializable, public Di::IDisposable {
public:
    // Asks for the switch to the island at LandIndex of the island list.
    struct Signal {
        int LandIndex = 0;
    };
    // The island being left is about to unload: its services write what they still hold.
    struct LeavingIslandSignal {
        int LandIndex = 0;
    };

    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    using Deps = Di::Deps<Di::SignalBus, PlayerRecord, IIslandLoader, Di::Optional<CloudSpawner>,
                          Framework::Core::IAnalyticsProvider, Data::AdventureConfig, Async::Scheduler,
                          Framework::Core::IExceptionHandler, Di::Optional<Engine::Runtime>>;
    using Interfaces = Di::Interfaces<Ui::ISwitchLandCommand>;
    SwitchLandCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<PlayerRecord> playerState,
                      std::shared_ptr<IIslandLoader> loader, Di::Optional<CloudSpawner> cloudSpawner,

                      std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics,
                      std::shared_ptr<Data::AdventureConfig> config, std::shared_ptr<Async::Scheduler> scheduler,
                      std::shared_ptr<Framework::Core::IExceptionHandler> exceptionHandler,
                      Di::Optional<Engine::Runtime> runtime);
    ~SwitchLandCommand() override;

    void Initialize() override;
    void Dispose() override;

    // Starts the switch unless one runs (then the request is dropped).
    void OnSignal(const Signal& signal);
    // The whole switch; a failing step ends it as described above.
    Async::Task<void> Invoke(Signal signal);
    bool InTransition() const override { return inTransition_; }
    // While a switch runs: the cover follows a forced camera position.
    void AdjustCloudGrid(Engine::Vec2 position);

private:
    Async::Task<void> Sequence(int landIndex);
    void Recover();
    void SetInterfaceInput(bool on);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<PlayerRecord> player_;
    std::shared_ptr<IIslandLoader> loader_;
    std::shared_ptr<CloudSpawner> clouds_;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics_;
    std::shared_ptr<Data::AdventureConfig> config_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Framework::Core::IExceptionHandler> exceptions_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool inTransition_ = false;
    Di::Subscription subscription_;
    std::optional<Di::Subscription> cameraFollow_;
};

}  // namespace Pebblefen::World
