#include "rewards/LedgerRewards.h"

namespace Pebblefen::Rewards {

using Tesk::Core::Save::LedgerReward;

LedgerReward LedgerRewards::ToLedger(const RewardData& r) {
    return {ToString(r.Type), r.Value, ToString(r.Currency), r.Level, r.Quantity, r.Seed, r.Name};
}

RewardData LedgerRewards::FromLedger(const LedgerReward& saved) {
    RewardData r;
    if (!TryParse(saved.Type, r.Type)) r.Type = RewardType::Xp;
    if (!TryParse(saved.Currency, r.Currency)) r.Currency = CurrencyType::None;
    r.Value = saved.Value;
    r.Level = saved.Level;
    r.Quantity = saved.Quantity;
    r.Seed = saved.Seed;
    r.Name = saved.Name;
    return r;
}

std::vector<LedgerReward> LedgerRewards::ToLedger(const std::vector<RewardData>& rewards) {
    std::vector<LedgerReward> out;
    out.reserve(rewards.size());
    for (const auto& r : rewards) out.push_back(ToLedger(r));
    return out;
}

std::vector<RewardData> LedgerRewards::FromLedger(const std::vector<LedgerReward>& saved) {
    std::vector<RewardData> out;
    out.reserve(saved.size());
    for (const auto& r : saved) out.push_back(FromLedger(r));
    return out;
}

std::vector<RewardData> LedgerRewards::FromLedger(const Tesk::Core::Save::LedgerRewardList& saved) {
    return saved.Items ? FromLedger(*saved.Items) : std::vector<RewardData>{};
}

}  // namespace Pebblefen::Rewards
