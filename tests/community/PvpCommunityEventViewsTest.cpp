// The race's windows: the race window's progress figures and countdown, the track window's tier
// rows and its Claim/Play button, and the end window's claim of the final place's prizes (once,
// and not at all when the recovery took the rank first).
#include <gtest/gtest.h>

#include "PvpWorld.h"
#include "community/VavozurizArivCommunityEventEndView.h"
#include "community/VavozurizArivCommunityEventView.h"
#include "community/VavozurizArivCommunityRewardTrackView.h"
#include "rewards/RewardClaimKeys.h"

namespace CommunityTest {
namespace {

using RaceView = Community::VavozurizArivCommunityEventView;
using TrackView = Community::VavozurizArivCommunityRewardTrackView;
using EndView = Community::VavozurizArivCommunityEventEndView;

struct ProgressCase {
    const char* name;
    int next, current, target;
    float fill;
    const char* text;
    const char* level;
};

class RaceProgress : public testing::TestWithParam<ProgressCase> {};

TEST_P(RaceProgress, ShowsTheCurrentTier) {
    const auto& c = GetParam();
    // Filled by hand, so the current and target values need not agree with the track. "Halfway"
    // pairs 5 of 10 with a second tier that is 15 wide, which shows that fill and text come from
    // these two values alone.
    RaceView::ViewData d;
    d.PersonalRewardTrack = {Tier(10, 1), Tier(25, 2), Tier(60, 3)};
    d.NextPersonalRewardIndex = c.next;
    d.PersonalCurrentValue = c.current;
    d.PersonalTargetValue = c.target;
    EXPECT_FLOAT_EQ(RaceView::ProgressFill(d), c.fill);
    EXPECT_EQ(RaceView::ProgressText(d), c.text);
    EXPECT_EQ(RaceView::LevelText(d), c.level);
}

// 30 of 15 would be a fill of 2, so it is capped at 1 while the text keeps the real numbers. A
// target of 0 counts as full instead of being divided by. The level is the next index plus 1,
// until next equals the three tiers and the text becomes "Done!" with no level.
INSTANTIATE_TEST_SUITE_P(Figures, RaceProgress,
                         testing::Values(ProgressCase{"Start", 0, 0, 10, 0.0f, "0/10", "1"},
                                         ProgressCase{"Halfway", 1, 5, 10, 0.5f, "5/10", "2"},
                                         ProgressCase{"ReachedIsFull", 1, 30, 15, 1.0f, "30/15", "2"},
                                         ProgressCase{"NoWidthIsFull", 2, 0, 0, 1.0f, "0/0", "3"},
                                         ProgressCase{"Complete", 3, 0, 0, 1.0f, "Done!", ""}),
                         [](const testing::TestParamInfo<ProgressCase>& i) { return std::string(i.param.name); });

TEST(RaceViews, TheCountdownStopsAtTheEnd) {
    // The end comes first and the current time second. One second past the end gives zero, not a
    // negative time; with hours left, the text shows hours and minutes only.
    EXPECT_EQ(RaceView::Countdown(kStart, kStart + 1s, nullptr), "0M 0S");
    EXPECT_EQ(RaceView::Countdown(kStart + 2h + 5min, kStart, nullptr), "2H 5M");
}

struct RowsCase {
    const char* name;
    int score, next;
    std::vector<const char*> states;  // last tier first: c(laimed), r(eady), n(ext), l(ocked)
    bool canClaim;
};

class TrackRows : public testing::TestWithParam<RowsCase> {};

TEST_P(TrackRows, MarkEachTier) {
    const auto& c = GetParam();
    const std::vector<Data::CommunityRewardItem> track = {Tier(10, 1), Tier(25, 2), Tier(60, 3)};
    const auto rows = TrackView::Rows(track, c.score, c.next);
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        // Rows are listed from the last tier to the first: row 0 is level 3 and row 2 is level 1.
        EXPECT_EQ(rows[i].Level, 3 - static_cast<int>(i));
        // The order of these checks matters, as the flags may overlap: a claimed row counts as
        // claimed even if it is also completed. "n" is what remains when no flag is set.
        const std::string state = rows[i].IsClaimed ? "c" : rows[i].IsCompleted ? "r" : rows[i].IsLocked ? "l" : "n";
        EXPECT_EQ(state, c.states[i]);
    }
    EXPECT_EQ(TrackView::CanClaim(track, c.score, c.next), c.canClaim);
}

// Exactly 10 points make the first tier ready. At 20 points with one claimed, the second tier is
// next but short of 25. At 90 points with one claimed, the last tier stays locked although its
// target of 60 is passed. With all claimed, CanClaim is false at any score.
INSTANTIATE_TEST_SUITE_P(Tiers, TrackRows,
                         testing::Values(RowsCase{"NothingYet", 3, 0, {"l", "l", "n"}, false},
                                         RowsCase{"ExactlyAtTheTarget", 10, 0, {"l", "l", "r"}, true},
                                         RowsCase{"OneClaimedNextShort", 20, 1, {"l", "n", "c"}, false},
                                         // Only the next tier is offered, however far the score went.
                                         RowsCase{"FarAheadOneClaimed", 90, 1, {"l", "r", "c"}, true},
                                         RowsCase{"AllClaimed", 90, 3, {"c", "c", "c"}, false}),
                         [](const testing::TestParamInfo<RowsCase>& i) { return std::string(i.param.name); });

// The bar and its text after claims, from the total score: inside the next tier, "Done!" past the
// last.
TEST(TrackRows, ProgressAfterAClaimCountsFromThePreviousTier) {
    struct Case {
        int score, next;
        float fill;
        const char* text;
    };
    // Two tiers share the target 25, which makes the third one 0 points wide.
    const std::vector<Data::CommunityRewardItem> track = {Tier(10, 1), Tier(25, 2), Tier(25, 3), Tier(60, 4)};
    // At 18 points with one claimed, 18 - 10 = 8 of 25 - 10 = 15. At 40 the same tier reads 30/15
    // and its fill stops at 1. At 30 with two claimed, 5 of 0 must give a full bar and not a
    // division by zero. An index of 7, beyond the four tiers, is treated as complete.
    for (const Case& c : {Case{4, 0, 0.4f, "4/10"}, Case{10, 1, 0.0f, "0/15"}, Case{40, 1, 1.0f, "30/15"},
                          Case{18, 1, 8.0f / 15, "8/15"}, Case{30, 2, 1.0f, "5/0"}, Case{60, 4, 1.0f, "Done!"},
                          Case{5, 7, 1.0f, "Done!"}}) {
        const auto progress = TrackView::ProgressOf(track, c.score, c.next);
        // Compared with a tolerance because 8/15 has no exact binary form.
        EXPECT_NEAR(progress.Fill, c.fill, 1e-5) << c.score << " in tier " << c.next;
        EXPECT_EQ(progress.Text, c.text) << c.score << " in tier " << c.next;
    }
}

// The player's row against the list's viewport (screen rectangles, y down): the top copy while the
// row's top edge is above the viewport's, the bottom copy while its bottom edge is below.
TEST(RaceStickyRows, FollowTheScroll) {
    struct Case {
        const char* name;
        float rowTop;
        bool top, bottom;
    };
    const Engine::Rect viewport{0, 100, 400, 300};  // 100 .. 400
    // Rows are 50 high, and touching an edge still counts as seen. A row at 350 ends at 400,
    // exactly on the lower edge, and needs no copy; at 360 it ends at 410 and gets the bottom one.
    // At the top, 100 needs none and 80 does.
    for (const Case& c : {Case{"fully seen", 150, false, false}, Case{"touching the top", 100, false, false},
                          Case{"touching the bottom", 350, false, false}, Case{"partly above", 80, true, false},
                          Case{"scrolled far above", -400, true, false}, Case{"partly below", 360, false, true},
                          Case{"scrolled far below", 900, false, true}}) {
        const auto sticky = RaceView::StickyRows({0, c.rowTop, 400, 50}, viewport);
        EXPECT_EQ(sticky, (RaceView::Sticky{c.top, c.bottom})) << c.name;
    }
}

// A simulated racer's row, and one without an id, take no tap.
TEST(RaceStickyRows, OnlyRealRacersRowsAreTappable) {
    Community::PlayerRankBar row;
    row.UserId = "u-bea";
    EXPECT_TRUE(RaceView::IsTappable(row));
    row.IsSimulated = true;
    EXPECT_FALSE(RaceView::IsTappable(row));
    // Resetting the whole row also clears the simulated flag, so this refusal comes from the empty
    // id alone.
    row = {};
    EXPECT_FALSE(RaceView::IsTappable(row));
}

// ---- The end window's claim --------------------------------------------------------------------------

struct EndClaim {
    // The callbacks capture this, so an EndClaim must stay where it was built; a copy's callbacks
    // would still reach into the first object.
    EndClaim() {
        data.RankRewards = {RewardsTest::RewardsWorld::Coins(200)};
        data.InstanceId = kRace;
        data.EventId = "PvpCommunityEvent";
        data.TransactionId = std::string(kRace) + "_rank";
        data.TryClaimRankRewards = [this] {
            // Counted before the attempt, so refused claims are included and a test can tell a
            // refusal from a claim that was never tried.
            ++tries;
            return ranked.TryClaim(kRace);
        };
        data.IsRankClaimed = [this] { return ranked.IsRankClaimed(kRace); };
        world.LandAtOnce();
    }
    // Counts the reward rows booked under this race's rank claim key, so rows with other keys
    // don't affect the result.
    int Rows() {
        int n = 0;
        for (const auto& row : world.Rows()) n += row.HasClaimKey(std::string(kRace) + ":rank");
        return n;
    }
    double Coins() { return world.record->record.Currencies[Data::CurrencyType::Coins]; }

