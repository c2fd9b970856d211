// The collection book's rules, as both variants of the list and set views compute them: set
// tiles and totals, the fortune shop's badge, prestige, the time left, a set's pieces, arrows and
// completion, the older views' piece margins, and the fortune shop's entries.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "collections/CollectionsFortuneShopView.h"
#include "collections/CollectionsListView.h"
#include "collections/CollectionsSetView.h"
#include "data/CollectionData.h"
#include "data/records/CollectionState.h"
#include "framework/core/INumberFormatter.h"

namespace {

using Pebblefen::Collections::CollectionsFortuneShopView;
using Pebblefen::Collections::CollectionsListView;
using Pebblefen::Collections::CollectionsSetView;
using Pebblefen::Data::CollectionData;
using Pebblefen::Data::CollectionSetData;
using Pebblefen::Data::CollectionShardData;
using Pebblefen::Data::CollectionState;
using Pebblefen::Data::RewardData;
using Pebblefen::Data::RgbaColor;

RewardData Gems(const std::string& amount) {
    RewardData r;
    r.Type = Pebblefen::Data::RewardType::Currency;
    r.Currency = Pebblefen::Data::CurrencyType::Gems;
    r.Value = amount;
    return r;
}

// Shard j gets mask (j + 3) % 9 and 1 + j % 3 stars: shard 0 has M3 and one star, shard 6 wraps to
// M0. The shift keeps a shard's index apart from its mask's index, so a view that returned the one
// for the other would fail the PieceIndex check.
std::shared_ptr<CollectionSetData> Set(const std::string& name, int shards, std::string dialog = "",
                                       std::string artist = "") {
    auto set = std::make_shared<CollectionSetData>();
    set->CachedName = name;
    set->Title = name + " title";
    set->SetIcon = name + "Icon";
    set->CompletedSprite = name + "Art";
    set->DialogId = std::move(dialog);
    set->Artist = std::move(artist);
    for (int j = 0; j < shards; ++j) set->Shards.push_back({"M" + std::to_string((j + 3) % 9), 1 + j % 3});
    set->SetCompletionRewards = {Gems("10")};
    return set;
}

// Three sets of nine ("Sun", "Sunrise", "Harbour": one name is the start of another), two tints.
CollectionData Collection() {
    CollectionData c;
    c.CachedName = "Memories01";
    c.Title = "Memories of the Bay";
    c.CollectionSets = {Set("Sun", 9, "SunDone", "Mira"), Set("Sunrise", 9), Set("Harbour", 9, "HarbourDone")};
    c.SetBackgrounds = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    c.CompletionRewards = {Gems("50"), Gems("5")};
    for (int k = 0; k < 9; ++k) c.MaskSprites.push_back("M" + std::to_string(k));
    c.CompleteBg = "Complete";
    c.IncompleteBg = "Incomplete";
    c.FortuneShopRewards = {{100, Gems("1")}, {200, Gems("2")}};
    return c;
}

// ---- The list -------------------------------------------------------------------------------------

TEST(CollectionsList, TilesCountCollectedShardsOnceAndNewOnesAsTheBadge) {
    const auto c = Collection();
    CollectionState s;
    // Sun_4, held three times, counts once, a count of 0 is not collected, and Other_1 belongs to
    // no set here and stays out of the total, which is thus 2 + 1 + 0 = 3.
    s.CollectedShards = {{"Sun_0", 1}, {"Sun_4", 3}, {"Sunrise_1", 1}, {"Harbour_2", 0}, {"Other_1", 2}};
    // Harbour_7 is unseen but not collected, and still raises Harbour's badge to 1. Sunrise_1 must
    // not count for Sun, although it begins with that name.
    s.UnseenShards = {"Sun_4", "Sunrise_1", "Harbour_7"};
    const auto m = CollectionsListView::Compute(c, s, false, 0);
    ASSERT_EQ(m.Items.size(), 3u);
    struct Row {
        const char* id;
        int collected, badge;
        Pebblefen::Data::RgbaColor tint;
    };
    const Row rows[] = {{"Sun", 2, 1, {1, 0, 0, 1}}, {"Sunrise", 1, 1, {0, 1, 0, 1}}, {"Harbour", 0, 1, {1, 1, 1, 1}}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& item = m.Items[i];
        SCOPED_TRACE(rows[i].id);
        EXPECT_EQ(item.Id, rows[i].id);
        EXPECT_EQ(item.NumCollected, rows[i].collected);
        EXPECT_EQ(item.CollectionSize, 9);
        EXPECT_FLOAT_EQ(item.Progress, rows[i].collected / 9.0f);
        EXPECT_EQ(item.BadgeValue, rows[i].badge);
        EXPECT_EQ(item.IsBadgeVisible, rows[i].badge > 0);
        EXPECT_FALSE(item.IsCompleted);
        EXPECT_EQ(item.BgColor, (Engine::Color{rows[i].tint.r, rows[i].tint.g, rows[i].tint.b, rows[i].tint.a}));
    }
    EXPECT_EQ(m.TotalCollected, 3);
    EXPECT_EQ(m.TotalCollectionSize, 27);
    EXPECT_FLOAT_EQ(m.TotalProgress, 3 / 27.0f);
    EXPECT_EQ(m.Title, "Memories of the Bay");
}

TEST(CollectionsList, AFullSetIsCompleteAndAnEmptyCollectionHasNoProgress) {
    auto c = Collection();
    CollectionState s;
    for (int j = 0; j < 9; ++j) s.CollectedShards["Harbour_" + std::to_string(j)] = 1;
    EXPECT_TRUE(CollectionsListView::Compute(c, s, false, 0).Items[2].IsCompleted);
    // A set without shards would make the progress 0 / 0, which as a float is NaN and equals
    // nothing, so the checks below pass only if a size of zero is handled apart. Zero of zero
    // still counts as complete.
    c.CollectionSets = {Set("Empty", 0)};
    const auto m = CollectionsListView::Compute(c, s, false, 0);
    EXPECT_EQ(m.Items[0].Progress, 0);
    EXPECT_TRUE(m.Items[0].IsCompleted);
    EXPECT_EQ(m.TotalProgress, 0);
}

// Three inputs, then three expected results. The active look follows the level alone and the
// reward marks follow the collected record alone. The panel needs both the setting and the
// collected rewards, as the first three rows show by switching off one of the two at a time.
struct PrestigeCase {
    bool setting;
    bool rewardsCollected;
    bool prestigeLevel;
    bool available, active, rewardsMarked;
};

class CollectionsListPrestige : public ::testing::TestWithParam<PrestigeCase> {};

TEST_P(CollectionsListPrestige, ThePanelNeedsTheSettingAndEveryRewardAndALevelGivesTheLook) {
    const auto p = GetParam();
    const auto c = Collection();
    CollectionState s;
    // The record names the collection, not single rewards, so one entry marks both of its rewards
    // as collected.
    if (p.rewardsCollected) s.CollectedCollectionRewards = std::set<std::string>{"Memories01"};
    if (p.prestigeLevel) s.PrestigeLevels["Memories01"] = 1;
    const auto m = CollectionsListView::Compute(c, s, p.setting, 0);
    EXPECT_EQ(m.IsPrestigeAvailable, p.available);
    EXPECT_EQ(m.IsPrestigeActive, p.active);
    // An empty list would let the loop below pass without checking anything, so the size is
    // asserted first.
    ASSERT_EQ(m.Rewards.size(), 2u);
    for (const auto& reward : m.Rewards) EXPECT_EQ(reward.IsCollected, p.rewardsMarked);
}

INSTANTIATE_TEST_SUITE_P(Cases, CollectionsListPrestige,
                         ::testing::Values(PrestigeCase{true, true, false, true, false, true},
                                           PrestigeCase{false, true, false, false, false, true},
                                           PrestigeCase{true, false, false, false, false, false},
                                           PrestigeCase{true, false, true, false, true, false},
                                           PrestigeCase{false, true, true, false, true, true}));

// The shop is announced when some entry costs more than the mark and no more than the duplicates
// are worth. With 120 and mark 0 the 100 entry qualifies; with mark 100 it no longer lies above
// the mark, and 200 is out of reach. At 100 with mark 99 the cost equals the worth, which is
// enough.
struct BadgeCase {
    int duplicates;
    int mark;
    bool shown;
};

class FortuneShopBadge : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(FortuneShopBadge, AnAffordableEntryAboveTheLastMarkIsAnnounced) {
    const auto p = GetParam();
    CollectionState s;
    s.LastFortuneShopThresholdCrossed = p.mark;
    EXPECT_EQ(CollectionsListView::FortuneShopBadgeShown(Collection(), s, p.duplicates), p.shown)
        << p.duplicates << " worth, mark " << p.mark;
}

// Entries cost 100 and 200.
INSTANTIATE_TEST_SUITE_P(Cases, FortuneShopBadge,
                         ::testing::Values(BadgeCase{120, 100, false}, BadgeCase{120, 0, true}, BadgeCase{99, 0, false},
                                           BadgeCase{200, 100, true}, BadgeCase{250, 200, false},
                                           BadgeCase{100, 99, true}));

struct Formatter final : Pebblefen::Framework::Core::INumberFormatter {
    std::string FormatDuration(Pebblefen::Framework::Core::TimeSpan d) const override {
        return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(d).count()) + "s";
    }
    std::string FormatDurationWithSeconds(Pebblefen::Framework::Core::TimeSpan d) const override {
        return FormatDuration(d);
    }
    std::string ToKmb(double, int, bool) const override { return {}; }
    std::string DecimalFormat(double) const override { return {}; }
};

