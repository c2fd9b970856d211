// The leaderboard rows the group event windows show: ranks in the sorted order (equal scores in
// delivery order), rank badges past the list, the player's own row, and the race's styling of
// ranks 1 to 3 with its fallbacks and prizes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "community/CommunityEventRecord.h"
#include "community/LeaderboardRows.h"
#include "data/records/SocialUser.h"
#include "platform/di/Subscription.h"
#include "rewards/ISocialUserProvider.h"

namespace {

using Pebblefen::Community::CommunityEventRecord;
using Pebblefen::Community::LeaderboardRows;
using Pebblefen::Community::RankBarStyle;
using Pebblefen::Data::RgbaColor;

// The name is derived from the id, so a row's name also shows which record it came from.
CommunityEventRecord Record(const char* uid, int score, int avatar = 0) {
    CommunityEventRecord r;
    r.UserId = uid;
    r.Username = std::string("name-") + uid;
    r.Score = score;
    r.AvatarId = avatar;
    return r;
}

// Builds the sprite names from the id, so "avatar-2" in a row proves that the record's own avatar
// id was looked up.
class Avatars final : public Pebblefen::Rewards::ISocialUserProvider {
public:
    Pebblefen::Data::SocialUser User() const override { return {}; }
    std::string Avatar(int id) const override { return "avatar-" + std::to_string(id); }
    std::string AvatarBackground(int id) const override { return "background-" + std::to_string(id); }
    Di::Subscription OnUserUpdated(std::function<void(const Pebblefen::Data::SocialUser&)>) override { return {}; }
};

TEST(LeaderboardRows, SortingKeepsDeliveryOrderForEqualScores) {
    // "c" and "b" share the score 5 and are delivered against the alphabet. An unstable sort, or
    // one that breaks ties by id, could swap them.
    std::vector<CommunityEventRecord> records{Record("c", 5), Record("a", 9), Record("b", 5), Record("d", 12)};
    LeaderboardRows::Sort(records);
    std::vector<std::string> ids;
    for (const auto& r : records) ids.push_back(*r.UserId);
    EXPECT_EQ(ids, (std::vector<std::string>{"d", "a", "c", "b"}));
}

TEST(LeaderboardRows, ItemsCarryRankBadgesAvatarsAndTheOwnRow) {
    const std::vector<CommunityEventRecord> sorted{Record("a", 30, 2), Record("me", 20), Record("b", 10),
                                                   Record("c", 5)};
    const Avatars avatars;
    // Two badges for four rows: ranks 3 and 4 reuse the last badge, "silver".
    const auto rows = LeaderboardRows::Items(sorted, "me", {"gold", "silver"}, &avatars);
    ASSERT_EQ(rows.size(), 4u);
    const std::vector<std::string> badges{"gold", "silver", "silver", "silver"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Rank, static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i].RankSprite, badges[i]) << i;
        EXPECT_EQ(rows[i].IsPlayer, i == 1) << i;
    }
    EXPECT_EQ(rows[0].AvatarIcon, "avatar-2");
    EXPECT_EQ(rows[0].Name, "name-a");
    // With no badges there is no last one to reuse, so the sprite stays empty. The avatar source
    // may be null as well.
    EXPECT_TRUE(LeaderboardRows::Items(sorted, "", {}, nullptr)[1].RankSprite.empty());
    EXPECT_FALSE(LeaderboardRows::Items(sorted, "", {}, nullptr)[1].IsPlayer) << "no user: no own row";
}

