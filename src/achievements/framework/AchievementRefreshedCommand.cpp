/*
 * Turns each refresh signal on the bus into one RefreshAchievementsSignal, ignoring whether the
 * roll was daily or weekly.
 */
#include "achievements/framework/AchievementRefreshedCommand.h"

#include <stdexcept>
#include <string>

#include "achievements/framework/RefreshAchievementsSignal.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Achievements {

AchievementRefreshedCommand::AchievementRefreshedCommand(std::shared_ptr<Di::SignalBus> signals)
    : signals_(std::move(signals)) {
    // The check reads the member because the parameter has been moved from, and it must precede
    // Subscribe, which goes through the pointer.
    if (!signals_) throw std::invalid_argument("AchievementRefreshedCommand needs the signal bus");
    subscription_ = signals_->Subscribe<Signal>([this](const Signal& s) { Execute(s); });
}

AchievementRefreshedCommand::~AchievementRefreshedCommand() = default;

void AchievementRefreshedCommand::Execute(const Signal& signal) {
    (void)signal;
    signals_->Fire(RefreshAchievementsSignal{});
}

}  // namespace Pebblefen::Achievements
