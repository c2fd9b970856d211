#pragma once
// What the co-operative event's window shows, built afresh for each showing: the personal track,
// the group's three tiers and the leaderboard's rows.
#include <optional>
#include <string>
#include <vector>

#include "data/CommunityEventData.h"
#include "data/RewardData.h"
#include "data/records/AvatarState.h"

namespace Pebblefen::Community {

struct CommunityEventViewData {
    struct CommunityReward {
        int Target = 0;
        bool IsClaimed = false;
    };
    struct LeaderboardRow {
        std::string Name;
        int Score = 0;
        int Rank = 0;
        std::string PlayerId;
        bool IsPlayer = false;
        // The player's layered avatar as the group's record holds it; none shows the preset the
        // player id picks.
        std::optional<Data::AvatarState> Avatar;
        // One of the backend's simulated players: no profile card to open.
        bool IsSimulated = false;
    };

    std::string EventId;
    std::string Banner;
    std::string CurrencySprite;
    std::string CurrencySpriteName;
    int PersonalScore = 0;
    int PersonalTarget = 0;
    int PersonalRewardsCollected = 0;
    int PersonalRewardsTotal = 0;
    std::optional<Data::RewardData> PersonalReward;
    std::string PersonalRewardAmount;
    // Shown in the next reward's place when there is none (the track done); empty: the place is
    // hidden.
    std::string PersonalRewardImage;
    std::vector<CommunityReward> CommunityRewards;
    std::vector<LeaderboardRow> LeaderboardItems;
    int GroupRegistrationScore = 0;
    std::vector<Data::CommunityRewardItem> SharedRewardTrack;
    bool IsEventEnded = false;
};

}  // namespace Pebblefen::Community
