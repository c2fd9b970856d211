#pragma once
// The unlock splash ("Producer Upgrade!", "New Decoration!", a received item), requested from
// anywhere by firing InvokeSignal: a splash from the pool, set up with the title, the text, the
// icon (an item's sprite for an item splash) and the world's colour, queued at the priority; its
// hide action runs once when it closes. Where no user interface runs (no pool) nothing shows and
// the hide action runs at once.
#include <functional>
#include <memory>
#include <string>

#include "data/RewardData.h"
#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
template <class X, class... Args>
class MemoryPool;
}  // namespace Di
namespace Pebblefen::Ui {
class FancyUnlockView;
}  // namespace Pebblefen::Ui
namespace Pebblefen::Data {
class GameData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class RewardInfo;

class ShowFancyUnlockCommand {
public:
    struct InvokeSignal {
        std::string Title;
        std::string Description;
        std::string Icon;
        Data::RewardData IconReward;  // the picture when HasIconReward (the item splash)
        bool HasIconReward = false;
        Data::TileType IconTileType = Data::TileType::None;  // else this item's picture, when set
        int IconTileLevel = 0;
        int Priority = 0;
        bool AutoDismiss = false;
        std::function<void()> HideAction;
    };

    using Pool = Di::MemoryPool<Ui::FancyUnlockView>;
    using Deps = Di::Deps<Di::SignalBus, Di::Optional<Pool>, RewardInfo, Data::GameData>;
    ShowFancyUnlockCommand(std::shared_ptr<Di::SignalBus> signals, Di::Optional<Pool> pool = {},
                           std::shared_ptr<RewardInfo> rewardInfo = {}, std::shared_ptr<Data::GameData> gameData = {});

    void Invoke(const InvokeSignal& signal);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    Di::Optional<Pool> pool_;
    std::shared_ptr<RewardInfo> rewardInfo_;
    std::shared_ptr<Data::GameData> gameData_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Rewards