// The backend's simulated players come out as such in both row shapes, so the windows offer no
// profile for them; a record without the mark, or with a mistyped one, is a real player's.
TEST(LeaderboardRows, SimulatedPlayersAreMarkedInBothRowShapes) {
    struct Case {
        const char* name;
        std::optional<Backend::DocumentValue> mark;
        bool simulated;
    };
    const Case cases[] = {{"marked", Backend::DocumentValue(true), true},
                          {"marked false", Backend::DocumentValue(false), false},
                          {"unmarked", std::nullopt, false},
                          {"mistyped", Backend::DocumentValue("yes"), false}};
    for (const Case& c : cases) {
        Backend::Fields fields{{"UserId", "bot-g-1"}, {"Username", "Sorrel"}, {"Score", 40}};
        // Left out entirely for the unmarked case, since an absent field and a false one are
        // different inputs that must give the same result.
        if (c.mark) fields.emplace("Simulated", *c.mark);
        const auto record = CommunityEventRecord::FromDocument(fields);
        EXPECT_EQ(record.Simulated, c.simulated) << c.name;
        // Item rows and bar rows are built by separate methods, so each has to carry the mark over
        // from the record.
        EXPECT_EQ(LeaderboardRows::Items({record}, "me", {}, nullptr).at(0).IsSimulated, c.simulated) << c.name;
        EXPECT_EQ(LeaderboardRows::Bars({record}, "me", {}).at(0).IsSimulated, c.simulated) << c.name;
    }
}

// A record's layered avatar reads into the saved form the portraits draw; none without one.
TEST(LeaderboardRows, AvatarsReadForThePortraits) {
    EXPECT_FALSE(LeaderboardRows::AvatarOf(std::nullopt));
    // The part selections are a document nested within the avatar document. The test checks only
    // that a value comes out, not which parts it holds.
    const auto avatar =
        LeaderboardRows::AvatarOf(Backend::Fields{{"AvatarPartSelections", Backend::Fields{{"Hat", "hat_2"}}}});
    ASSERT_TRUE(avatar);
}

// `scoreRed` is enough to tell the colours apart, because the style below gives each one a
// different red. `prizes` is the number of rewards on the bar.
struct BarCase {
    int rank;
    bool own;
    const char* sprite;
    float scoreRed;
    int prizes;
};

TEST(LeaderboardRows, TheRaceStylesItsTopThreeAndFallsBackBelow) {
    RankBarStyle style;
    style.OwnRankSprites = {"own-1", "own-2", "own-3"};
    style.OtherRankSprites = {"other-1", "other-2"};  // too short for rank 3
    style.OwnFallbackSprite = "own-rest";
    style.OtherFallbackSprite = "other-rest";
    style.ScoreColors = {RgbaColor{0.1f, 0, 0, 1}, RgbaColor{0.2f, 0, 0, 1}, RgbaColor{0.3f, 0, 0, 1}};
    style.FallbackScoreColor = RgbaColor{0.9f, 0, 0, 1};
    // Two prizes for rank 1 and one for rank 2. Rank 3 has no entry, so its bar shows none.
    style.RankPrizes = {{{}, {}}, {{}}};
    // Each part falls back by itself: another player's rank 3 has no sprite of its own and takes
    // "other-rest", yet keeps the third score colour, 0.3. From rank 4 on, sprite and colour both
    // fall back.
    const BarCase cases[] = {{1, false, "other-1", 0.1f, 2},    {2, true, "own-2", 0.2f, 1},
                             {3, false, "other-rest", 0.3f, 0}, {3, true, "own-3", 0.3f, 0},
                             {4, true, "own-rest", 0.9f, 0},    {4, false, "other-rest", 0.9f, 0}};
    for (const auto& c : cases) {
        // Ownership is decided by comparing the record's user id with "me". The score of 1 plays
        // no part in the styling.
        const auto bar = LeaderboardRows::Bar(Record(c.own ? "me" : "x", 1), c.rank, "me", style);
        EXPECT_EQ(bar.RankBackground, c.sprite) << c.rank << c.own;
        EXPECT_FLOAT_EQ(bar.ScoreBackgroundColor.r, c.scoreRed) << c.rank << c.own;
        EXPECT_EQ(static_cast<int>(bar.RankRewards.size()), c.prizes) << c.rank;
    }
}

}  // namespace
