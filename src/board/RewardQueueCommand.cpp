#include "board/RewardQueueCommand.h"

#include "core/framework/Guid.h"
#include "data/framework/ISaveManager.h"
#include "data/records/MergeGridState.h"

namespace Pebblefen::Board {

RewardQueueCommand::RewardQueueCommand(std::shared_ptr<Tesk::Core::Save::ISaveManager<Scripts::Data::MergeGridState>> gridState)
    : gridState_(std::move(gridState)), activeQueue_(Scripts::Data::MergeGridState::InventoryKey) {}

void RewardQueueCommand::SetActiveQueue(std::string identifier) { activeQueue_ = std::move(identifier); }

void RewardQueueCommand::Push(TileType type, int level, int socialAvatarId, int socialAvatarBackgroundId,
                              std::string_view, int seed) {
    Add(true, type, level, socialAvatarId, socialAvatarBackgroundId, seed);
}

void RewardQueueCommand::Enqueue(TileType type, int level, int socialAvatarId, int socialAvatarBackgroundId,
                                 std::string_view, int seed) {
    Add(false, type, level, socialAvatarId, socialAvatarBackgroundId, seed);
}

void RewardQueueCommand::Add(bool atHead, TileType type, int level, int socialAvatarId, int socialAvatarBackgroundId,
                             int seed) {
    RewardQueueItem item;
    item.Type = type;
    item.Level = level;
    item.SocialAvatarId = socialAvatarId;
    item.SocialAvatarBackgroundId = socialAvatarBackgroundId;
    item.Seed = seed;
    item.Id = Tesk::Core::Util::Guid::NewGuid().ToString();
    auto& queue = gridState_->Data().Grids[activeQueue_].RewardQueue;
    if (atHead)
        queue.push_front(std::move(item));
    else
        queue.push_back(std::move(item));
    gridState_->ForceSave();
}

}  // namespace Pebblefen::Board
