#pragma once
// The game's rewards in the ledgers' saved form and back. A type or currency name that no longer
// parses reads back as Xp or None; what the saved form does not keep (description, icon scale,
// preview, avatar ids, display-only) comes back at a new reward's defaults.
#include <vector>

#include "data/RewardData.h"
#include "framework/data/LedgerReward.h"

namespace Pebblefen::Rewards {

struct LedgerRewards {
    static Tesk::Core::Save::LedgerReward ToLedger(const RewardData& reward);
    static RewardData FromLedger(const Tesk::Core::Save::LedgerReward& saved);
    static std::vector<Tesk::Core::Save::LedgerReward> ToLedger(const std::vector<RewardData>& rewards);
    static std::vector<RewardData> FromLedger(const std::vector<Tesk::Core::Save::LedgerReward>& saved);
    // A list without items gives an empty list.
    static std::vector<RewardData> FromLedger(const Tesk::Core::Save::LedgerRewardList& saved);
};

}  // namespace Pebblefen::Rewards