    RewardsTest::RewardsWorld world;
    RankedDouble ranked;
    EndView::ViewData data;
    int tries = 0;
};

TEST(RaceEndWindow, CollectsThePlacesPrizeOnce) {
    EndClaim c;
    // The starting balance is the world's own, so the tests compare the change and not a fixed
    // total.
    const double before = c.Coins();
    EXPECT_TRUE(EndView::ClaimRank(c.data, c.world.Ledger(), nullptr));
    EXPECT_EQ(c.Rows(), 1);
    EXPECT_EQ(c.Coins(), before + 200);
    EXPECT_EQ(c.ranked.claimed.count(kRace), 1u);
    // A second collect (the window shown again after a restart) grants nothing more.
    EXPECT_FALSE(EndView::ClaimRank(c.data, c.world.Ledger(), nullptr));
    // Both checks are needed: a second grant could show up as another row or only as a higher
    // balance.
    EXPECT_EQ(c.Rows(), 1);
    EXPECT_EQ(c.Coins(), before + 200);
}

TEST(RaceEndWindow, ARankTheRecoveryTookIsNotGrantedAgainButReleased) {
    EndClaim c;
    // Stands for a recovery that took the rank while the end window still held its foreground
    // mark.
    c.ranked.claimed.insert(kRace);
    c.ranked.foreground.insert(kRace);
    EXPECT_FALSE(EndView::ClaimRank(c.data, c.world.Ledger(), nullptr));
    EXPECT_EQ(c.Rows(), 0);
    // One attempt was made, so the refusal is TryClaim's answer; ClaimRank then has to book
    // nothing.
    EXPECT_EQ(c.tries, 1);
    // The mark must go even though the claim failed, or the race would stay held in the foreground
    // with no claim left to make.
    EXPECT_EQ(c.ranked.foreground.count(kRace), 0u);
}

TEST(RaceEndWindow, APlaceWithoutPrizesClaimsNothing) {
    EndClaim c;
    c.data.RankRewards.clear();
    EXPECT_FALSE(EndView::ClaimRank(c.data, c.world.Ledger(), nullptr));
    EXPECT_EQ(c.Rows(), 0);
    // With no prizes ClaimRank returns before it calls TryClaim, so the rank isn't marked as
    // claimed for nothing.
    EXPECT_EQ(c.tries, 0);
}

}  // namespace
}  // namespace CommunityTest
