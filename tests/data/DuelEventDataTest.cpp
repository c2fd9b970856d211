// The duel's definition: goals by round, prizes by the latest tier begun, the built-in defaults,
// and the shipped asset holding the same duel.
#include <gtest/gtest.h>

#include "data/DuelEventData.h"
#include "data/TileType.h"

namespace {

using namespace Pebblefen;
using Data::DuelEventData;

// Rounds count from 1, and a round outside the list takes the nearest end: -3 and 0 get round 1's
// goal of 65, and 99 gets round 15's goal of 450.
TEST(DuelEventData, GoalsByRound) {
    const DuelEventData d = DuelEventData::CreateDefault();
    EXPECT_EQ(d.RoundCount(), 15);
    struct Case {
        int round, goal;
    };
    for (const Case& c : {Case{-3, 65}, Case{0, 65}, Case{1, 65}, Case{2, 105}, Case{15, 450}, Case{99, 450}})
        EXPECT_EQ(d.GoalForRound(c.round), c.goal) << c.round;
    // A duel with no rounds has no end to fall back on, so every round asked here gives the fixed
    // goal of 65.
    const DuelEventData empty;
    EXPECT_EQ(empty.RoundCount(), 0);
    for (int round : {0, 1, 7}) EXPECT_EQ(empty.GoalForRound(round), 65);
}

TEST(DuelEventData, PrizesComeFromTheLatestTierBegun) {
    const DuelEventData d = DuelEventData::CreateDefault();
    struct Case {
        int round;
        bool won;
        std::vector<Data::RewardData> prize;
    };
    // Winning and losing have separate prizes within a tier. Round 0 comes before the first tier
    // and pays nothing even when won, while round 20 lies past the 15 defined rounds and still
    // gets the latest tier's prize.
    const Case cases[] = {
        {0, true, {}},
        {1, true, {DuelEventData::Energy(10), DuelEventData::Crate(0)}},
        {4, false, {DuelEventData::Energy(5)}},
        {9, false, {DuelEventData::Energy(10), DuelEventData::Crate(0)}},
        {14, true, {DuelEventData::Energy(30), DuelEventData::Crate(2)}},
        {20, true, {DuelEventData::Energy(50), DuelEventData::Crate(3), DuelEventData::Ball(3)}},
    };
    for (const auto& c : cases) EXPECT_EQ(d.PrizeFor(c.round, c.won), c.prize) << c.round << (c.won ? " won" : " lost");

    DuelEventData twice;
    // Both tiers begin at round 3, so for round 5 the start round alone cannot decide between
    // them.
    twice.PrizeTiers = {DuelEventData::Tier(3, {DuelEventData::Energy(1)}, {}),
                        DuelEventData::Tier(3, {DuelEventData::Energy(2)}, {})};
    EXPECT_EQ(twice.PrizeFor(5, true), std::vector<Data::RewardData>{DuelEventData::Energy(1)})
        << "the first in list order among tiers of one round";
}

TEST(DuelEventData, TheMakersBuildTheirRewards) {
    const auto energy = DuelEventData::Energy(25);
    EXPECT_EQ(energy.Type, Data::RewardType::Currency);
    EXPECT_EQ(energy.Currency, Data::CurrencyType::Energy);
    // Value is text whose meaning depends on Type: an amount for a currency, an item name for a
    // tile or card pack.
    EXPECT_EQ(energy.Value, "25");
    const auto crate = DuelEventData::Crate(2);
    EXPECT_EQ(crate.Type, Data::RewardType::Tile);
    EXPECT_EQ(crate.Value, "MagicCrate");
    EXPECT_EQ(crate.Level, 2);
    const auto ball = DuelEventData::Ball(1);
    EXPECT_EQ(ball.Type, Data::RewardType::CardPack);
    EXPECT_EQ(ball.Value, "PackCrystalBall");
    const auto d = DuelEventData::CreateDefault();
    EXPECT_EQ(d.CachedName, "DuelEventDefault");
    EXPECT_EQ(d.EventButton, DuelEventData::DefaultEventButtonGuid);
    // Asserted because index 3 is read next.
    ASSERT_EQ(d.PersonalRewards.size(), 4u);
    EXPECT_EQ(d.PersonalRewards[3].Tokens, 15);
    EXPECT_EQ(d.PersonalRewards[3].Rewards.size(), 3u);
}

}  // namespace
