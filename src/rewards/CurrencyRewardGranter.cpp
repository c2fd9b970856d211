#include "rewards/CurrencyRewardGranter.h"

#include <stdexcept>

#include "data/CurrencyData.h"
#include "platform/di/PluginRegistry.h"
#include "platform/di/SignalBus.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/RewardGranters.h"
#include "rewards/RewardSignals.h"

namespace Pebblefen::Rewards {

CurrencyRewardGranter::CurrencyRewardGranter(std::shared_ptr<RewardGranterServices> services,
                                             std::shared_ptr<CurrencyTracker> wallet, std::shared_ptr<CurrencyData> currencies)
    : RewardGranter(std::move(services)), wallet_(std::move(wallet)), currencies_(std::move(currencies)) {}

void CurrencyRewardGranter::GrantRewardInternal(const RewardData& reward, std::string_view reason,
                                                std::string_view transactionId, std::string_view, std::string_view) {
    wallet_->ModifyBalance(reward.Currency, static_cast<float>(ParseRewardAmount(reward.Value, "CurrencyRewardGranter")),
                           reason, transactionId);
}

void CurrencyRewardGranter::GrantParticleReward(const RewardData& reward, Engine::Vec2 from, const std::string& icon,
                                                const std::string& reason, const std::string& transactionId,
                                                const std::string& eventId, const std::string& eventInstanceId) {
    const CurrencyData::Currency* entry = currencies_->Find(reward.Currency);
    if (entry && entry->IsMaterial) {
        RewardGranter::GrantParticleReward(reward, from, icon, reason, transactionId, {}, {});
        return;
    }
    using Consume = ConsumeData::ConsumeType;
    Consume type{};
    switch (reward.Currency) {
        case CurrencyType::Coins: type = Consume::Gold; break;
        case CurrencyType::Gems: type = Consume::Gem; break;
        case CurrencyType::Energy: type = Consume::Energy; break;
        case CurrencyType::QuestPoints: type = Consume::QuestPoints; break;
        default: throw std::invalid_argument("Unsupported currency type " + ToString(reward.Currency));
    }
    Services().signals->Fire(SendCurrencySignal{type, nullptr, [this, reward, reason, transactionId, eventId, eventInstanceId] {
                                                    GrantAndRecord(reward, reason, transactionId, eventId, eventInstanceId);
                                                }});
}

PF_PLUGIN(RewardGranter, CurrencyRewardGranter);

}  // namespace Pebblefen::Rewards
