// The board's counts by kind and level, the fill, the mergeable space, and the producers on the
// board with what they make; refreshed on every change and on every switch of grids.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "board/MergeGridCountCache.h"

namespace {

using namespace BoardTest;
using Pebblefen::Board::MergeGridCountCache;
using Counts = MergeGridCountCache::Counts;

MergeGridCountCache& Cache(BoardWorld& w) { return *w.global.Resolve<MergeGridCountCache>(); }

// Looks the counts up with find instead of indexing, so asking adds no entry. A kind and level the
// cache does not hold reads as all zeros, which means a test cannot tell a missing entry from an
// entry of zeros. The iterator is compared with the end of a second lookup, so both calls must
// reach the same map.
Counts CountsOf(BoardWorld& w, TileType type, int level) {
    auto it = Cache(w).Cache().find({type, level});
    return it == Cache(w).Cache().end() ? Counts{} : it->second;
}

struct StateCase {
    const char* name;
    Item item;
    Counts counts;  // merge, available, blocked
};

class CountsByState : public testing::TestWithParam<StateCase> {};

TEST_P(CountsByState, EachStateAddsToItsCounts) {
    BoardWorld w;
    w.BoardWith({GetParam().item});
    w.Start();
    const Item& item = GetParam().item;
    TileType type{};
    ASSERT_TRUE(Pebblefen::Data::TryParse(item.type, type));
    EXPECT_EQ(CountsOf(w, type, item.level), GetParam().counts);
}

// The three counts are not exclusive. A trapped Wood 1 is {1, 0, 1}: it can still be merged into
// but is not available. A boxed one only counts as blocked, and a bubbled one adds nothing at all.
// Stone 2 is {1, 1, 1}, available and blocked at once, because being unsellable blocks its cell
// without taking the item out of play.
INSTANTIATE_TEST_SUITE_P(States, CountsByState,
                         testing::Values(StateCase{"Free", {0, 0, "Wood", 1}, {1, 1, 0}},
                                         StateCase{"Trapped", Trapped({0, 0, "Wood", 1}), {1, 0, 1}},
                                         StateCase{"Boxed", Boxed({0, 0, "Wood", 1}), {0, 0, 1}},
                                         StateCase{"Bubbled", Bubbled({0, 0, "Wood", 1}), {0, 0, 0}},
                                         StateCase{"UnsellableAndFree", {0, 0, "Stone", 2}, {1, 1, 1}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(CountCache, FillGoesFromEmptyToFull) {
    BoardWorld w;
    w.BoardWith({});
    w.Start();
    EXPECT_EQ(Cache(w).Count(), 0);
    EXPECT_EQ(Cache(w).EmptyCount(), 63);
    EXPECT_FLOAT_EQ(Cache(w).FillPercentage(), 0.0f);
    EXPECT_EQ(Cache(w).GetAvailableCount(TileType::Wood, 0), 0);

    std::vector<Item> items;
    // Fills the column x = 0 with Stone 2, the unsellable item of the state cases, and the rest
    // with Stone 0. That gives 9 + 54 = 63 items, so the two levels can be told apart in the
    // counts below.
    for (Cell c : AllCells()) items.push_back({c.x, c.y, "Stone", c.x == 0 ? 2 : 0});
    BoardWorld full;
    full.BoardWith(items);
    full.Start();
    EXPECT_EQ(Cache(full).Count(), 63);
    EXPECT_EQ(Cache(full).EmptyCount(), 0);
    EXPECT_FLOAT_EQ(Cache(full).FillPercentage(), 1.0f);
    EXPECT_EQ(Cache(full).MergableSpace(), 63 - 9);  // the unsellable column is blocked
    EXPECT_EQ(Cache(full).GetAvailableCountForMerging(TileType::Stone, 0), 54);
}

TEST(CountCache, FollowsEveryChangeOfTheBoard) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 2}, {0, 1, "Wood", 2}});
    w.Start();
    EXPECT_EQ(Cache(w).GetAvailableCount(TileType::Wood, 2), 2);
    // The merge takes two Wood 2 away and leaves one Wood 3, so the old level must fall from 2 to
    // 0 and not merely by one.
    w.Drag({0, 0}, {0, 1});
    EXPECT_EQ(Cache(w).GetAvailableCount(TileType::Wood, 2), 0);
    EXPECT_EQ(Cache(w).GetAvailableCount(TileType::Wood, 3), 1);
    EXPECT_EQ(Cache(w).Count(), 1);
}

