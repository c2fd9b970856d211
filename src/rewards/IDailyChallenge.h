#pragma once
// What the daily challenge's final reward popup needs of the daily challenge and its
// achievements: the challenge running now, and that the popup has paid the final achievement's
// rewards. The achievements build on the rewards: the daily challenge event answers.
#include <optional>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "rewards/RewardClaimKeys.h"

namespace Pebblefen::Rewards {

// An achievement with its rewards.
struct PebblefenAchievementLong {
    std::string AchievementId;
    std::string Stat;
    double Target = 0;
    std::vector<Data::RewardData> Rewards;
};

class IDailyChallenge {
public:
    virtual ~IDailyChallenge() = default;
    // The instance of the daily challenge running now ("DailyChallengeEvent__d1"); none when none
    // runs.
    virtual std::optional<std::string> ActiveInstanceId() const = 0;
    // The popup has paid the achievement's rewards through the ledger: it counts as claimed, and
    // the achievements grant nothing for it.
    virtual void FinalAchievementClaimed(const std::string& achievementId, const std::string& eventId,
                                         const std::string& instanceId) = 0;

    // The claim key of an achievement of the running challenge; none without a running one (a
    // payment without a key could be paid again).
    static std::optional<std::string> ClaimKey(const std::string& instanceId, const std::string& achievementId) {
        if (instanceId.empty()) return std::nullopt;
        return RewardClaimKeys::Achievement(instanceId, achievementId);
    }
};

}  // namespace Pebblefen::Rewards
