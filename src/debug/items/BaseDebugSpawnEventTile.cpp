/*
 * Looks up the running event of the row's type and creates a tile whose type comes from that
 * event, with the level from the row. The full board is tested first, so its log line wins even
 * when no event runs.
 */
#include "debug/items/BaseDebugSpawnEventTile.h"

#include "achievements/EventData.h"
#include "achievements/framework/IAchievementEventCache.h"
#include "achievements/framework/IAchievementEventEnabled.h"
#include "debug/items/DebugBoardTiles.h"
#include "framework/core/ITimeProvider.h"
#include "platform/base/Log.h"
#include "rewards/IRewardBoard.h"

namespace Pebblefen::Debug {

void BaseDebugSpawnEventTile::Invoke() {
    if (board_->IsFull()) {
        Engine::Log::Info("Grid full");
        return;
    }
    const Data::EventDataBase* active = nullptr;
    // The order matters: the lookup fills active, so the null test must come after it, and a
    // disabled event type skips the lookup altogether.
    if (enabled_->Get(values_.EventType) && events_->TryGetActiveEvent(time_->Now(), values_.EventType, active) &&
        active) {
        CreateSingleTile(*board_, Achievements::EventData::TileTypeOf(*active), values_.Level);
        return;
    }
    Engine::Log::Info("Event type " + Data::ToString(values_.EventType) + " is not active");
}

}  // namespace Pebblefen::Debug
