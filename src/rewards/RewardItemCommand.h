#pragma once
// Puts one item at the tail of the board's reward queue, with the received-item splash when
// asked: pack items bought in the shop (one signal per unit) and a dialog's item gift.
#include <memory>

#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class IDataLoader;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class IRewardQueue;

class RewardItemCommand {
public:
    struct RewardItemSignal {
        Data::TileType Type = Data::TileType::None;
        int Level = 0;
        bool ShowFancyUnlock = false;
    };

    using Deps = Di::Deps<IRewardQueue, Data::IDataLoader, Di::SignalBus, Core::ILocalizedTextProvider>;
    RewardItemCommand(std::shared_ptr<IRewardQueue> queue, std::shared_ptr<Data::IDataLoader> data,
                      std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Core::ILocalizedTextProvider> texts = {});

    // Queued first; a kind without a definition at that level then throws std::out_of_range.
    void Invoke(Data::TileType type, int level, bool showFancyUnlock);

private:
    std::shared_ptr<IRewardQueue> queue_;
    std::shared_ptr<Data::IDataLoader> data_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Rewards
