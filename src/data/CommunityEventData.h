#pragma once
// Group leaderboard events: co-operative, competitive and end-of-content.
#include <string>
#include <vector>

#include "data/DataTypes.h"
#include "data/RewardData.h"

namespace Pebblefen::Data {

// One tier of a reward track.
struct CommunityRewardItem {
    int TargetValue = 0;                  // score that reaches the tier
    RewardData Reward;                    // shown for the tier
    std::vector<RewardData> MultiReward;  // granted when the tier is claimed
};

struct AbstractCommunityEventData {
    std::string CachedName;   // the asset's name: the event's configuration id
    std::string EventButton;  // address of the HUD button template
    std::string Banner;
    std::string CurrencySprite;
    std::string CurrencySpriteName;  // the event currency's name as written into its texts
    std::vector<std::string> LeaderboardSprites;
    int GroupRegistrationScore = 0;   // unlocks the event and enters the player into a group
    int CurrencyIncrementAmount = 0;  // carried
    RgbaColor GlowColor{1, 0, 1, 0.25f};
    float CurrencySpawnChance = 0;  // carried
    std::vector<CommunityRewardItem> PersonalRewardTrack;
};

struct CommunityEventData : AbstractCommunityEventData {
    std::vector<CommunityRewardItem> SharedRewardTrack;  // tiers on the group's total score
};

struct PvpCommunityEventData : AbstractCommunityEventData {
    std::vector<std::string> PlayerLeaderboardSprites;
    std::vector<std::vector<RewardData>> RankPrizes;  // entry n: prizes of final rank n + 1
    std::vector<RgbaColor> LeaderboardBackgroundColors;
    std::vector<RgbaColor> LeaderboardRankColors;
};

struct EndgameEventData {
    std::string CachedName;
    std::string Banner;
    std::string CurrencySprite;
    std::string CurrencySpriteName;
    std::vector<std::string> LeaderboardSprites;
    int GroupRegistrationScore = 0;
    int CurrencyIncrementAmount = 0;  // carried
    std::vector<CommunityRewardItem> LeaderboardRewards;
    std::string TabIcon;
};

}  // namespace Pebblefen::Data
