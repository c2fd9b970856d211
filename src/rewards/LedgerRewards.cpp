/*
 * Copies rewards field by field into the ledger's saved form and back, with type and currency
 * stored as names; the list forms convert entry by entry, so order and length are kept.
 */
#include "rewards/LedgerRewards.h"

namespace Pebblefen::Rewards {

using Framework::Data::LedgerReward;

LedgerReward LedgerRewards::ToLedger(const Data::RewardData& r) {
    // Filled by position: the values must stay in the order in which LedgerReward declares its
    // fields.
    return {Data::ToString(r.Type), r.Value, Data::ToString(r.Currency), r.Level, r.Quantity, r.Seed, r.Name};
}

Data::RewardData LedgerRewards::FromLedger(const LedgerReward& saved) {
    Data::RewardData r;
    // An unreadable name does not drop the entry, so the rewards after it in a list keep their
    // indices.
    if (!Data::TryParse(saved.Type, r.Type)) r.Type = Data::RewardType::Xp;
    if (!Data::TryParse(saved.Currency, r.Currency)) r.Currency = Data::CurrencyType::None;
    r.Value = saved.Value;
    r.Level = saved.Level;
    r.Quantity = saved.Quantity;
    r.Seed = saved.Seed;
    r.Name = saved.Name;
    return r;
}

std::vector<LedgerReward> LedgerRewards::ToLedger(const std::vector<Data::RewardData>& rewards) {
    std::vector<LedgerReward> out;
    out.reserve(rewards.size());
    for (const auto& r : rewards) out.push_back(ToLedger(r));
    return out;
}

std::vector<Data::RewardData> LedgerRewards::FromLedger(const std::vector<LedgerReward>& saved) {
    std::vector<Data::RewardData> out;
    out.reserve(saved.size());
    for (const auto& r : saved) out.push_back(FromLedger(r));
    return out;
}

std::vector<Data::RewardData> LedgerRewards::FromLedger(const Framework::Data::LedgerRewardList& saved) {
    return saved.Items ? FromLedger(*saved.Items) : std::vector<Data::RewardData>{};
}

}  // namespace Pebblefen::Rewards
