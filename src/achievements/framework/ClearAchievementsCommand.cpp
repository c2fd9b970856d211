/*
 * Subscribes on construction; for a signal it walks the achievements of the named context, blocks
 * those with a recorded status in the tracker, removes that status and then saves the record.
 */
#include "achievements/framework/ClearAchievementsCommand.h"

#include <stdexcept>
#include <string>

#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementState.h"
#include "achievements/framework/IAchievementTracker.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Achievements {

ClearAchievementsCommand::ClearAchievementsCommand(
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<AchievementSetCache> setCache,
    std::shared_ptr<Framework::Data::ISaveManager<AchievementState>> saveData,
    std::shared_ptr<IAchievementTracker> tracker)
    : signals_(std::move(signals)),
      setCache_(std::move(setCache)),
      saveData_(std::move(saveData)),
      tracker_(std::move(tracker)) {
    if (!signals_) throw std::invalid_argument("ClearAchievementsCommand needs the signal bus");
    // The handler captures this, so the subscription must not outlive the command.
    subscription_ = signals_->Subscribe<Signal>([this](const Signal& s) { Execute(s); });
}

ClearAchievementsCommand::~ClearAchievementsCommand() = default;

void ClearAchievementsCommand::Execute(const Signal& signal) {
    auto& state = saveData_->Data();
    for (const auto& a : setCache_->ForContextId(signal.ContextId)) {
        // Nothing is recorded for this achievement, so there is nothing to block or forget.
        if (!state.GetStatus(a->AchievementId)) continue;
        // The tracker goes first, while the status is still in the record.
        tracker_->BlockAchievement(a->AchievementId);
        state.RemoveAchievementStatus(a->AchievementId);
    }
    // One save after the loop covers all removals; it also runs when there were none.
    saveData_->ForceSave();
}

}  // namespace Pebblefen::Achievements
