// The co-operative event: group tiers claimed once and only when the group has reached them, the
// group total, the personal figures of the button and the window.
#include <gtest/gtest.h>

#include "CommunityWorld.h"
#include "rewards/RewardClaimKeys.h"
#include "support/LogCapture.h"

namespace CommunityTest {
namespace {

using Claim = Community::CommunityEvent::ClaimCommunityRewardSignal;

// Started, in group g1 with 12 points, the others at `others`.
void Joined(CommunityWorld& w, std::vector<int> others) {
    // The order matters: the event must be active before its score can rise, and the other rows
    // are written before the upload, so the listener finds them when it opens.
    w.Start();
    for (std::size_t i = 0; i < others.size(); ++i) w.OtherRow("bot" + std::to_string(i), others[i]);
    w.event->IncrementEventScore(12);
    // Lets the upload finish and the listener open; until then the leaderboard has no rows to add
    // up.
    w.Run(1.0);
}

struct ClaimCase {
    const char* name;
    std::vector<int> others;  // the group total is their sum + 12
    int index;
    bool pays;
};

class GroupTierClaim : public testing::TestWithParam<ClaimCase> {};

// A tier pays when the group's total reaches it. A refused claim leaves no trace: no index in the
// entry, no claim in the ledger, no coins and no callback.
TEST_P(GroupTierClaim, PaysOnlyAReachedTier) {
    const auto& c = GetParam();
    CommunityWorld w;
    // The checks follow the claim with no Run between them, so the reward has to land during the
    // call.
    w.rewards.LandAtOnce();
    Joined(w, c.others);
    const double coins = w.rewards.record->record.Currencies[Data::CurrencyType::Coins];
    int completed = 0;
    TestSupport::LogCapture log;
    w.event->ClaimCommunityReward(Claim{"CommunityEvent__1", {}, c.index, [&] { ++completed; }});
    const bool claimed = !w.Entry().CommunityRewardsClaimed.empty();
    EXPECT_EQ(claimed, c.pays);
    EXPECT_EQ(completed, c.pays ? 1 : 0);
    EXPECT_EQ(w.rewards.record->record.Currencies[Data::CurrencyType::Coins] > coins, c.pays);
    EXPECT_EQ(
        w.rewards.Ledger().HasClaim(*Pebblefen::Rewards::RewardClaimKeys::CommunityTier("CommunityEvent__1", c.index)),
        c.pays);
}

// The player adds 12 points: 18 + 12 = 30 reaches the first tier and 29 doesn't; 50 + 38 + 12 =
// 100 reaches the second and 99 doesn't. The last two cases have 912 points, so only the index can
// refuse them: valid ones run from 0 to 2.
INSTANTIATE_TEST_SUITE_P(
    Tiers, GroupTierClaim,
    testing::Values(ClaimCase{"FirstReached", {18}, 0, true}, ClaimCase{"FirstNotYet", {17}, 0, false},
                    ClaimCase{"SecondReached", {50, 38}, 1, true}, ClaimCase{"SecondNotYet", {50, 37}, 1, false},
                    ClaimCase{"NoSuchTier", {900}, 3, false}, ClaimCase{"NegativeIndex", {900}, -1, false}),
    [](const testing::TestParamInfo<ClaimCase>& i) { return std::string(i.param.name); });

// A repeated claim still calls back, so whoever waits for the tap to finish isn't left hanging,
// but it pays nothing and doesn't record the index again. A claim for an unreached tier gets no
// callback.
TEST(CommunityEvent, ASecondTapOnATierOnlyLogsAndCompletes) {
    CommunityWorld w;
    w.rewards.LandAtOnce();
    Joined(w, {100});
    int completed = 0;
    w.event->ClaimCommunityReward(Claim{"CommunityEvent__1", {}, 0, [&] { ++completed; }});
    const double coins = w.rewards.record->record.Currencies[Data::CurrencyType::Coins];
    TestSupport::LogCapture log;
    w.event->ClaimCommunityReward(Claim{"CommunityEvent__1", {}, 0, [&] { ++completed; }});
    EXPECT_EQ(completed, 2);
    EXPECT_DOUBLE_EQ(w.rewards.record->record.Currencies[Data::CurrencyType::Coins], coins);
    EXPECT_EQ(w.Entry().CommunityRewardsClaimed, std::vector<int>{0});
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "was already claimed"));
}

// The group has points enough, but the claim names an instance that was not activated and so has
// no entry to record it in.
TEST(CommunityEvent, AClaimForAnInstanceWithoutAnEntryIsRefused) {
    CommunityWorld w;
    Joined(w, {100});
    int completed = 0;
    TestSupport::LogCapture log;
    w.event->ClaimCommunityReward(Claim{"CommunityEvent__9", {}, 0, [&] { ++completed; }});
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "but state could not be found"));
}

TEST(CommunityEvent, GroupTotalAndEarnedTiersCountEveryRow) {
    CommunityWorld w;
    Joined(w, {50, 38, 200});
    // 50 + 38 + 200 and the player's own 12 make 300, which is enough for the third tier as well.
    EXPECT_EQ(w.event->GroupTotal(), 300);
    EXPECT_EQ(w.event->EarnedCommunityTiers(), 3);
}

struct FigureCase {
    const char* name;
    int score;
    int next;
    int current;
    int target;
};

class PersonalFigures : public testing::TestWithParam<FigureCase> {};

// Both figures are counted from the tier before. At 35 points, heading for the tier at 50, the
// last one passed is 20, so Current is 35 - 20 = 15 and Target is 50 - 20 = 30. With the track
// done, Current counts on from 50 (80 - 50 = 30) and Target is 0, which a caller must not divide
// by.
TEST_P(PersonalFigures, AreMeasuredInsideTheCurrentTier) {
    const auto& c = GetParam();
    CommunityWorld w;
    w.Start();
    w.Entry().Score = c.score;
    w.Entry().NextPersonalRewardIndex = c.next;
    const auto f = w.event->PersonalFigures();
    EXPECT_EQ(f.Current, c.current);
    EXPECT_EQ(f.Target, c.target);
}

// Tiers at 10, 20 and 50.
INSTANTIATE_TEST_SUITE_P(Track, PersonalFigures,
                         testing::Values(FigureCase{"Start", 4, 0, 4, 10}, FigureCase{"Second", 14, 1, 4, 10},
                                         FigureCase{"Third", 35, 2, 15, 30}, FigureCase{"Done", 80, 3, 30, 0}),
                         [](const testing::TestParamInfo<FigureCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace CommunityTest