TEST(CollectionsList, TheTimeLeftIsNothingWithoutASeasonAndZeroOnceOver) {
    using namespace std::chrono;
    Formatter f;
    const Engine::UtcTime now = sys_days{2026y / 12 / 29} + 12h;
    const auto end = time_point_cast<milliseconds>(now + 90s);
    // The smallest time stands for no season: the caller gets no text at all, which differs from
    // the zero text of a season that is over.
    EXPECT_EQ(CollectionsListView::TimeLeftText(Pebblefen::Framework::Data::SaveTime::min(), now, f), std::nullopt);
    EXPECT_EQ(CollectionsListView::TimeLeftText(end, now, f), "90s");
    // One second past the end. The fixed text can't come from the formatter above, which would
    // write "-1s", so the view settles this case itself.
    EXPECT_EQ(CollectionsListView::TimeLeftText(end, now + 91s, f), "0M 0S");
}

// ---- A set ----------------------------------------------------------------------------------------

TEST(CollectionsSet, PiecesShowCollectedPartsDuplicatesAndNewShards) {
    const auto c = Collection();
    const auto& sun = *c.CollectionSets[0];
    CollectionState s;
    // Sunrise_4 shares both the first letters and the shard index with Sun_4, so a lookup by
    // prefix alone would mix up the two sets.
    s.CollectedShards = {{"Sun_0", 1}, {"Sun_4", 3}, {"Sunrise_4", 1}, {"Sunrise_5", 1}};
    s.UnseenShards = {"Sun_4", "Sunrise_5"};
    const auto m = CollectionsSetView::Compute(c, sun, s, -1);
    EXPECT_EQ(m.TotalCollected, 2);  // Sunrise's shards are not Sun's
    EXPECT_EQ(m.TotalSetSize, 9);
    EXPECT_FALSE(m.IsCompleted);
    ASSERT_EQ(m.SetItems.size(), 9u);
    const auto& first = m.SetItems[0];
    EXPECT_TRUE(first.ShowImage);
    EXPECT_FALSE(first.IsBadgeVisible);
    EXPECT_EQ(first.Background, "Complete");
    EXPECT_EQ(first.PieceIndex, 3);  // its mask "M3" is the fourth of MaskSprites
    const auto& thrice = m.SetItems[4];
    EXPECT_TRUE(thrice.IsBadgeVisible);
    // Three copies are one piece and two duplicates, so the badge shows 3 - 1 = 2; a single copy,
    // as in the first piece, shows no badge.
    EXPECT_EQ(thrice.BadgeValue, 2);
    EXPECT_TRUE(thrice.IsNew);
    EXPECT_EQ(thrice.FullImage, "SunArt");
    // Shard 1 is in neither the counts nor the unseen list. Its stars come from the definition all
    // the same: 1 + 1 % 3 = 2.
    const auto& missing = m.SetItems[1];
    EXPECT_FALSE(missing.ShowImage);
    EXPECT_FALSE(missing.IsNew);
    EXPECT_EQ(missing.Background, "Incomplete");
    EXPECT_EQ(missing.Rarity, 2);
    EXPECT_EQ(CollectionsSetView::UnseenOf(s, "Sun"), std::vector<std::string>{"Sun_4"});
    EXPECT_EQ(CollectionsSetView::UnseenOf(s, "Sunrise"), std::vector<std::string>{"Sunrise_5"});
}