TEST(CountCache, SwitchingToAnEmptyGridLeavesNoOldCounts) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 2}, {0, 1, "Wood", 2}});
    w.Start();
    Pebblefen::Data::MergeGridConfig empty;
    empty.Identifier = "EmptyPuzzle";
    // Keeps the new grid from being seeded, and is set before Configure makes the switch. The zero
    // counts below only mean something on a board without tiles.
    w.Record().Grids["EmptyPuzzle"].ShouldSeedGrid = false;
    w.Board().Configure(empty);
    EXPECT_EQ(w.Board().Tiles().size(), 0u);
    EXPECT_EQ(Cache(w).Count(), 0);
    EXPECT_EQ(Cache(w).GetAvailableCount(TileType::Wood, 2), 0);
}

TEST(CountCache, AvailableProducersHoldTheHighestLevelAndWhatTheyMake) {
    BoardWorld w;
    w.BoardWith({{0, 0, "ProducerWood", 0}, {0, 1, "ProducerWood", 1}, {1, 1, "ProducerGarden", 0}});
    w.Start();
    auto producers = Cache(w).AvailableProducers();
    ASSERT_TRUE(producers.count(TileType::ProducerWood));
    // Wood producers of level 0 and level 1 are both on the board; the map has one entry per kind,
    // and it holds the higher.
    EXPECT_EQ(producers.at(TileType::ProducerWood)->Level, 1);
    // Made by the garden, not on the board: at its lowest producer level, retired or not.
    w.Player().XpLevel = 5;
    // The variable is a copy taken before the player's level changed, so the producers have to be
    // asked for again.
    producers = Cache(w).AvailableProducers();
    ASSERT_TRUE(producers.count(TileType::ProducerStone));
    EXPECT_EQ(producers.at(TileType::ProducerStone)->Level, 0);
    const auto resources = Cache(w).AvailableResources();
    EXPECT_TRUE(resources.count(TileType::Wood));
    EXPECT_TRUE(resources.count(TileType::Magic));
    // The available resources include producers too, not just plain items.
    EXPECT_TRUE(resources.count(TileType::ProducerGarden));
}

TEST(CountCache, AProducerOnlyBoxedMakesNothingAvailableButStillCountsAsAProducerOf) {
    BoardWorld w;
    w.BoardWith({Boxed({0, 0, "ProducerWood", 0})});
    w.Start();
    EXPECT_FALSE(Cache(w).AvailableProducers().count(TileType::ProducerWood));
    EXPECT_FALSE(Cache(w).AvailableResources().count(TileType::Wood));
    const auto makers = Cache(w).GetAvailableProducersOf(TileType::Wood, 0);
    EXPECT_TRUE(makers.count({TileType::ProducerWood, 0}));
    // The result is a set of kind and level pairs. Level 1 is listed although the board holds only
    // a boxed level 0, so this query does not depend on the producer being usable or on its level
    // being present.
    EXPECT_TRUE(makers.count({TileType::ProducerWood, 1}));
}

TEST(CountCache, AnExhaustionItemMakesItsProducerAProducerOfIt) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Chest", 0}});
    w.Start();
    EXPECT_TRUE(Cache(w).GetAvailableProducersOf(TileType::Gold, 0).count({TileType::Chest, 0}));
    // The chest is tied to the gold it leaves, not to itself.
    EXPECT_FALSE(Cache(w).GetAvailableProducersOf(TileType::Chest, 0).count({TileType::Chest, 0}));
}

TEST(CountCache, ARetiredProducerOnTheBoardMakesNothingAvailable) {
    BoardWorld w;
    w.BoardWith({WithSupply({0, 0, "ProducerStone", 0}, 0)});
    w.Start();
    w.Player().XpLevel = 5;
    EXPECT_FALSE(Cache(w).AvailableResources().count(TileType::Stone));
    // Counted before AvailableProducers is asked, so the single message belongs to what ran up to
    // the resources query.
    EXPECT_EQ(w.app.log.CountMessage("Deprecated producer: ProducerStone"), 1);
    EXPECT_FALSE(Cache(w).AvailableProducers().count(TileType::ProducerStone));
}

}  // namespace
