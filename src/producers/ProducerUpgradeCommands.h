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
}
namespace Tesk::Core::Save {
template <class T>
class ISaveManager;
class ISaveCommits;
}  // namespace Tesk::Core::Save
namespace Pebblefen {
class DataLoader;
}
namespace Pebblefen::Data {
class PlayerState;
}
namespace Pebblefen::Rewards {
class CurrencyTracker;
}

namespace Pebblefen::Producers {

class ProducerUpgradeCommands : public Di::IInitializable {
public:
    static constexpr const char* Reason = "ProducerUpgrade";
    static constexpr const char* SplashTitle = "Producer Upgrade!";
    struct UpgradeProducerSignal {
        std::map<CurrencyType, int> Cost;
        TileType ProducerType = TileType::None;
        ProducerAssetData AssetData;
    };
    struct ShowProducersViewSignal {};
    struct RefreshProducerLevels {
        TileType Type = TileType::None;
    };

    using Deps = Di::Deps<Di::SignalBus, Rewards::CurrencyTracker, Tesk::Core::Save::ISaveManager<Data::PlayerState>,
                          DataLoader, Di::Optional<Tesk::Core::Save::ISaveCommits>>;
    ProducerUpgradeCommands(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Rewards::CurrencyTracker> wallet,
                            std::shared_ptr<Tesk::Core::Save::ISaveManager<Data::PlayerState>> player,
                            std::shared_ptr<DataLoader> data,
                            Di::Optional<Tesk::Core::Save::ISaveCommits> commits = {});

    void Initialize() override;

    void ShowProducersView();
    void UpgradeProducer(const UpgradeProducerSignal& signal);
    bool CanAfford(const std::map<CurrencyType, int>& costs) const;

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Rewards::CurrencyTracker> wallet_;
    std::shared_ptr<Tesk::Core::Save::ISaveManager<Data::PlayerState>> player_;
    std::shared_ptr<DataLoader> data_;
    std::shared_ptr<Tesk::Core::Save::ISaveCommits> commits_;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::Producers
