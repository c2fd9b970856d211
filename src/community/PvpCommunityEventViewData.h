#pragma once
// What the race's three windows show, built by the race event for each showing: the race window
// (leaderboard, own row, the personal track's progress), the personal track window (its tiers and
// the claim of the next one) and the end window (final standings and the prize of the own place).
// The windows own no game state: claims go back to the event through the functions carried here.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "community/LeaderboardRows.h"
#include "data/CommunityEventData.h"
#include "data/RewardData.h"
#include "platform/base/Clock.h"

namespace Pebblefen::Community {

struct PvpRaceViewData {
    Engine::UtcTime EndDate{};
    std::vector<PlayerRankBar> LeaderboardEntries;
    std::optional<PlayerRankBar> PlayerEntry;
    int PersonalCurrentValue = 0;
    int PersonalTargetValue = 0;
    int NextPersonalRewardIndex = 0;
    std::string PersonalRewardSprite;
    std::optional<Data::RewardData> PersonalReward;
    std::vector<Data::CommunityRewardItem> PersonalRewardTrack;
    std::string EventId, EventInstanceId;
};

struct PvpRewardTrackViewData {
    Engine::UtcTime EndDate{};
    int PersonalCurrentValue = 0;
    int PersonalTargetValue = 0;
    int NextPersonalRewardIndex = 0;
    std::vector<Data::CommunityRewardItem> PersonalRewardTrack;
    std::string InstanceId;
    std::string EventId;
    std::function<bool(int)> TryClaimReward;
    std::function<bool(int)> IsRewardClaimable;
};

struct PvpRaceEndViewData {
    std::vector<PlayerRankBar> LeaderboardEntries;
    std::optional<PlayerRankBar> PlayerEntry;
    std::vector<Data::RewardData> RankRewards;
    std::string TransactionId;
    std::string InstanceId;
    std::string EventId;
    std::function<bool()> TryClaimRankRewards;
    std::function<bool()> IsRankClaimed;
    std::function<void()> OnClosed;
};

}  // namespace Pebblefen::Community
