#pragma once
// The compensation after a state reset: once the player has finished the introduction, a notice
// explains the reset and its collect button pays the gems and the coins the reset computed, each
// with an unlock splash. Each currency is granted through the reward ledger under a claim key
// naming the reset and the currency, and only then cleared in the resetter's file: a stop
// between the two never pays it twice, and a stop before the payment pays it at the next start,
// when the notice shows again.
#include <memory>
#include <string>

#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "rewards/IDataResetter.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Runtime;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class PlayerState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class CurrencyTracker;
class RewardInfo;
class RewardLanding;
class RewardLedger;

class StateResetAwarder final : public Di::IInitializable {
public:
    static constexpr const char* Reason = "Reset Award";

    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    using Deps = Di::Deps<IDataResetter, PlayerRecord, CurrencyTracker, RewardLedger, RewardLanding, Di::SignalBus,
                          Engine::Runtime, RewardInfo, Core::ILocalizedTextProvider>;
    StateResetAwarder(std::shared_ptr<IDataResetter> resetter, std::shared_ptr<PlayerRecord> player,
                      std::shared_ptr<CurrencyTracker> wallet, std::shared_ptr<RewardLedger> ledger,
                      std::shared_ptr<RewardLanding> landing, std::shared_ptr<Di::SignalBus> signals,
                      std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<RewardInfo> info = {},
                      std::shared_ptr<Core::ILocalizedTextProvider> texts = {});

    // Starts the notice when an award is pending.
    void Initialize() override;
    // The notice's collect button: the gems, then the coins, those that are owed.
    void CollectAward();
    void CollectGemAward();
    void CollectCoinAward();

private:
    Async::Task<void> ShowMessage();
    // Grants the amount once under the reset's key for the currency (what a stop left halfway
    // is finished), with its splash.
    void Pay(const char* currencyName, int amount, const char* textKey);
    std::string Text(const std::string& key) const;

    std::shared_ptr<IDataResetter> resetter_;
    std::shared_ptr<PlayerRecord> player_;
    std::shared_ptr<CurrencyTracker> wallet_;
    std::shared_ptr<RewardLedger> ledger_;
    std::shared_ptr<RewardLanding> landing_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<RewardInfo> info_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
};

}  // namespace Pebblefen::Rewards
