/*
 * Blocks the unfinished achievements of one context when its signal arrives. The status is written
 * here, while the tracker stops the processor and drops the snapshot.
 */
#include "achievements/framework/BlockAchievementsCommand.h"

#include <stdexcept>
#include <string>

#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/IAchievementTracker.h"
#include "achievements/framework/LiveAchievementState.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Achievements {

BlockAchievementsCommand::BlockAchievementsCommand(
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<AchievementSetCache> setCache,
    std::shared_ptr<Framework::Data::ISaveManager<AchievementState>> saveData,
    std::shared_ptr<IAchievementTracker> tracker, std::shared_ptr<Framework::Core::ITimeProvider> time)
    : signals_(std::move(signals)),
      setCache_(std::move(setCache)),
      saveData_(std::move(saveData)),
      tracker_(std::move(tracker)),
      time_(std::move(time)) {
    if (!signals_) throw std::invalid_argument("BlockAchievementsCommand needs the signal bus");
    subscription_ = signals_->Subscribe<Signal>([this](const Signal& s) { Execute(s); });
}

BlockAchievementsCommand::~BlockAchievementsCommand() = default;

void BlockAchievementsCommand::Execute(const Signal& signal) {
    auto& state = LiveAchievementState(*saveData_, time_);
    for (const auto& a : setCache_->ForContextId(signal.ContextId)) {
        const auto status = state.GetStatus(a->AchievementId);
        // Reached and claimed achievements keep their status, and ones without an entry do not
        // gain one. Of an Unlocked, a Completed and an unsaved achievement, only the first is
        // blocked.
        if (!status || *status == Data::AchievementStatus::Completed || *status == Data::AchievementStatus::Claimed)
            continue;
        // Set before the tracker is called, because removing a snapshot there writes the record
        // and that write should already hold the Blocked status.
        state.SetAchievementStatus(a->AchievementId, Data::AchievementStatus::Blocked);
        tracker_->BlockAchievement(a->AchievementId);
    }
    // Needed for blocked achievements that had no snapshot, as the tracker does not save for
    // those.
    saveData_->ForceSave();
}

}  // namespace Pebblefen::Achievements
