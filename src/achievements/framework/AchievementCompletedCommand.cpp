/*
 * Handles the signal that an achievement has been reached, from the bus through to the saved
 * status. The constructor hooks Execute to the bus, and each signal then reports the event,
 * changes the record, saves it and announces a refresh, all within the same call. It does not
 * check the achievement's earlier status.
 */
#include "achievements/framework/AchievementCompletedCommand.h"

#include <stdexcept>
#include <string>

#include "achievements/framework/LiveAchievementState.h"
#include "achievements/framework/RefreshAchievementsSignal.h"
#include "achievements/framework/SendAchievementEventCommand.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Achievements {

AchievementCompletedCommand::AchievementCompletedCommand(
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Framework::Data::ISaveManager<AchievementState>> saveData,
    std::shared_ptr<SendAchievementEventCommand> analytics, std::shared_ptr<Framework::Core::ITimeProvider> time)
    : signals_(std::move(signals)),
      saveData_(std::move(saveData)),
      analytics_(std::move(analytics)),
      time_(std::move(time)) {
    // The next line dereferences the bus, so a null one is refused here.
    if (!signals_) throw std::invalid_argument("AchievementCompletedCommand needs the signal bus");
    subscription_ = signals_->Subscribe<Signal>([this](const Signal& s) { Execute(s); });
}

AchievementCompletedCommand::~AchievementCompletedCommand() = default;

void AchievementCompletedCommand::Execute(const Signal& signal) {
    analytics_->Invoke(Framework::Core::DesignEvent::AchievementCompleted, signal.Achievement);
    // The live state is a temporary view over the save record, made for this single change.
    LiveAchievementState(*saveData_, time_)
        .SetAchievementStatus(signal.Achievement, Data::AchievementStatus::Completed);
    // Saving follows the status change so that it is included; the refresh comes last so that
    // listeners reading the record see Completed.
    saveData_->ForceSave();
    signals_->Fire(RefreshAchievementsSignal{});
}

}  // namespace Pebblefen::Achievements
