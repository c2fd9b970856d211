/*
 * Pays the season pass's rewards: one milestone half, one deluxe cycle, or all that is left at the
 * end. A milestone goes through BeginClaim, Land for each reward index and Finish, in that order,
 * and ClaimReward runs those steps back to back. Deluxe and end payments go to the ledger in a
 * single Grant, after which the claimed-cycle counter moves on. Milestones are marked by firing a
 * signal, not by writing the record here. The only state kept in this class is `inFlight_`, which
 * lives in memory and starts empty, so after a restart the ledger's keys are what reveals an
 * earlier claim.
 */
#include "achievements/GlimmercupPassClaims.h"

#include <stdexcept>

#include "achievements/AchievementEvent.h"
#include "achievements/EventData.h"
#include "achievements/GlimmercupPassDeluxeRewardTracker.h"
#include "achievements/framework/AchievementClaimedCommand.h"
#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementState.h"
#include "achievements/framework/AchievementTracker.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSignalHandler.h"

namespace Pebblefen::Achievements {

using Data::AchievementStatus;

GlimmercupPassClaims::GlimmercupPassClaims(std::shared_ptr<AchievementTracker> tracker,
                                           std::shared_ptr<AchievementSetCache> set, std::shared_ptr<Record> record,
                                           std::shared_ptr<Di::SignalBus> signals,
                                           std::shared_ptr<GlimmercupPassDeluxeRewardTracker> deluxe,
                                           std::shared_ptr<Rewards::RewardLedger> ledger,
                                           std::shared_ptr<Rewards::RewardLanding> landing)
    : tracker_(std::move(tracker)),
      set_(std::move(set)),
      record_(std::move(record)),
      signals_(std::move(signals)),
      deluxe_(std::move(deluxe)),
      ledger_(std::move(ledger)),
      landing_(std::move(landing)) {
    // The methods use these pointers without checking them again, so a missing one has to stop
    // construction.
    if (!tracker_ || !set_ || !record_ || !signals_ || !deluxe_ || !ledger_ || !landing_)
        throw std::invalid_argument("The season pass's claims are missing a service");
}

// Gives an empty string when no instance of the pass kind is active; callers then leave the event
// id empty too.
std::string GlimmercupPassClaims::InstanceId() const {
    return record_->Data().GetActiveEventInstance(Data::AchievementEventType::Milestone).value_or(std::string());
}

bool GlimmercupPassClaims::HasVip(const std::string& name) const { return tracker_->HasPremiumEventTrack(name); }

// SkipReward is set because the payment runs through the ledger; the signal is there to move the
// milestone on, not to pay it.
void GlimmercupPassClaims::MarkClaimed(const std::string& achievementId, const std::string& instanceId) {
    AchievementClaimedCommand::Signal claim;
    claim.Achievement = achievementId;
    claim.SkipReward = true;
    claim.EventInstanceId = instanceId;
    claim.EventId = instanceId.empty() ? std::string() : AchievementEvent::GetEventContextFromInstanceId(instanceId);
    signals_->Fire(claim);
}

std::optional<GlimmercupPassClaims::Flight> GlimmercupPassClaims::BeginClaim(const EventData& pass,
                                                                             const std::string& achievementId,
                                                                             ClaimResult* result) {
    auto answer = [result](ClaimResult r) {
        if (result) *result = r;
    };
    // Refused is the answer from the start, so an early return reports it unless it sets another
    // one first.
    answer(ClaimResult::Refused);
    const auto* definition = set_->GetAchievement(achievementId);
    if (!definition || !definition->InContext(pass.CachedName)) {
        Engine::Log::Error("[SeasonPass] " + achievementId + " is no milestone of " + pass.CachedName);
        return std::nullopt;
    }
    // Only a reached milestone that is not already on its way pays; a second tap does nothing.
    if (record_->Data().GetStatus(achievementId) != AchievementStatus::Completed || IsInFlight(achievementId))
        return std::nullopt;
    // The VIP half belongs to VIP owners: what the window shows locked is refused here too.
    if (definition->IsPremium && !HasVip(pass.CachedName)) {
        Engine::Log::Warning("[SeasonPass] " + achievementId + " is a VIP reward and the VIP track of " +
                             pass.CachedName + " is not owned");
        return std::nullopt;
    }
    const std::string instance = InstanceId();
    const auto key = Rewards::RewardClaimKeys::Achievement(instance, achievementId);
    if (key && ledger_->HasClaim(*key)) {
        // Opened before a stop: the ledger presents what is left of that row; this only marks.
        MarkClaimed(achievementId, instance);
        answer(ClaimResult::MarkedOnly);
        return std::nullopt;
    }
    Flight flight;
    flight.AchievementId = achievementId;
    flight.InstanceId = instance;
    // A milestone without a reward gives an empty list, and the claim still goes to the ledger.
    if (const auto* rewards = definition->Reward()) flight.Rewards = *rewards;
    Rewards::RewardSet set;
    set.Rewards = flight.Rewards;
    set.Reason = MilestoneReason;
    set.EventInstanceId = instance;
    set.EventId = instance.empty() ? std::string() : AchievementEvent::GetEventContextFromInstanceId(instance);
    const auto row = ledger_->OpenClaim(set, {key});
    // The milestone enters `inFlight_` only after the row is open. If opening fails, nothing has
    // changed here and a later tap can try again.
    if (!row) return std::nullopt;
    flight.RowId = *row;
    inFlight_.insert(achievementId);
    answer(ClaimResult::Paid);
    return flight;
}

// Pays one reward by its position in the flight's list; an index outside the list is ignored.
void GlimmercupPassClaims::Land(const Flight& flight, int index) {
    if (index < 0 || index >= static_cast<int>(flight.Rewards.size())) return;
    const auto& reward = flight.Rewards[static_cast<std::size_t>(index)];
    const std::string eventId =
        flight.InstanceId.empty() ? std::string() : AchievementEvent::GetEventContextFromInstanceId(flight.InstanceId);
    // The lambda holds `reward`, `eventId` and `flight` by reference, so it has to run before this
    // call returns.
    landing_->Land(flight.RowId, index, [&] {
        signals_->Fire(
            Rewards::RewardSignalHandler::GrantRewardSignal{reward, MilestoneReason, "", eventId, flight.InstanceId});
    });
}

// Call it after the last Land. The in-flight mark is removed before the claim signal fires, so a
// listener that asks IsInFlight already gets false.
void GlimmercupPassClaims::Finish(const Flight& flight) {
    ledger_->MarkDelivered(flight.RowId);
    inFlight_.erase(flight.AchievementId);
    MarkClaimed(flight.AchievementId, flight.InstanceId);
}

// When no flight comes back, `result` tells a refusal from a milestone that was only marked. An
// empty reward list skips the loop and is still finished.
GlimmercupPassClaims::ClaimResult GlimmercupPassClaims::ClaimReward(const EventData& pass,
                                                                    const std::string& achievementId) {
    ClaimResult result = ClaimResult::Refused;
    const auto flight = BeginClaim(pass, achievementId, &result);
    if (!flight) return result;
    for (int i = 0; i < static_cast<int>(flight->Rewards.size()); ++i) Land(*flight, i);
    Finish(*flight);
    return result;
}

bool GlimmercupPassClaims::ClaimDeluxeReward(const EventData& pass, std::function<void()> onClosed) {
    // The empty check also protects the modulo below, which would otherwise divide by zero.
    if (pass.DeluxeRepeatingRewards.empty() || !deluxe_->CanClaim(&pass)) return false;
    // Cycles count from 0, so the number already claimed is the index of the next one. With 4
    // claimed and a list of 3, entry 4 % 3 = 1 is paid, the reason ends in 5 and the key carries
    // 4.
    const int cycle = deluxe_->GetClaimedCycles(pass.CachedName);
    const auto& list = pass.DeluxeRepeatingRewards;
    Rewards::RewardSet set;
    set.Rewards = {list[static_cast<std::size_t>(cycle) % list.size()]};
    set.Reason = DeluxeReasonPrefix + std::to_string(cycle + 1);
    const std::string instance = InstanceId();
    set.EventInstanceId = instance;
    set.EventId = instance.empty() ? std::string() : AchievementEvent::GetEventContextFromInstanceId(instance);
    // Keyed by the instance: the counter starts again at each run of the pass, and so do the keys.
    const bool granted = ledger_->Grant(
        set, {Rewards::RewardClaimKeys::DeluxeCycle(instance.empty() ? pass.CachedName : instance, cycle)}, onClosed);
    // Comes after the grant because the entry and the key were taken from the old count. It also
    // runs when the ledger refused a used key; otherwise the next claim would offer that same key
    // again and never get past it.
    deluxe_->IncrementClaimedCycles(pass.CachedName);
    // The ledger was handed the callback with the grant; it is run here only when nothing was
    // granted, so the caller is still told.
    if (!granted && onClosed) onClosed();
    return true;
}

// Only gathers and changes nothing. Status Completed means reached but not yet claimed, so
// milestones already claimed are left out.
GlimmercupPassClaims::EndClaim GlimmercupPassClaims::CollectEndClaim(const EventData& pass) const {
    EndClaim claim;
    const std::string& name = pass.CachedName;
    const auto free = tracker_->GetEventAchievements(name, false);
    const auto premium = tracker_->GetEventAchievements(name, true);
    const bool vip = HasVip(name);
    auto add = [&](const std::string& id) {
        // The id is recorded before the reward is looked up, so a milestone that has no reward is
        // still marked claimed by PayEndClaim.
        claim.Achievements.push_back(id);
        if (const auto* a = set_->GetAchievement(id))
            if (const auto* rewards = a->Reward())
                claim.Rewards.insert(claim.Rewards.end(), rewards->begin(), rewards->end());
    };
    // Rewards come out in track order, the free half of a step before its VIP half. The bounds
    // check allows for a premium list shorter than the free one.
    for (std::size_t i = 0; i < free.size(); ++i) {
        if (free[i].second == AchievementStatus::Completed) add(free[i].first);
        if (vip && i < premium.size() && premium[i].second == AchievementStatus::Completed) add(premium[i].first);
    }
    // With no repeating rewards, Cycles stays 0, so the modulo is not reached and the counter is
    // not advanced.
    if (!pass.DeluxeRepeatingRewards.empty()) {
        claim.Cycles = deluxe_->GetOutstandingCycleCount(&pass);
        const long long claimed = deluxe_->GetClaimedCycles(name);
        const auto count = static_cast<long long>(pass.DeluxeRepeatingRewards.size());
        // Continues the rotation where single claims stopped: with 1 claimed, 2 outstanding and a
        // list of 3, entries 1 and 2 are added. The sum is taken in long long so that a large
        // count cannot overflow int.
        for (int c = 0; c < claim.Cycles; ++c)
            claim.Rewards.push_back(pass.DeluxeRepeatingRewards[static_cast<std::size_t>((claimed + c) % count)]);
    }
    return claim;
}

void GlimmercupPassClaims::PayEndClaim(const EventData& pass, const std::string& instanceId,
                                       std::function<void()> onClose) {
    // Collected once, up front: the marks and the counter below change what CollectEndClaim would
    // return, so the payment and the marks must work from the same snapshot.
    const auto claim = CollectEndClaim(pass);
    bool granted = false;
    if (!claim.Rewards.empty()) {
        Rewards::RewardSet set;
        set.Rewards = claim.Rewards;
        set.Reason = EndReason;
        set.TitleKey = pass.Title;
        set.EventInstanceId = instanceId;
        set.EventId = instanceId.empty() ? std::string() : AchievementEvent::GetEventContextFromInstanceId(instanceId);
        // A key used before (a stop after the payment, before the marks) pays nothing again; the
        // marks below still follow.
        granted = ledger_->Grant(set, {Rewards::RewardClaimKeys::EventEnd(instanceId, EndReason)}, onClose);
    }
    for (const auto& id : claim.Achievements) MarkClaimed(id, instanceId);
    // Advances by the same number of cycles that went into the reward list, in one save.
    if (claim.Cycles > 0) deluxe_->IncrementClaimedCyclesBy(pass.CachedName, claim.Cycles);
    // Covers both an empty claim and a key that was already used, so `onClose` is not lost when no
    // popup opens.
    if (!granted && onClose) onClose();
}

}  // namespace Pebblefen::Achievements
