#pragma once
// The reward queue of the board shown: items that found no room on the board wait in the grid's
// saved queue, first in first out. Push puts an item at the head (it comes out next), Enqueue at
// the tail; both save the board record at once.
//
// For now the queue only keeps items: releasing them onto the board with a tap comes with the
// queue's button.
#include <memory>
#include <string>
#include <string_view>

#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "rewards/IRewardQueue.h"

namespace Tesk::Core::Save {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Scripts::Data {
class MergeGridState;
}

namespace Pebblefen::Board {

class RewardQueueCommand : public Rewards::IRewardQueue {
public:
    // The reward granters reach the queue through the rewards' interface.
    using Interfaces = Di::Interfaces<Rewards::IRewardQueue>;
    using Deps = Di::Deps<Tesk::Core::Save::ISaveManager<Scripts::Data::MergeGridState>>;
    explicit RewardQueueCommand(std::shared_ptr<Tesk::Core::Save::ISaveManager<Scripts::Data::MergeGridState>> gridState);

    void Push(TileType type, int level, int socialAvatarId, int socialAvatarBackgroundId, std::string_view transactionId,
              int seed) override;
    void Enqueue(TileType type, int level, int socialAvatarId, int socialAvatarBackgroundId, std::string_view transactionId,
                 int seed) override;
    // The grid whose queue takes the items ("Inventory" at the start).
    void SetActiveQueue(std::string identifier);
    const std::string& ActiveQueue() const { return activeQueue_; }

private:
    void Add(bool atHead, TileType type, int level, int socialAvatarId, int socialAvatarBackgroundId, int seed);

    std::shared_ptr<Tesk::Core::Save::ISaveManager<Scripts::Data::MergeGridState>> gridState_;
    std::string activeQueue_;
};

}  // namespace Pebblefen::Board