// The arrows don't wrap: the first set has no previous one and the last no next. The fourth row
// takes the middle set, which has both neighbours, and highlights shard 3, which hides both
// arrows.
struct ArrowCase {
    int set;
    int highlight;
    bool previous, next;
};

class CollectionsSetArrows : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(CollectionsSetArrows, LeadToTheNeighboursUnlessAShardIsHighlighted) {
    const auto p = GetParam();
    const auto c = Collection();
    const auto m = CollectionsSetView::Compute(c, *c.CollectionSets[static_cast<std::size_t>(p.set)], {}, p.highlight);
    EXPECT_EQ(m.SetIndex, p.set);
    EXPECT_EQ(m.ShowPrevious, p.previous);
    EXPECT_EQ(m.ShowNext, p.next);
}

INSTANTIATE_TEST_SUITE_P(Cases, CollectionsSetArrows,
                         ::testing::Values(ArrowCase{0, -1, false, true}, ArrowCase{1, -1, true, true},
                                           ArrowCase{2, -1, true, false}, ArrowCase{1, 3, false, false}));

TEST(CollectionsSet, AHighlightMarksThePieceOnlyWhileItIsMissing) {
    const auto c = Collection();
    CollectionState s;
    s.CollectedShards = {{"Sun_2", 1}};
    auto m = CollectionsSetView::Compute(c, *c.CollectionSets[0], s, 3);
    EXPECT_TRUE(m.SetItems[3].IsHighlighted);
    m = CollectionsSetView::Compute(c, *c.CollectionSets[0], s, 2);
    EXPECT_FALSE(m.SetItems[2].IsHighlighted);
    // Shard 2 is held already, so it stays unmarked, and the mark doesn't move on to another
    // piece, such as the next missing one.
    for (const auto& item : m.SetItems) EXPECT_FALSE(item.IsHighlighted);
}

