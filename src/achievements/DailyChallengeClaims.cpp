/*
 * Pays daily challenge rewards through the ledger and then marks the achievement claimed by
 * signal. An animated claim calls BeginClaim, then Land for each reward that arrives, then Finish;
 * ClaimReward runs the same steps in one go. The Flight returned by BeginClaim carries the ledger
 * row and a copy of the rewards between those calls, and inFlight_ blocks a second claim until
 * Finish.
 */
#include "achievements/DailyChallengeClaims.h"

#include <stdexcept>

#include "achievements/AchievementEvent.h"
#include "achievements/framework/AchievementClaimedCommand.h"
#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementState.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSignalHandler.h"

namespace Pebblefen::Achievements {

using Data::AchievementStatus;

DailyChallengeClaims::DailyChallengeClaims(std::shared_ptr<AchievementSetCache> set, std::shared_ptr<Record> record,
                                           std::shared_ptr<Di::SignalBus> signals,
                                           std::shared_ptr<Rewards::RewardLedger> ledger,
                                           std::shared_ptr<Rewards::RewardLanding> landing,
                                           std::shared_ptr<Framework::Core::ITimeProvider> time,
                                           Di::Optional<AchievementEvent> achievementEvent)
    : set_(std::move(set)),
      record_(std::move(record)),
      signals_(std::move(signals)),
      ledger_(std::move(ledger)),
      landing_(std::move(landing)),
      time_(std::move(time)),
      achievementEvent_(std::move(achievementEvent)) {
    // achievementEvent_ is left out of this check because it is optional; ActiveInstanceId tests
    // it before use.
    if (!set_ || !record_ || !signals_ || !ledger_ || !landing_ || !time_)
        throw std::invalid_argument("The daily challenge's claims are missing a service");
}

std::optional<std::string> DailyChallengeClaims::ActiveInstanceId() const {
    std::string id;
    // An empty id counts as not found. The saved instance is then the fallback, and without an
    // AchievementEvent there is no answer.
    if (set_->TryGetActiveInstanceId(time_->Now(), Data::AchievementEventType::DailyChallenge, id) && !id.empty())
        return id;
    if (achievementEvent_) return achievementEvent_->SavedInstance(Data::AchievementEventType::DailyChallenge);
    return std::nullopt;
}

void DailyChallengeClaims::FinalAchievementClaimed(const std::string& achievementId, const std::string& eventId,
                                                   const std::string& instanceId) {
    // The last two arguments change places here: MarkClaimed takes the instance before the event.
    // All three are strings, so the compiler would not notice a swap.
    MarkClaimed(achievementId, instanceId, eventId);
}

void DailyChallengeClaims::MarkClaimed(const std::string& achievementId, const std::string& instanceId,
                                       const std::string& eventId) {
    AchievementClaimedCommand::Signal claim;
    claim.Achievement = achievementId;
    // The rewards are paid through the ledger, so the claim command must not pay them again.
    claim.SkipReward = true;
    claim.EventInstanceId = instanceId;
    claim.EventId = eventId;
    signals_->Fire(claim);
}

std::optional<DailyChallengeClaims::Flight> DailyChallengeClaims::BeginClaim(const std::string& instanceId,
                                                                             const std::string& achievementId,
                                                                             const std::string& reason,
                                                                             ClaimResult* result) {
    auto answer = [result](ClaimResult r) {
        if (result) *result = r;
    };
    // Set first, so that each early return below reports Refused unless it gives another answer.
    answer(ClaimResult::Refused);
    if (instanceId.empty()) {
        Engine::Log::Error("No active daily challenge found");
        return std::nullopt;
    }
    const auto* definition = set_->GetAchievement(achievementId);
    if (!definition) {
        Engine::Log::Error("[DailyChallenge] no achievement " + achievementId);
        return std::nullopt;
    }
    // Only a completed task that is not already on its way pays; a second tap does nothing.
    if (record_->Data().GetStatus(achievementId) != AchievementStatus::Completed || IsInFlight(achievementId))
        return std::nullopt;
    const std::string eventId = AchievementEvent::GetEventContextFromInstanceId(instanceId);
    const auto key = Rewards::RewardClaimKeys::Achievement(instanceId, achievementId);
    // The key joins instance and achievement, so the same task in another instance has its own
    // claim. Without a key the lookup is skipped.
    if (key && ledger_->HasClaim(*key)) {
        // Opened before a stop: the ledger presents what is left of that row; this only marks.
        MarkClaimed(achievementId, instanceId, eventId);
        // No Flight is returned, so the caller has nothing to land, but the result tells this
        // apart from a refusal.
        answer(ClaimResult::MarkedOnly);
        return std::nullopt;
    }
    Flight flight;
    flight.AchievementId = achievementId;
    flight.InstanceId = instanceId;
    flight.EventId = eventId;
    flight.Reason = reason;
    // Copied, so the indexes given to Land stay valid for this flight; an achievement without
    // rewards gives an empty list.
    if (const auto* rewards = definition->Reward()) flight.Rewards = *rewards;
    Rewards::RewardSet set;
    set.Rewards = flight.Rewards;
    set.Reason = reason;
    set.EventInstanceId = instanceId;
    set.EventId = eventId;
    const auto row = ledger_->OpenClaim(set, {key});
    // No row means no payment: the task is not yet in inFlight_, so the claim can be tried again.
    if (!row) return std::nullopt;
    flight.RowId = *row;
    inFlight_.insert(achievementId);
    answer(ClaimResult::Paid);
    return flight;
}

void DailyChallengeClaims::Land(const Flight& flight, int index) {
    if (index < 0 || index >= static_cast<int>(flight.Rewards.size())) return;
    const auto& reward = flight.Rewards[static_cast<std::size_t>(index)];
    // Finish runs over every index again, including those that already landed. Paying each one
    // once therefore rests on landing_, which gets the row and index to tell them apart and grants
    // through this callback.
    landing_->Land(flight.RowId, index, [&] {
        signals_->Fire(Rewards::RewardSignalHandler::GrantRewardSignal{reward, flight.Reason, "", flight.EventId,
                                                                       flight.InstanceId});
    });
}

void DailyChallengeClaims::Finish(const Flight& flight) {
    // Anything that did not arrive (a reward without a place to fly from) lands now.
    for (int i = 0; i < static_cast<int>(flight.Rewards.size()); ++i) Land(flight, i);
    // Comes after the loop, so the row is not closed while a reward has yet to be landed.
    ledger_->MarkDelivered(flight.RowId);
    inFlight_.erase(flight.AchievementId);
    MarkClaimed(flight.AchievementId, flight.InstanceId, flight.EventId);
}

DailyChallengeClaims::ClaimResult DailyChallengeClaims::ClaimReward(const std::string& instanceId,
                                                                    const std::string& achievementId,
                                                                    const std::string& reason) {
    ClaimResult result = ClaimResult::Refused;
    const auto flight = BeginClaim(instanceId, achievementId, reason, &result);
    // Tells the caller why nothing was paid: Refused, or MarkedOnly when the ledger already had
    // the claim.
    if (!flight) return result;
    for (int i = 0; i < static_cast<int>(flight->Rewards.size()); ++i) Land(*flight, i);
    Finish(*flight);
    return result;
}

}  // namespace Pebblefen::Achievements
