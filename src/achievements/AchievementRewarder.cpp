/*
 * Pays an achievement's rewards through the ledger under a claim key that keeps the same claim
 * from paying twice. ApplyReward builds the reward set and the key, then takes one of two ways by
 * what the data holds: without a position the ledger grants the whole set, with one the rewards
 * are landed one by one on an opened claim row. ClaimKey reads the saved state, so it has to run
 * before the status changes to Claimed.
 */
#include "achievements/AchievementRewarder.h"

#include <stdexcept>

#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/LiveAchievementState.h"
#include "data/LinkedDefinitions.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Math.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSignalHandler.h"

namespace Pebblefen::Achievements {

AchievementRewarder::AchievementRewarder(std::shared_ptr<AchievementSetCache> setCache,
                                         std::shared_ptr<Di::SignalBus> signals,
                                         std::shared_ptr<Rewards::RewardLedger> ledger,
                                         std::shared_ptr<Rewards::RewardLanding> landing,
                                         std::shared_ptr<Record> saveData,
                                         std::shared_ptr<Framework::Core::ITimeProvider> time)
    : setCache_(std::move(setCache)),
      signals_(std::move(signals)),
      ledger_(std::move(ledger)),
      landing_(std::move(landing)),
      saveData_(std::move(saveData)),
      time_(std::move(time)) {
    if (!setCache_ || !signals_ || !ledger_ || !landing_ || !saveData_)
        throw std::invalid_argument("AchievementRewarder needs the set, the bus, the ledger and the record");
}

// The completion time goes into the key only while the status is Completed and an update time is
// saved. Otherwise the key is built from the event instance and the id with no time.
Rewards::RewardClaimKeys::Key_t AchievementRewarder::ClaimKey(const std::string& id,
                                                              const std::string& eventInstanceId) const {
    std::optional<long long> completed;
    const auto& state = saveData_->Data();
    if (auto it = state.LastAchievementStatusUpdate.find(id);
        it != state.LastAchievementStatusUpdate.end() && state.GetStatus(id) == Data::AchievementStatus::Completed)
        completed = it->second.time_since_epoch().count();
    return Rewards::RewardClaimKeys::Achievement(eventInstanceId, id, completed);
}

void AchievementRewarder::ApplyReward(const std::string& id, const std::any& data, const std::string& reason,
                                      const std::string& eventId, const std::string& eventInstanceId,
                                      std::function<void()> onComplete) {
    const auto* definition = setCache_->GetAchievement(id);
    if (!definition) {
        Engine::Log::Error("[AchievementRewarder] Unknown achievement " + id);
        return;
    }
    Rewards::RewardSet set;
    if (const auto* rewards = definition->Reward()) set.Rewards = *rewards;
    set.Reason = reason;
    set.EventId = eventId;
    set.EventInstanceId = eventInstanceId;
    // Built before anything is granted: once the status is Claimed, ClaimKey would leave the
    // completion time out and give a different key for the same claim.
    const auto key = ClaimKey(id, eventInstanceId);

    // Null for empty data as well as for data of any other type, so both take the ledger's grant.
    const auto* position2 = std::any_cast<Engine::Vec2>(&data);
    if (!position2) {
        const bool granted = ledger_->Grant(set, {key}, onComplete);
        LiveAchievementState(*saveData_, time_).SetAchievementStatus(id, Data::AchievementStatus::Claimed);
        saveData_->ForceSave();
        // When the ledger refuses the grant, the completion is called here, so the caller is not
        // left waiting.
        if (!granted && onComplete) onComplete();
        return;
    }
    // Flights from the tap: each reward is claimed on the row and granted in one commit.
    if (const auto row = ledger_->OpenClaim(set, {key})) {
        const auto order = Rewards::RewardLanding::Order(set);
        for (int i = 0; i < static_cast<int>(order.size()); ++i) {
            const auto& item = order[i];
            // The callback borrows the loop's locals by reference, so it must run inside Land and
            // not be kept for later. The index i names the item's place in the landing order, not
            // in the definition's list.
            landing_->Land(*row, i, [&] {
                // A display-only item still passes through Land but fires no grant.
                if (item.DisplayOnly) return;
                Rewards::RewardSignalHandler::GrantSpriteRewardSignal grant;
                grant.FromPosition = *position2;
                grant.Reward = item.Reward;
                // An item's own reason goes before the one given for the whole claim.
                grant.Reason = item.Reason.empty() ? reason : item.Reason;
                signals_->Fire(grant);
            });
        }
        // Marked only after the loop, when each item has been through Land.
        ledger_->MarkDelivered(*row);
    }
    if (onComplete) onComplete();
}

}  // namespace Pebblefen::Achievements
