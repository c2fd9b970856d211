#pragma once
// The gem price of an energy refill and the day's ad refills. The first refill of a player's life
// (or the first few) is free; after that the price starts at 10 and doubles with every paid refill
// up to 80; it falls back to 10, and the ad count to 0, once a day at 08:00 universal time (by
// the time service, with its debug shift): a new player pays 0, 10, 20, 40, 80, 80, ... on the
// first day and 10, 20, 40, 80, ... on every later one. Three ad refills of 25 a day. Without a
// time service the device's universal clock counts.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Engine {
class IClock;
class Timer;
class Timers;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class PlayerState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class IEnergySettings;

class BuyEnergyCostTracker final : public Di::IInitializable, public Di::IDisposable {
public:
    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    using Deps = Di::Deps<PlayerRecord, IEnergySettings, Engine::IClock, Engine::Timers,
                          Di::Optional<Framework::Core::ITimeProvider>>;
    BuyEnergyCostTracker(std::shared_ptr<PlayerRecord> player, std::shared_ptr<IEnergySettings> settings,
                         std::shared_ptr<Engine::IClock> clock, std::shared_ptr<Engine::Timers> timers,
                         Di::Optional<Framework::Core::ITimeProvider> time = {});
    ~BuyEnergyCostTracker() override;

    // The reset once now, then every 60 s of game time.
    void Initialize() override;
    void Dispose() override;
    void ResetIfNecessary();
    int GetCost() const;
    bool IsAdWatchAvailable() const;
    // After a refill was granted: the free count and the next price.
    void PurchaseMade();
    void AdWatched();

private:
    std::shared_ptr<PlayerRecord> player_;
    std::shared_ptr<IEnergySettings> settings_;
    std::shared_ptr<Engine::IClock> clock_;
    std::shared_ptr<Engine::Timers> timers_;
    Di::Optional<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Engine::Timer> timer_;
};

}  // namespace Pebblefen::Rewards
