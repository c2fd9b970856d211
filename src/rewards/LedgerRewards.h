#pragma once
// The game's rewards in the ledgers' saved form and back. A type or currency name that no longer
// parses reads back as Xp or None; what the saved form does not keep (description, icon scale,
// preview, avatar ids, display-only) comes back at a new reward's defaults.
#include <vector>

#include "data/RewardData.h"
#include "framework/data/LedgerReward.h"

namespace Pebblefen::Rewards {

struct LedgerRewards {
    static Framework::Data::LedgerReward ToLedger(const Data::RewardData& reward);
    static Data::RewardData FromLedger(const Framework::Data::LedgerReward& saved);
    static std::vector<Framework::Data::LedgerReward> ToLedger(const std::vector<Data::RewardData>& rewards);
    static std::vector<Data::RewardData> FromLedger(const std::vector<Framework::Data::LedgerReward>& saved);
    // A list without items gives an empty list.
    static std::vector<Data::RewardData> FromLedger(const Framework::Data::LedgerRewardList& saved);
};

}  // namespace Pebblefen::Rewards
