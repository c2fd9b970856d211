// The older milestone window's rules: rows, progress, scroll row, starting tab, cells and quests.
#include "achievements/MilestoneEventView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/AchievementData.h"

namespace Pebblefen::Achievements {
namespace {

using Data::AchievementStatus;
using S = AchievementStatus;
using Entry = MilestoneEventView::TrackEntry;

// A track of milestones with targets 100, 200, ...; `current` the points reached.
std::vector<Entry> Track(const std::vector<S>& statuses, std::int64_t current, const std::string& prefix = "free") {
    std::vector<Entry> track;
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        Entry e;
        // Ids count from 1 and carry the prefix, so row 0 pairs "free1" with "vip1".
        e.Id = prefix + std::to_string(i + 1);
        e.Status = statuses[i];
        // Each milestone gets the same running total, not its own share. The view has to subtract
        // the previous target to show progress within a step.
        e.Current = current;
        e.Target = 100 * static_cast<std::int64_t>(i + 1);
        Data::RewardData coins;
        coins.Type = Data::RewardType::Gold;
        coins.Value = "25";
        e.Rewards = {coins};
        track.push_back(e);
    }
    return track;
}

// The progress fields count only when showProgress is set; otherwise their zeros and empty text
// are fillers. frameAlpha needs one value for each free milestone, because the test indexes it by
// row.
struct RowCase {
    const char* name;
    std::vector<S> free, premium;
    std::int64_t current;
    bool vip, expired;
    bool showProgress;
    float progress;
    const char* progressText;
    int progressLevel;
    const char* description;
    int scrollRow;
    std::vector<float> frameAlpha;
};

class MilestoneRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(MilestoneRows, ShowsTheTrackAsThePlayerStandsOnIt) {
    const auto& c = GetParam();
    std::string error;
    // A refusal gives no layout and puts its reason in error, which the assertion below prints.
    const auto layout = MilestoneEventView::Rebuild(Track(c.free, c.current), Track(c.premium, c.current, "vip"), c.vip,
                                                    c.expired, error);
    ASSERT_TRUE(layout) << error;
    // Must stop here on a mismatch, since the loop reads a row for each free milestone.
    ASSERT_EQ(layout->Rows.size(), c.free.size());
    for (std::size_t i = 0; i < c.free.size(); ++i) {
        const auto& row = layout->Rows[i];
        EXPECT_EQ(row.Level, std::to_string(i + 1));
        EXPECT_EQ(row.IsLast, i + 1 == c.free.size());
        // The frame's alpha is 0 for a milestone that is running, reached or claimed and 0.25 for
        // a locked one. The statuses K, K, U, L, L give 0, 0, 0, 0.25, 0.25.
        EXPECT_FLOAT_EQ(row.FrameColour.w, c.frameAlpha[i]) << "row " << i;
        EXPECT_EQ(row.FreeAchievement.Id, "free" + std::to_string(i + 1));
        EXPECT_EQ(row.PremiumAchievement.Id, "vip" + std::to_string(i + 1));
        // Completed means reached and still waiting for its claim, so a claimed cell does not
        // count as completed.
        EXPECT_EQ(row.FreeAchievement.IsCompleted, c.free[i] == S::Completed);
        EXPECT_EQ(row.PremiumAchievement.IsClaimed, c.premium[i] == S::Claimed);
    }
    EXPECT_EQ(layout->ShowProgress, c.showProgress);
    if (c.showProgress) {
        // Progress is measured within the running step. At 250 points the third step goes from 200
        // to 300, so it shows (250 - 200) / (300 - 200) = 0.5, the text "50 / 100" and level 3.
        EXPECT_FLOAT_EQ(layout->Progress, c.progress);
        EXPECT_EQ(layout->ProgressText, c.progressText);
        EXPECT_EQ(layout->ProgressLevel, c.progressLevel);
    }
    EXPECT_EQ(layout->Description, c.description);
    // The timer depends on expiry alone: it shows even when all milestones are reached or the
    // track is empty.
    EXPECT_EQ(layout->ShowTimer, !c.expired);
    // The first row with something to claim wins, where a premium cell counts only with VIP.
    // Without one it is the last reached row, and 0 when none is reached.
    EXPECT_EQ(layout->ScrollRow, c.scrollRow);
}

// C is reached but not yet claimed and K is already claimed. The difference decides where the
// window scrolls.
constexpr S L = S::Locked, U = S::Unlocked, C = S::Completed, K = S::Claimed;

// Statuses and points agree in each case: targets up to the points are completed or claimed, the
// next milestone is unlocked and later ones are locked. At 320 points, for example, three are
// reached and the fourth runs. A new case should keep to this, or it describes a state the targets
// do not allow.
INSTANTIATE_TEST_SUITE_P(
    Cases, MilestoneRows,
    ::testing::Values(
        // Two claimed, the third running at 250 of 200..300: level 3, half way; nothing to claim,
        // so the scroll goes to the last reached row.
        RowCase{"ThirdRunning",
                {K, K, U, L, L},
                {K, K, U, L, L},
                250,
                true,
                false,
                true,
                0.5f,
                "50 / 100",
                3,
                "",
                1,
                {0, 0, 0, 0.25f, 0.25f}},
        // The first running from nothing.
        RowCase{"FirstRunning",
                {U, L, L},
                {U, L, L},
                40,
                false,
                false,
                true,
                0.4f,
                "40 / 100",
                1,
                "",
                0,
                {0, 0.25f, 0.25f}},
        // Free of 2 claimed, its premium reached with VIP: the scroll goes to row 1.
        RowCase{
            "PremiumReadyWithVip", {K, K, U}, {K, C, U}, 210, true, false, true, 0.1f, "10 / 100", 3, "", 1, {0, 0, 0}},
        // The same without VIP: the premium cell is not claimable, the last reached row is 1.
        RowCase{"PremiumReadyWithoutVip",
                {K, K, U, L},
                {C, C, U, L},
                210,
                false,
                false,
                true,
                0.1f,
                "10 / 100",
                3,
                "",
                1,
                {0, 0, 0, 0.25f}},
        // The first reached free cell wins over later ones.
        RowCase{"FirstClaimable",
                {K, C, C, U},
                {K, C, C, U},
                320,
                false,
                false,
                true,
                0.2f,
                "20 / 100",
                4,
                "",
                1,
                {0, 0, 0, 0}},
        // All reached: no progress, the congratulations.
        RowCase{"AllReached",
                {K, K, C},
                {K, K, K},
                300,
                false,
                false,
                false,
                0,
                "",
                0,
                MilestoneEventView::AllCompleteText,
                2,
                {0, 0, 0}},
        // Past the end: no progress, no timer, the last chance.
        RowCase{"Expired",
                {K, U, L},
                {C, U, L},
                150,
                true,
                true,
                false,
                0,
                "",
                0,
                MilestoneEventView::ExpiredText,
                0,
                {0, 0, 0.25f}},
        // No track at all: nothing to show, nothing to scroll.
        RowCase{"Empty", {}, {}, 0, false, false, false, 0, "", 0, "", 0, {}}),
    [](const ::testing::TestParamInfo<RowCase>& tp) { return std::string(tp.param.name); });

TEST(MilestoneEventView, RefusesTracksOfDifferentLengths) {
    std::string error;
    const auto layout = MilestoneEventView::Rebuild(Track({U, L, L}, 0), Track({U, L}, 0, "vip"), false, false, error);
    // Tracks that do not pair up give no layout at all, rather than one cut to the shorter track.
    EXPECT_FALSE(layout);
    EXPECT_EQ(error, "Length of free track (3) not equal to length of premium track (2)");
}

TEST(MilestoneEventView, ScrollPositionKeepsTheTopRowsAtTheTopAndTheLastAtTheBottom) {
    struct Case {
        int row, count;
        float position;
    };
    // Position 1 is the top and 0 the bottom. Of 10 rows, rows 0 to 2 stay at the top and the last
    // two at the bottom. In between, each row moves a seventh further from 0.95: row 3 gives 0.95
    // - 1/7, about 0.807, and row 7 gives 0.95 - 5/7, about 0.236. Row 0 of 2 is both a top row
    // and one of the last two, and the top wins.
    for (const Case c : {Case{0, 10, 1}, Case{2, 10, 1}, Case{3, 10, 0.95f - 1.0f / 7}, Case{7, 10, 0.95f - 5.0f / 7},
                         Case{8, 10, 0}, Case{9, 10, 0}, Case{0, 2, 1}, Case{3, 4, 0}})
        EXPECT_FLOAT_EQ(MilestoneEventView::ScrollPosition(c.row, c.count), c.position) << c.row << " of " << c.count;
}

TEST(MilestoneEventView, CellShowsItsFirstRewardByKind) {
    struct Case {
        Data::RewardType type;
        const char* value;
        int quantity;
        float scale;
        const char* amount;
    };
    // Tiles and decorations are drawn at 1.25, gold and currency at 1. A tile shows its quantity
    // only above 1, so 1 gives no text and 3 gives "x3". A decoration shows none even at 2, and
    // gold and currency show Value instead of Quantity.
    for (const Case c :
         {Case{Data::RewardType::Tile, "Potion", 1, 1.25f, ""}, Case{Data::RewardType::Tile, "Potion", 3, 1.25f, "x3"},
          Case{Data::RewardType::Decoration, "Bench", 2, 1.25f, ""}, Case{Data::RewardType::Gold, "150", 1, 1, "150"},
          Case{Data::RewardType::Currency, "5", 1, 1, "5"}}) {
        Entry e;
        e.Id = "m";
        e.Status = S::Completed;
        Data::RewardData reward;
        reward.Type = c.type;
        reward.Value = c.value;
        reward.Quantity = c.quantity;
        e.Rewards = {reward};
        // The level is passed as a number and comes back as the text of the cell.
        const auto cell = MilestoneEventView::Cell(e, 4);
        EXPECT_EQ(cell.Level, "4");
        EXPECT_TRUE(cell.IsCompleted);
        EXPECT_FALSE(cell.IsClaimed);
        EXPECT_FLOAT_EQ(cell.RewardSpriteScale.x, c.scale) << c.value;
        EXPECT_EQ(cell.RewardAmount, c.amount) << c.value;
    }
}

// A minimal achievement with one gold reward. Reward hands out a pointer to the quest's own list,
// so that pointer is good only while the quest lives.
class Quest final : public Data::AchievementDataBase {
public:
    Quest(std::string id, Data::AchievementRefresh refresh, Data::AchievementCategory category, std::string reward) {
        AchievementId = std::move(id);
        Name = AchievementId + " title";
        Refresh = refresh;
        Category = category;
        // The same for each quest, so any other sprite in a result must come from the fallback
        // given to Quests.
        BadgeIcon = "Badge";
        Data::RewardData r;
        r.Type = Data::RewardType::Gold;
        // Kept as text, which lets a test pass a value that is no number.
        r.Value = std::move(reward);
        rewards_ = {r};
    }
    const std::vector<Data::RewardData>* Reward() const override { return &rewards_; }

private:
    std::vector<Data::RewardData> rewards_;
};

TEST(MilestoneEventView, QuestsShowOneLinkOfEachChainByProgress) {
    using R = Data::AchievementRefresh;
    using Cat = Data::AchievementCategory;
    // Named objects rather than temporaries, because the entries below keep their addresses.
    const Quest half("half", R::Daily, Cat::Engagement, "40"), done("done", R::Daily, Cat::Engagement, "tile"),
        claimed("claimed", R::Daily, Cat::Engagement, "10"), event("event", R::Daily, Cat::Event, "5"),
        weekly("weekly", R::Weekly, Cat::Engagement, "5"), waiting("waiting", R::Daily, Cat::Engagement, "5"),
        afterClaim("afterClaim", R::Daily, Cat::Engagement, "5"),
        doneChild("doneChild", R::Daily, Cat::Engagement, "5"), blocked("blocked", R::Daily, Cat::Engagement, "5");
    // Each entry holds the quest, its status, the current and target counts, and the status of its
    // parent in the chain, which is empty for a quest without a parent.
    const std::vector<MilestoneEventView::QuestEntry> entries = {
        {&half, S::Unlocked, 5, 10, std::nullopt},
        {&done, S::Completed, 12, 10, std::nullopt},
        {&claimed, S::Claimed, 3, 3, std::nullopt},
        {&event, S::Completed, 1, 1, std::nullopt},
        {&weekly, S::Unlocked, 1, 4, std::nullopt},
        {&waiting, S::Unlocked, 0, 10, S::Unlocked},       // its parent still runs
        {&afterClaim, S::Unlocked, 2, 10, S::Claimed},     // its parent was claimed: it runs now
        {&doneChild, S::Completed, 10, 10, S::Completed},  // its parent waits for its claim first
        {&blocked, S::Blocked, 0, 1, std::nullopt},
    };
    // Five entries drop out: "event" for its category, "weekly" for its refresh, "blocked" for its
    // status, and "waiting" and "doneChild" because their parents are not yet claimed. So a chain
    // shows one link at a time, and a finished child stays hidden until its parent's reward is
    // taken.
    const auto daily = MilestoneEventView::Quests(entries, R::Daily, "Trophy");
    std::vector<std::string> ids;
    for (const auto& q : daily) ids.push_back(q.Id);
    // Sorted by progress, highest first: "done" and "claimed" have reached their targets, "half"
    // is at 5 of 10 and "afterClaim" at 2 of 10. The checks by index below rely on this order.
    EXPECT_EQ(ids, (std::vector<std::string>{"done", "claimed", "half", "afterClaim"}));
    EXPECT_EQ(daily[0].Current, 10);  // at most the target
    EXPECT_TRUE(daily[0].IsCollectible);
    EXPECT_EQ(daily[0].RewardAmount, 0);  // a reward whose value is not a number
    // A completed quest shows its own badge, while "half", still running, shows the sprite passed
    // in as the third argument.
    EXPECT_EQ(daily[0].BadgeSprite, "Badge");
    EXPECT_TRUE(daily[1].IsComplete);
    EXPECT_EQ(daily[2].BadgeSprite, "Trophy");
    EXPECT_EQ(daily[2].RewardAmount, 40);
    // The same entries with the other refresh: only "weekly" is left, so the two lists do not mix.
    const auto weeklyRows = MilestoneEventView::Quests(entries, R::Weekly, "Trophy");
    ASSERT_EQ(weeklyRows.size(), 1u);
    EXPECT_EQ(weeklyRows[0].Id, "weekly");
}

TEST(MilestoneEventView, StartingTab) {
    using Tab = MilestoneEventView::Tab;
    std::string error;
    // Read without a check, since both tracks have two entries and Rebuild refuses only unequal
    // lengths in these tests. The first free cell is reached and unclaimed.
    const auto freeReady =
        *MilestoneEventView::Rebuild(Track({C, U}, 120), Track({U, L}, 120, "vip"), false, false, error);
    // The free cell is claimed and only the premium one waits. The layout is built without VIP,
    // yet it serves both premium cases, because StartingTab takes VIP as an argument of its own.
    const auto premiumReady =
        *MilestoneEventView::Rebuild(Track({K, U}, 120), Track({C, L}, 120, "vip"), false, false, error);
    const auto nothingReady =
        *MilestoneEventView::Rebuild(Track({U, L}, 20), Track({U, L}, 20, "vip"), false, false, error);
    AchievementListItem collectible, running;
    collectible.IsCollectible = true;
    // The collectible quest comes second, so a look at the first item alone would miss it.
    const std::vector<AchievementListItem> none, ready = {running, collectible}, quiet = {running};
    struct Case {
        const char* name;
        bool firstOpen, expired;
        const MilestoneEventView::Layout* layout;
        bool vip;
        const std::vector<AchievementListItem>*daily, *weekly;
        Tab tab;
    };
    // The rules apply in order. A first opening or an expired event shows the event tab, even with
    // quests ready. Next, a collectible quest in either list opens the quests, ahead of a ready
    // cell. Then a claimable cell opens the event tab, a premium one only with VIP. With nothing
    // to collect the quests are shown.
    for (const Case c : {Case{"FirstOpen", true, false, &nothingReady, false, &ready, &none, Tab::Event},
                         Case{"Expired", false, true, &nothingReady, false, &ready, &ready, Tab::Event},
                         Case{"FreeCellReady", false, false, &freeReady, false, &quiet, &none, Tab::Event},
                         Case{"CellAndQuestReady", false, false, &freeReady, false, &none, &ready, Tab::Quests},
                         Case{"PremiumWithVip", false, false, &premiumReady, true, &quiet, &quiet, Tab::Event},
                         Case{"PremiumWithoutVip", false, false, &premiumReady, false, &quiet, &quiet, Tab::Quests},
                         Case{"NothingReady", false, false, &nothingReady, true, &none, &none, Tab::Quests}})
        EXPECT_EQ(MilestoneEventView::StartingTab(c.firstOpen, c.expired, *c.layout, c.vip, *c.daily, *c.weekly), c.tab)
            << c.name;
}

}  // namespace
}  // namespace Pebblefen::Achievements
