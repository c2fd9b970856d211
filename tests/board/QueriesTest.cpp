// The board's questions about its tiles and its removals by kind and quantity.
#include <gtest/gtest.h>

#include <stdexcept>

#include "BoardTestSupport.h"
#include "board/BoardSignals.h"
#include "data/records/ProducerState.h"
#include "platform/ui/WorldTransform.h"

namespace {

using namespace BoardTest;

// How often the board record is written at once (each forced write raises the record's
// data-changed round there and then).
class ForcedWrites {
public:
    // Create it after Start(), so that writes made while loading are not counted, and after the
    // world, so that it is destroyed first.
    explicit ForcedWrites(BoardWorld& w)
        : manager_(w.global.Resolve<Pebblefen::Framework::Data::ISaveManager<BoardWorld::GridState>>()) {
        // The callback captures this, so the object must stay where it was built until the
        // destructor removes the callback.
        id_ = manager_->AddOnDataChanged([this](BoardWorld::GridState&) { ++count; });
    }
    ~ForcedWrites() { manager_->RemoveOnDataChanged(id_); }
    int count = 0;

private:
    // Held as a shared pointer so the manager is still there when the destructor unsubscribes.
    std::shared_ptr<Pebblefen::Framework::Data::ISaveManager<BoardWorld::GridState>> manager_;
    std::uint64_t id_ = 0;
};

TEST(Queries, RemovingAQuantityTakesOnlyFreeTilesSignalsTwiceEachAndSavesOnce) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 1}, {0, 1, "Wood", 1}, Boxed({0, 2, "Wood", 1}), {0, 3, "Wood", 2}});
    w.Start();
    int updates = 0;
    auto sub = w.global.Bus().Subscribe<Pebblefen::Board::TileUpdateSignal>([&] { ++updates; });
    ForcedWrites writes(w);
    // Asks for 3 but gets 2: the boxed tile is not free and the one at (0, 3) has another level.
    // The return value is the number really removed.
    EXPECT_EQ(w.Board().RemoveQty(TileType::Wood, 1, 3), 2);
    // Two signals for each of the two removed tiles.
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(writes.count, 1);
    EXPECT_EQ(w.Describe({0, 2}), "Wood 1 boxed");
    EXPECT_EQ(w.Describe({0, 3}), "Wood 2");
    EXPECT_EQ(w.Board().Tiles().size(), 2u);
    EXPECT_EQ(w.Saved().MergeGrid.size(), 2u);
}

TEST(Queries, RemovingNothingStillSaves) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 1}});
    w.Start();
    ForcedWrites writes(w);
    EXPECT_EQ(w.Board().RemoveQty(TileType::Wood, 1, 0), 0);
    // The write does not depend on a tile having been removed; a quantity of 0 still causes one.
    EXPECT_EQ(writes.count, 1);
    EXPECT_EQ(w.Board().Tiles().size(), 1u);
}

TEST(Queries, DeletingAKindTakesTrappedBoxedAndBubbledTilesToo) {
    BoardWorld w;
    w.BoardWith(
        {Trapped({0, 0, "Wood", 1}, 2), Boxed({0, 1, "Wood", 3}), Bubbled({0, 2, "Wood", 2}), {0, 3, "Stone", 0}});
    w.Start();
    // Takes no level and no quantity: Wood of levels 1, 2 and 3 all goes, unlike RemoveQty, which
    // leaves a boxed tile in place.
    w.Board().DeleteAll(std::vector<TileType>{TileType::Wood});
    EXPECT_EQ(w.Contents(), (std::map<std::pair<int, int>, std::string>{{{0, 3}, "Stone 0"}}));
}

TEST(Queries, AllByTypeMatchesProducerStatesAndSkipsBoxedAndBubbledTiles) {
    BoardWorld w;
    w.BoardWith({{0, 0, "ProducerWood", 0},
                 {0, 1, "ProducerWood", 0},
                 Boxed({0, 2, "ProducerWood", 0}),
                 Trapped({0, 3, "Wood", 1}),
                 Bubbled({0, 4, "Wood", 1}),
                 {0, 5, "Wood", 1}});
    w.Start();
    // Makes the two free producers differ in state only, so the last query can tell them apart by
    // nothing else.
    w.SingleAt({0, 1})->ProducerState()->UnlockStatus = Pebblefen::Data::ProducerState::UnlockStatusType::Locked;
    std::vector<std::shared_ptr<Pebblefen::Board::IMergeTile>> found;
    w.Board().GetAllByType(found, TileType::Wood, 1, nullptr);
    EXPECT_EQ(found.size(), 2u);  // the trapped one and the free one
    found.clear();
    w.Board().GetAllByType(found, TileType::ProducerWood, 0, nullptr);
    EXPECT_TRUE(found.empty());  // no state given: producers do not match
    found.clear();
    // A copy of the first producer's state. The locked one at (0, 1) differs from it and the one
    // at (0, 2) is boxed, which leaves a single match.
    const Pebblefen::Data::ProducerState unlocked = *w.SingleAt({0, 0})->ProducerState();
    w.Board().GetAllByType(found, TileType::ProducerWood, 0, &unlocked);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], w.TileAt({0, 0}));
}

