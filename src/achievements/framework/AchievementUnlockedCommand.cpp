/*
 * Reacts to an unlock signal in two steps: the tracker records and starts the achievements, then
 * the ones that never refresh are reported through the analytics command. The constructor
 * subscribes, so signals are handled from construction on.
 */
#include "achievements/framework/AchievementUnlockedCommand.h"

#include <stdexcept>
#include <string>

#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/IAchievementTracker.h"
#include "achievements/framework/SendAchievementEventCommand.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Achievements {

AchievementUnlockedCommand::AchievementUnlockedCommand(std::shared_ptr<Di::SignalBus> signals,
                                                       std::shared_ptr<IAchievementTracker> tracker,
                                                       std::shared_ptr<AchievementSetCache> setCache,
                                                       std::shared_ptr<SendAchievementEventCommand> analytics)
    : signals_(std::move(signals)),
      tracker_(std::move(tracker)),
      setCache_(std::move(setCache)),
      analytics_(std::move(analytics)) {
    // Only the bus is needed during construction, to subscribe; the other services are first used
    // in Execute.
    if (!signals_) throw std::invalid_argument("AchievementUnlockedCommand needs the signal bus");
    subscription_ = signals_->Subscribe<Signal>([this](const Signal& s) { Execute(s); });
}

AchievementUnlockedCommand::~AchievementUnlockedCommand() = default;

void AchievementUnlockedCommand::Execute(const Signal& signal) {
    // The whole list goes to the tracker in one call, so it saves and checks completion before any
    // event is sent.
    tracker_->ProcessUnlockedAchievements(signal.UnlockedAchievements);
    for (const auto& id : signal.UnlockedAchievements) {
        const auto* a = setCache_->GetAchievement(id);
        // Ids without a definition are skipped.
        if (a && a->Refresh == Data::AchievementRefresh::Never)
            analytics_->Invoke(Framework::Core::DesignEvent::AchievementActive, id);
    }
}

}  // namespace Pebblefen::Achievements
