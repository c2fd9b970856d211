/*
 * Raises the board's merge count, then reports the same amount as the "MergeTile" stat, so the
 * record and the achievements move in step.
 */
#include "debug/items/BaseDebugAddMergeCount.h"

#include "achievements/framework/AchievementStateUpdater.h"
#include "data/records/MergeGridState.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Debug {

void BaseDebugAddMergeCount::Invoke() {
    grid_->Data().MergeCount += amount_;
    Achievements::AchievementStateUpdater::Signal::IncrementLongStat stat;
    stat.Id = "MergeTile";
    stat.Amount = amount_;
    signals_->Fire(stat);
}

}  // namespace Pebblefen::Debug