TEST(Queries, AMatchIgnoresTheBoxAndAConnectedGroupFollowsNeighbours) {
    BoardWorld w;
    w.BoardWith(
        {Boxed({0, 0, "Wood", 1}), {0, 1, "Wood", 1}, {0, 2, "Wood", 1}, {0, 4, "Wood", 1}, {1, 0, "Stone", 0}});
    w.Start();
    // These queries take world positions, not cells, hence CellCenter.
    EXPECT_TRUE(w.Board().IsMatch(w.Board().CellCenter({0, 0}), TileType::Wood, 1, nullptr));
    auto isWood = [](Pebblefen::Board::IMergeTile& t) { return t.Type() == TileType::Wood; };
    // The predicate looks at the type alone, so the boxed tile at (0, 0) joins the group. The
    // starting tile is part of the result too.
    auto group = w.Board().FindAdjacentMatching(w.Board().CellCenter({0, 1}), isWood);
    EXPECT_EQ(group.size(), 3u);  // (0, 0), (0, 1), (0, 2); (0, 4) is two cells away
    EXPECT_FALSE(group.count({0, 4}));
    // From (0, 1), leaving out the source (0, 2): (0, 0), and (0, 1) itself reached back from it.
    const auto same = w.Board().GetAdjacent(w.Board().CellCenter({0, 1}), w.Board().CellCenter({0, 2}));
    EXPECT_EQ(same.size(), 2u);
    // (-3, -3) is empty and nowhere near (0, 2); such a pair throws instead of giving an empty
    // result.
    EXPECT_THROW(w.Board().GetAdjacent(w.Board().CellCenter({0, 2}), w.Board().CellCenter({-3, -3})),
                 std::invalid_argument);
    // (0, 4) is one cell from (0, 5), while the next Wood L1, at (0, 2), is three away.
    EXPECT_EQ(w.Board().GetNearestByType(TileType::Wood, 1, w.Board().CellCenter({0, 5})), w.TileAt({0, 4}));
    EXPECT_EQ(w.Board().GetAdjacentTiles(Cell{1, 1}).size(), 4u);
}

TEST(Queries, CleaningSlimeGoesFromTheNearestTileOnUntilTheAmountIsUsed) {
    BoardWorld w;
    w.BoardWith({Trapped({0, 1, "Wood", 1}, 3), Trapped({0, 3, "Wood", 2}, 4), Trapped({-5, -3, "Stone", 0}, 2)});
    w.Start();
    EXPECT_EQ(*w.Board().FindSlimedTile({0, 0}), (Cell{0, 1}));
    // Of the 5, the tile at (0, 1) uses up 3 and the remaining 2 go to (0, 3), taking it from 4 to
    // 2. Nothing is left for (-5, -3).
    const auto cleaned = w.Board().CleanSlimedTiles({0, 0}, 5);
    // A tile that was only partly cleaned is in the result as well.
    EXPECT_EQ(cleaned.size(), 2u);
    EXPECT_EQ(w.TileAt({0, 1})->Hitpoints(), 0);
    EXPECT_FALSE(w.TileAt({0, 1})->IsTrapped());
    EXPECT_EQ(w.TileAt({0, 3})->Hitpoints(), 2);
    EXPECT_TRUE(w.TileAt({0, 3})->IsTrapped());
    // The saved record has to follow the live tile, or the slime would be back at 4 after a
    // reload.
    EXPECT_EQ(w.Saved().Get({0, 3, 0}).Hitpoints, 2);
    EXPECT_EQ(w.TileAt({-5, -3})->Hitpoints(), 2);
}

TEST(Queries, NoSlimedTileIsFoundOnACleanBoard) {
    BoardWorld w;
    // Set up as trapped but with 0 hitpoints: slime is judged by the hitpoints left, so there is
    // nothing to find.
    w.BoardWith({Trapped({0, 1, "Wood", 1}, 0)});
    w.Start();
    EXPECT_FALSE(w.Board().FindSlimedTile({0, 0}).has_value());
    // An amount with no tile to spend it on gives an empty result, not an error.
    EXPECT_TRUE(w.Board().CleanSlimedTiles({0, 0}, 3).empty());
}

}  // namespace
