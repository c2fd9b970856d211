/*
 * Starts the achievement system when the bus says it is enabled. The constructor subscribes
 * Execute, which logs the new setting and, for an enabling signal, runs three services in a fixed
 * order.
 */
#include "achievements/framework/AchievementEnabledCommand.h"

#include <stdexcept>
#include <string>

#include "achievements/framework/AchievementRequirementsProcessor.h"
#include "achievements/framework/AchievementStateUpdater.h"
#include "achievements/framework/IAchievementTracker.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Achievements {

AchievementEnabledCommand::AchievementEnabledCommand(std::shared_ptr<Di::SignalBus> signals,
                                                     std::shared_ptr<AchievementStateUpdater> updater,
                                                     std::shared_ptr<AchievementRequirementsProcessor> requirements,
                                                     std::shared_ptr<IAchievementTracker> tracker)
    : signals_(std::move(signals)),
      updater_(std::move(updater)),
      requirements_(std::move(requirements)),
      tracker_(std::move(tracker)) {
    // Checked before the bus is used to subscribe; the other services are first used in Execute.
    if (!signals_) throw std::invalid_argument("AchievementEnabledCommand needs the signal bus");
    subscription_ = signals_->Subscribe<Signal>([this](const Signal& s) { Execute(s); });
}

AchievementEnabledCommand::~AchievementEnabledCommand() = default;

void AchievementEnabledCommand::Execute(const Signal& signal) {
    Engine::Log::Info(std::string("Achievements enabled: ") + (signal.IsEnabled ? "True" : "False"));
    // A disabling signal is only logged: nothing started by an earlier signal is stopped here.
    if (!signal.IsEnabled) return;
    // The tracker comes last, so it starts from the statuses that the requirements refresh has
    // left. Another enabling signal runs all three steps again.
    updater_->Initialize();
    requirements_->RefreshUnlockedAchievements();
    tracker_->Initialize();
}

}  // namespace Pebblefen::Achievements
