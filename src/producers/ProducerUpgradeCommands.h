#pragma once
// Producer upgrades: opening the upgrade list, and raising a producer type's upgrade level for
// its currency cost. An upgrade the wallet cannot pay in full is ignored without a message; one it
// can takes every currency of the cost ("ProducerUpgrade"), raises PlayerState.ProducerUpgrades
// of the type (a missing type is level 0) and writes the balances and the level in one commit,
// then shows the "Producer Upgrade!" splash and tells the world's spawners (RefreshProducerLevels).
#include <map>
#include <memory>
#include <string>

#include "data/CurrencyType.h"
#include "data/ProducerData.h"
#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
class ISaveCommits;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class DataLoader;
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Rewards {
class CurrencyTracker;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Producers {

class ProducerUpgradeCommands : public Di::IInitializable {
public:
    static constexpr const char* Reason = "ProducerUpgrade";
    static constexpr const char* SplashTitle = "Producer Upgrade!";
    struct UpgradeProducerSignal {
        std::map<Data::CurrencyType, int> Cost;
        Data::TileType ProducerType = Data::TileType::None;
        Data::ProducerAssetData AssetData;
    };
    struct ShowProducersViewSignal {};
    struct RefreshProducerLevels {
        Data::TileType Type = Data::TileType::None;
    };

    using Deps = Di::Deps<Di::SignalBus, Rewards::CurrencyTracker, Framework::Data::ISaveManager<Data::PlayerState>,
                          Data::DataLoader, Framework::Data::ISaveCommits>;
    ProducerUpgradeCommands(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Rewards::CurrencyTracker> wallet,
                            std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                            std::shared_ptr<Data::DataLoader> data,
                            std::shared_ptr<Framework::Data::ISaveCommits> commits = {});

    void Initialize() override;

    void ShowProducersView();
    void UpgradeProducer(const UpgradeProducerSignal& signal);
    bool CanAfford(const std::map<Data::CurrencyType, int>& costs) const;

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Rewards::CurrencyTracker> wallet_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player_;
    std::shared_ptr<Data::DataLoader> data_;
    std::shared_ptr<Framework::Data::ISaveCommits> commits_;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::Producers