// The narrative needs both halves: Sun with its nine shards and a dialog has it, Sun with eight
// loses it, and Sunrise, full but given no dialog, goes without.
struct CompleteCase {
    int set;
    bool full;
    bool narrative;
};

class CollectionsSetComplete : public ::testing::TestWithParam<CompleteCase> {};

TEST_P(CollectionsSetComplete, TheReplayButtonNeedsTheWholeSetAndADialog) {
    const auto p = GetParam();
    const auto c = Collection();
    const auto& set = *c.CollectionSets[static_cast<std::size_t>(p.set)];
    CollectionState s;
    for (int j = 0; j < (p.full ? 9 : 8); ++j) s.CollectedShards[set.Name() + "_" + std::to_string(j)] = 1;
    // Recorded in the row with a missing shard too, where the reward is still expected as
    // collected: the mark follows this record and not the completion.
    s.CollectedSetRewards = std::set<std::string>{set.Name()};
    const auto m = CollectionsSetView::Compute(c, set, s, -1);
    EXPECT_EQ(m.IsCompleted, p.full);
    EXPECT_EQ(m.ShowNarrative, p.narrative);
    ASSERT_EQ(m.Rewards.size(), 1u);
    EXPECT_TRUE(m.Rewards[0].IsCollected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CollectionsSetComplete,
                         ::testing::Values(CompleteCase{0, true, true}, CompleteCase{0, false, false},
                                           CompleteCase{1, true, false}, CompleteCase{2, true, true}));

TEST(CollectionsSet, ArtistTintAndPrestigeComeFromTheDefinitionAndTheRecord) {
    const auto c = Collection();
    CollectionState s;
    // Prestige is stored per collection, under its CachedName, so a set's view must look it up by
    // "Memories01" and not by the set's name.
    s.PrestigeLevels["Memories01"] = 2;
    auto m = CollectionsSetView::Compute(c, *c.CollectionSets[0], s, -1);
    EXPECT_EQ(m.Artist, "Mira");
    EXPECT_TRUE(m.IsArtistSet);
    EXPECT_TRUE(m.IsPrestigeActive);
    EXPECT_EQ(m.BgColor, (Engine::Color{1, 0, 0, 1}));
    m = CollectionsSetView::Compute(c, *c.CollectionSets[2], {}, -1);
    EXPECT_FALSE(m.IsArtistSet);
    EXPECT_FALSE(m.IsPrestigeActive);
    EXPECT_EQ(m.BgColor, Engine::Color::White());  // past the end of SetBackgrounds
    // A set the collection does not hold: no position, no arrows, white.
    const auto stray = Set("Stray", 9);
    // A set that is not in the collection's list has no index, and its -1 must not be taken as the
    // neighbour of index 0, which would show the next arrow.
    m = CollectionsSetView::Compute(c, *stray, {}, -1);
    EXPECT_EQ(m.SetIndex, -1);
    EXPECT_FALSE(m.ShowPrevious || m.ShowNext);
}

// Nine pieces lie in three columns and three rows. Piece 4 is column 4 % 3 = 1 and row 4 / 3 = 1,
// so its margins are -180 and -247.5; piece 8 is column 2 and row 2, so -360 and -495. For -1 both
// column and row are expected as -1, while plain C++ division gives -1 / 3 = 0 and so a top of 0.
struct OffsetCase {
    int piece;
    float left, top;
};

class LegacyPieceMargin : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(LegacyPieceMargin, IsAColumnOf180AndARowOf247AndAHalf) {
    const auto p = GetParam();
    const auto offset = CollectionsSetView::LegacyOffset(p.piece);
    EXPECT_FLOAT_EQ(offset.x, p.left);
    EXPECT_FLOAT_EQ(offset.y, p.top);
}

INSTANTIATE_TEST_SUITE_P(Cases, LegacyPieceMargin,
                         ::testing::Values(OffsetCase{0, 0, 0}, OffsetCase{4, -180, -247.5f}, OffsetCase{8, -360, -495},
                                           OffsetCase{-1, 180, 247.5f}));

// ---- The fortune shop -----------------------------------------------------------------------------

TEST(FortuneShop, AnEntryCostingMoreThanTheDuplicatesIsDisabled) {
    const auto c = Collection();
    // At 150 the 100 entry can be bought and the 200 entry can't, but both stay in the list, in
    // the order of the definition.
    const auto entries = CollectionsFortuneShopView::Entries(150, c.FortuneShopRewards, nullptr);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Cost, 100);
    EXPECT_FALSE(entries[0].IsDisabled);
    EXPECT_EQ(entries[1].Cost, 200);
    EXPECT_TRUE(entries[1].IsDisabled);
    EXPECT_EQ(entries[1].Reward.Reward.Value, "2");
    EXPECT_TRUE(CollectionsFortuneShopView::Entries(50, c.FortuneShopRewards, nullptr)[0].IsDisabled);
}

}  // namespace
