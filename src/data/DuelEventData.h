#pragma once
// The duel event's definition: the goal of each round, the prizes by round for the winner and the
// loser, the personal chests that tokens open, and the strip button. A new asset has three empty
// lists and no button; `CreateDefault` holds the built-in duel.
#include <string>
#include <vector>

#include "data/LinkedDefinitions.h"
#include "data/RewardData.h"

namespace Pebblefen::Data {

// Prizes from a round on: the winner's and the loser's.
struct DuelPrizeTier {
    int FromRound = 1;
    std::vector<RewardData> FirstPrize;
    std::vector<RewardData> SecondPrize;
    bool operator==(const DuelPrizeTier&) const = default;
};

// A personal chest: the tokens it needs and what it holds. Chests are claimed in list order.
struct DuelPersonalReward {
    int Tokens = 0;
    std::vector<RewardData> Rewards;
    bool operator==(const DuelPersonalReward&) const = default;
};

struct DuelEventData : DefinitionAsset {
    static constexpr const char* EventPrefix = "DuelEventDefault";
    static constexpr const char* DefaultEventButtonGuid = "669753fc6edfa4fa7973a4d07ea40356";
    static const std::vector<int> DefaultRoundGoals;  // 15 rounds, 65 to 450

    std::vector<int> RoundGoals;  // index 0 is round 1; their count is the number of rounds
    std::vector<DuelPrizeTier> PrizeTiers;
    std::vector<DuelPersonalReward> PersonalRewards;
    std::string EventButton;  // the strip button's template

    int RoundCount() const { return static_cast<int>(RoundGoals.size()); }
    // The goal of a round: the first for a round below 1, the last past the end; 65 while the
    // asset lists no goals.
    int GoalForRound(int round) const;
    // The winner's or the loser's prize of the latest tier that has begun by `round` (the first
    // in list order among tiers of one round); empty before any tier.
    std::vector<RewardData> PrizeFor(int round, bool won) const;

    static RewardData Energy(int amount);
    static RewardData Crate(int level);
    static RewardData Ball(int level);
    static DuelPrizeTier Tier(int fromRound, std::vector<RewardData> first, std::vector<RewardData> second);
    static DuelPersonalReward Chest(int tokens, std::vector<RewardData> rewards);
    static std::vector<DuelPrizeTier> DefaultPrizeTiers();
    static std::vector<DuelPersonalReward> DefaultPersonalRewards();
    // The built-in duel, named "DuelEventDefault".
    static DuelEventData CreateDefault();
};

}  // namespace Pebblefen::Data
