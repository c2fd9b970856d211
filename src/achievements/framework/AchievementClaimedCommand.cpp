/*
 * Carries a claim from the signal bus to its saved result. Execute asks the tracker first, and a
 * refusal ends the claim there. Otherwise control reaches Finish either directly or through the
 * callback given to the rewarder, possibly much later. Finish is the one place where the status is
 * changed and saved, so both routes end the same way.
 */
#include "achievements/framework/AchievementClaimedCommand.h"

#include <stdexcept>

#include "achievements/framework/AchievementRequirementsProcessor.h"
#include "achievements/framework/IAchievementRewarder.h"
#include "achievements/framework/IAchievementTracker.h"
#include "achievements/framework/LiveAchievementState.h"
#include "achievements/framework/RefreshAchievementsSignal.h"
#include "achievements/framework/SendAchievementEventCommand.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Achievements {

AchievementClaimedCommand::AchievementClaimedCommand(std::shared_ptr<Di::SignalBus> signals,
                                                     std::shared_ptr<IAchievementTracker> tracker,
                                                     std::shared_ptr<IAchievementRewarder> rewarder,
                                                     std::shared_ptr<Record> saveData,
                                                     std::shared_ptr<SendAchievementEventCommand> analytics,
                                                     std::shared_ptr<AchievementRequirementsProcessor> requirements,
                                                     std::shared_ptr<Framework::Core::ITimeProvider> time)
    : signals_(std::move(signals)),
      tracker_(std::move(tracker)),
      rewarder_(std::move(rewarder)),
      saveData_(std::move(saveData)),
      analytics_(std::move(analytics)),
      requirements_(std::move(requirements)),
      time_(std::move(time)) {
    // These services are dereferenced later without another check, so a null one stops
    // construction.
    if (!signals_ || !tracker_ || !rewarder_ || !saveData_ || !analytics_ || !requirements_)
        throw std::invalid_argument("AchievementClaimedCommand is missing a service");
    // Subscribing comes last, so the handler cannot run before the checks above have passed.
    subscription_ = signals_->Subscribe<Signal>([this](const Signal& s) { Execute(s); });
}

AchievementClaimedCommand::~AchievementClaimedCommand() = default;

void AchievementClaimedCommand::Execute(const Signal& signal) {
    // The refusal comes before any payment, so a claim the tracker turns down pays nothing.
    if (!tracker_->ClaimAchievement(signal.Achievement)) return;
    if (signal.SkipReward) {
        Finish(signal.Achievement, signal.EventId, signal.OnSuccess);
        return;
    }
    // The popup may close after this command's container is gone: the finish then does nothing.
    std::weak_ptr<int> alive = alive_;
    // The ids and the success callback are copied into the lambda, since the signal is only a
    // reference and may be gone when the reward finishes. Dispose does not touch the alive token,
    // so a pending finish still runs after it while this object exists.
    rewarder_->ApplyReward(
        signal.Achievement, signal.RewarderData, signal.Reason(), signal.EventId, signal.EventInstanceId,
        [this, alive, id = signal.Achievement, eventId = signal.EventId, onSuccess = signal.OnSuccess] {
            // This test must come before any use of the captured this pointer; the token expires
            // with the command.
            if (alive.expired()) return;
            Finish(id, eventId, onSuccess);
        });
}

// The order matters: the status is set before the save so that the save contains it, and before
// the requirements refresh so that achievements waiting on this one find it Claimed. The caller's
// callback is optional and runs last, after the listeners.
void AchievementClaimedCommand::Finish(const std::string& id, const std::string& eventId,
                                       const std::function<void()>& onSuccess) {
    analytics_->Invoke(Framework::Core::DesignEvent::AchievementClaimed, id, eventId);
    LiveAchievementState(*saveData_, time_).SetAchievementStatus(id, Data::AchievementStatus::Claimed);
    saveData_->ForceSave();
    requirements_->RefreshUnlockedAchievements();
    signals_->Fire(RefreshAchievementsSignal{});
    if (onSuccess) onSuccess();
}

}  // namespace Pebblefen::Achievements
