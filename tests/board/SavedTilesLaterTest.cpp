// A returning player's board is shown closed: its saved tiles are made from the pool when the
// board first opens, or sooner when anything asks for a tile; until then the counts, the full
// state and the grid shown come from the saved records.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "board/MergeArea.h"
#include "board/MergeGridCountCache.h"
#include "board/SingleMergeTile.h"
#include "data/TileType.h"

namespace {

using namespace BoardTest;
using namespace Pebblefen::Board;
using Pebblefen::Data::TileType;

struct ClosedBoard {
    explicit ClosedBoard(std::vector<Item> items) {
        w.BoardWith(std::move(items));
        w.Start(false);
        pool = w.game->Resolve<SingleMergeTile::Pool>();
        counts = w.global.Resolve<MergeGridCountCache>();
    }
    void Open() {
        w.game->Bus().Fire(MergeArea::ShowInventorySignal{});
        w.Frames(2);
    }
    BoardWorld w;
    std::shared_ptr<SingleMergeTile::Pool> pool;
    std::shared_ptr<MergeGridCountCache> counts;
};

TEST(SavedTilesLater, AClosedBoardMakesNoTileAndCountsItsRecordsUntilItOpens) {
    ClosedBoard b({{0, 0, "Wood", 1},
                   {0, 1, "Wood", 1},
                   Boxed({-1, 0, "Wood", 1}),
                   Trapped({-2, 0, "Stone", 0}),
                   WithSupply({1, 1, "Chest", 0}, 0)});
    b.w.Seconds(2);  // the integrity check runs on a board whose tiles wait
    EXPECT_EQ(b.pool->NumTotal(), 0u);
    EXPECT_TRUE(b.w.Board().TilesPending());
    ASSERT_NE(b.w.Board().ActiveGridConfig(), nullptr);
    EXPECT_EQ(b.w.Board().ActiveGridConfig()->Identifier, "Inventory");
    // The exhausted chest a load drops is not counted; the boxed wood and the trapped stone are
    // on the board but not available.
    EXPECT_EQ(b.counts->Count(), 4);
    EXPECT_EQ(b.counts->GetAvailableCount(TileType::Wood, 1), 2);
    EXPECT_EQ(b.counts->GetAvailableCountForMerging(TileType::Wood, 1), 2);
    EXPECT_EQ(b.counts->GetAvailableCount(TileType::Stone, 0), 0);
    EXPECT_FALSE(b.w.Board().IsFull());
    EXPECT_EQ(b.w.messages.size(), 0u);  // no panic

    b.Open();
    EXPECT_FALSE(b.w.Board().TilesPending());
    EXPECT_EQ(b.pool->NumActive(), 4u);
    EXPECT_EQ(b.w.Describe({0, 0}), "Wood 1");
    EXPECT_EQ(b.w.Describe({0, 1}), "Wood 1");
    EXPECT_EQ(b.w.Describe({-1, 0}), "Wood 1 boxed");
    EXPECT_EQ(b.w.Describe({-2, 0}), "Stone 0 trapped");
    EXPECT_EQ(b.w.Describe({1, 1}), "-");
    EXPECT_FALSE(b.w.Saved().ContainsKey({1, 1, 0}));
    EXPECT_EQ(b.counts->Count(), 4);
    EXPECT_EQ(b.counts->GetAvailableCount(TileType::Wood, 1), 2);
    // Opened again, the board shows the same tiles and makes none more.
    b.w.game->Bus().Fire(MergeArea::HideSignal{});
    b.w.Frames(2);
    b.Open();
    EXPECT_EQ(b.pool->NumTotal(), 4u);
    EXPECT_EQ(b.w.Describe({0, 0}), "Wood 1");
}

TEST(SavedTilesLater, ATileAddedToTheClosedBoardMakesTheSavedOnesFirstAndTakesAFreeCell) {
    ClosedBoard b({{0, 0, "Wood", 1}});
    auto& board = b.w.Board();
    auto added = board.PlaceNewTile({.Type = TileType::Stone, .Level = 0}, board.CellCenter({0, 0}));
    ASSERT_NE(added, nullptr);
    EXPECT_FALSE(board.TilesPending());
    EXPECT_NE(added->GridPosition(), (Cell{0, 0}));
    EXPECT_EQ(b.w.Describe({0, 0}), "Wood 1");
    EXPECT_EQ(b.w.Saved().Get({0, 0, 0}).Type, TileType::Wood);
    EXPECT_EQ(b.pool->NumActive(), 2u);
    EXPECT_EQ(b.counts->GetAvailableCount(TileType::Stone, 0), 1);
}

TEST(SavedTilesLater, AFullClosedBoardIsFullBeforeItsTilesAreMade) {
    std::vector<Item> items;
    for (Cell cell : AllCells()) items.push_back({cell.x, cell.y, "Wood", 1});
    ClosedBoard b(std::move(items));
    EXPECT_TRUE(b.w.Board().TilesPending());
    EXPECT_TRUE(b.w.Board().IsFull());
    EXPECT_EQ(b.counts->EmptyCount(), 0);
    // A reward that needs a cell finds none and makes nothing but the saved tiles.
    EXPECT_FALSE(b.w.Board().CreateTile({.Type = TileType::Stone, .Level = 0}));
    EXPECT_EQ(b.pool->NumActive(), AllCells().size());
}

TEST(SavedTilesLater, AnotherGridShownFirstNeverMakesTheWaitingTilesAndClosingShowsThem) {
    ClosedBoard b({{0, 0, "Wood", 1}});
    Pebblefen::Data::MergeGridConfig puzzle;
    puzzle.Identifier = "TestShrine";
    puzzle.IsShrine = true;
    puzzle.GridMatrix[4][3].Type = TileType::Magic;
    puzzle.GridMatrix[4][3].IsEmpty = false;
    b.w.game->Bus().Fire(MergeArea::ShowSignal{.Config = puzzle});
    b.w.Frames(2);
    EXPECT_FALSE(b.w.Board().TilesPending());
    EXPECT_EQ(b.pool->NumTotal(), 1u);  // the puzzle's one tile
    EXPECT_EQ(b.w.Record().Grids.at("Inventory").Get({0, 0, 0}).Type, TileType::Wood);
    b.w.game->Bus().Fire(MergeArea::HideSignal{});
    b.w.Frames(2);
    EXPECT_EQ(b.w.Board().ActiveGridConfig()->Identifier, "Inventory");
    EXPECT_EQ(b.w.Describe({0, 0}), "Wood 1");
}

}  // namespace
