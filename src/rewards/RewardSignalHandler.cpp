/*
 * Subscribes to four grant signals and passes each one's reward to the granter picked by type. The
 * public Grant methods do the same work when called directly. Subscriptions are kept in a member,
 * so they last as long as the handler.
 */
#include "rewards/RewardSignalHandler.h"

#include <stdexcept>

#include "platform/di/SignalBus.h"
#include "rewards/RewardGranter.h"
#include "rewards/RewardHistory.h"

namespace Pebblefen::Rewards {

RewardSignalHandler::RewardSignalHandler(std::shared_ptr<Di::SignalBus> signals, Di::All<RewardGranter> granters,
                                         std::shared_ptr<RewardHistory> history)
    : signals_(std::move(signals)), granters_(std::move(granters)), history_(std::move(history)) {}

void RewardSignalHandler::Initialize() {
    subscriptions_.push_back(
        signals_->Subscribe<GrantRewardSignal>([this](const GrantRewardSignal& s) { GrantReward(s); }));
    subscriptions_.push_back(signals_->Subscribe<GrantSpriteRewardSignal>(
        [this](const GrantSpriteRewardSignal& s) { GrantSpriteReward(s); }));
    subscriptions_.push_back(
        signals_->Subscribe<GrantFancyRewardSignal>([this](const GrantFancyRewardSignal& s) { GrantFancyReward(s); }));
    subscriptions_.push_back(signals_->Subscribe<GrantRemoteCommandRewardSignal>(
        [this](const GrantRemoteCommandRewardSignal& s) { GrantRemoteCommandReward(s); }));
}

// A linear scan in list order that skips null entries; with two granters for one type, the earlier
// one gets every reward.
RewardGranter& RewardSignalHandler::GranterFor(Data::RewardType type) const {
    for (const auto& granter : granters_)
        if (granter && granter->HandlesType() == type) return *granter;
    // Reached when no granter matches, so the callers below can use the reference without a check.
    throw std::runtime_error("No rewarder found for type " + Data::ToString(type));
}

void RewardSignalHandler::GrantReward(const GrantRewardSignal& s) {
    GranterFor(s.Reward.Type).GrantReward(s.Reward, s.Reason, s.TransactionId, s.EventId, s.EventInstanceId);
}

void RewardSignalHandler::GrantSpriteReward(const GrantSpriteRewardSignal& s) {
    GranterFor(s.Reward.Type).GrantParticleReward(s.Reward, s.FromPosition, s.Reason);
}

void RewardSignalHandler::GrantFancyReward(const GrantFancyRewardSignal& s) {
    // The signal carries nothing but the reward, so the reason and the transaction \"None\" are
    // fixed here and both event fields stay empty.
    GranterFor(s.Reward.Type).GrantFancyReward(s.Reward, {}, "TaskReward", "None", "", "");
}

void RewardSignalHandler::GrantRemoteCommandReward(const GrantRemoteCommandRewardSignal& s) {
    // Looked up before the history is written: a type without a granter throws here and leaves no
    // gift recorded for a reward that was not granted.
    RewardGranter& granter = GranterFor(s.Reward.Type);
    // The history may be null, since the constructor defaults it; the grant then goes ahead
    // unrecorded.
    if (history_) history_->RecordSupportGift(s.Reward);
    granter.GrantRemoteCommandReward(s.Reward);
}

}  // namespace Pebblefen::Rewards
