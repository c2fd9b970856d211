// The co-operative window's figures: the personal bar kept within 0..1 (a tier of no width is
// full), the group bar's equal shares per tier, and the tier buttons' captions.
#include <gtest/gtest.h>

#include "community/CommunityEventView.h"

namespace CommunityTest {
namespace {

using View = Pebblefen::Community::CommunityEventView;
using Data = Pebblefen::Community::CommunityEventViewData;

TEST(CommunityEventViewFigures, PersonalFill) {
    struct Case {
        int score, target, collected, total;
        float fill;
    };
    for (const Case& c : {Case{5, 10, 0, 3, 0.5f}, Case{0, 10, 1, 3, 0.0f}, Case{12, 10, 1, 3, 1.0f},
                          Case{-3, 10, 1, 3, 0.0f}, Case{4, 0, 1, 3, 1.0f}, Case{7, 0, 3, 3, 1.0f}}) {
        Data d;
        d.PersonalScore = c.score;
        d.PersonalTarget = c.target;
        d.PersonalRewardsCollected = c.collected;
        d.PersonalRewardsTotal = c.total;
        EXPECT_FLOAT_EQ(View::PersonalFill(d), c.fill) << c.score << "/" << c.target;
    }
}

TEST(CommunityEventViewFigures, CommunityFillGivesEachTierAnEqualShare) {
    const std::vector<Data::CommunityReward> tiers{{100, false}, {300, false}, {600, false}};
    struct Case {
        long long earned;
        float fill;
    };
    for (const Case& c :
         {Case{0, 0.0f}, Case{50, 1.0f / 6}, Case{100, 1.0f / 3}, Case{200, 0.5f}, Case{600, 1.0f}, Case{5000, 1.0f}})
        EXPECT_NEAR(View::CommunityFill(tiers, c.earned), c.fill, 1e-5) << c.earned;
    EXPECT_FLOAT_EQ(View::CommunityFill({}, 50), 0.0f);
    // A tier of no width counts as full.
    EXPECT_NEAR(View::CommunityFill({{100, false}, {100, false}}, 100), 1.0f, 1e-5);
    EXPECT_NEAR(View::CommunityFill({{0, false}, {100, false}}, 50), 0.75f, 1e-5);
}

TEST(CommunityEventViewFigures, TierCaptions) {
    struct Case {
        int target;
        long long earned;
        const char* caption;
    };
    for (const Case& c : {Case{100, 100, "Claim!"}, Case{100, 99, "100"}, Case{999, 0, "999"}, Case{1000, 0, "1K"},
                          Case{1500, 0, "1.5K"}, Case{12340, 0, "12.3K"}})
        EXPECT_EQ(View::TierCaption(c.target, c.earned), c.caption) << c.target;
}

// Eight rows show: the top while the player's row is among the first six, else the rows the
// scroll position (count - 1 - index) / count brings into view, the player's among them.
TEST(CommunityEventViewFigures, TheShownRowsKeepThePlayerInView) {
    struct Case {
        int count, player;  // player -1: no own row
        std::size_t first;
    };
    for (const Case& c : {Case{0, -1, 0}, Case{20, -1, 0}, Case{20, 0, 0}, Case{20, 5, 0}, Case{20, 6, 4},
                          Case{20, 19, 12}, Case{8, 7, 0}, Case{9, 8, 1}, Case{30, 15, 12}}) {
        std::vector<Data::LeaderboardRow> rows(static_cast<std::size_t>(c.count));
        if (c.player >= 0) rows[static_cast<std::size_t>(c.player)].IsPlayer = true;
        const std::size_t first = View::FirstShownRow(rows);
        EXPECT_EQ(first, c.first) << c.player << " of " << c.count;
        if (c.player >= 0) {
            EXPECT_LE(first, static_cast<std::size_t>(c.player));
            EXPECT_GT(first + View::RowSlots, static_cast<std::size_t>(c.player));
        }
    }
}

}  // namespace
}  // namespace CommunityTest
