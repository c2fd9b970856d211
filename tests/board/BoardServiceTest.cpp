// The board service: loading and reconciling the saved grid, switching grids, moves the saved
// grid disagrees with, the integrity check and its panic, and the debug picture.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "board/BoardSignals.h"
#include "data/records/ProducerState.h"

namespace {

using namespace BoardTest;
using Pebblefen::Board::MergeGrid;

// The subscriptions are taken after Start, so what loading fires is not counted. Comparing the
// tile pointers shows that the tile was kept, not rebuilt as an equal one.
TEST(BoardService, ConfiguringTheGridShownChangesNothing) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 1}});
    w.Start();
    auto before = w.TileAt({0, 0});
    int updates = 0;
    auto a = w.global.Bus().Subscribe<MergeGrid::GridUpdatedSignal>([&] { ++updates; });
    auto b = w.global.Bus().Subscribe<Pebblefen::Board::TileUpdateSignal>([&] { ++updates; });
    w.Board().Configure(w.Area().InventoryConfig());
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(w.TileAt({0, 0}), before);
}

// Both producers are saved with a supply of 0. The chest leaves the board and the save alike,
// while ProducerWood stays with its empty supply.
TEST(BoardService, AnExhaustedProducerLeftInTheSaveIsDroppedARechargeableOneLoads) {
    BoardWorld w;
    w.BoardWith({WithSupply({0, 0, "Chest", 0}, 0), WithSupply({0, 1, "ProducerWood", 0}, 0)});
    w.Start();
    EXPECT_EQ(w.Describe({0, 0}), "-");
    EXPECT_FALSE(w.Saved().ContainsKey({0, 0, 0}));
    EXPECT_EQ(w.app.log.CountMessage("Removing exhausted producer left in the saved grid at (0,0,0)"), 1);
    EXPECT_EQ(w.Describe({0, 1}), "ProducerWood 0");
}

// Columns run from -5 to 1 and rows from -3 to 5, so x = 5 is off the board and the middle is (-2,
// 1). The move counts as two repairs: the entry at (5,0,0) is dropped and the one at (-2,1,0) is
// added.
TEST(BoardService, ARecordOffTheBoardMovesToTheMiddleAndIsRecordedThere) {
    BoardWorld w;
    w.BoardWith({{5, 0, "Wood", 1}});
    w.Start();
    EXPECT_EQ(w.Describe({-2, 1}), "Wood 1");
    EXPECT_TRUE(w.Saved().ContainsKey({-2, 1, 0}));
    EXPECT_FALSE(w.Saved().ContainsKey({5, 0, 0}));
    EXPECT_EQ(w.app.log.CountMessage("Merge grid save has no tile at (5,0,0) (Wood L1); dropping the orphaned entry"),
              1);
    EXPECT_EQ(w.app.log.CountMessage("Merge grid tile Wood L1 at (-2, 1) was missing from the save; recording it"), 1);
    EXPECT_EQ(w.crashLog->lines, (std::vector<std::string>{"Repaired 2 merge grid state mismatches"}));
}

TEST(BoardService, AMoveOntoACellTheSaveStillHoldsRestoresThatTileAndIsRefused) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 1}, {0, 1, "Stone", 0}});
    w.Start();
    // The debug removal takes the selected tile off the board but leaves its saved record.
    w.Tap({0, 1});
    w.Board().DestroySelectedTile();
    EXPECT_EQ(w.Describe({0, 1}), "-");
    ASSERT_TRUE(w.Saved().ContainsKey({0, 1, 0}));

    // The drop finds an empty cell on the board but a record in the save, and the save wins: the
    // stone is rebuilt from its record and the wood goes back to where the drag began.
    w.Drag({0, 0}, {0, 1});
    EXPECT_EQ(w.Describe({0, 1}), "Stone 0");
    EXPECT_EQ(w.Describe({0, 0}), "Wood 1");
    EXPECT_EQ(w.app.log.CountMessage("Detected tile clobber Stone 0"), 1);
    EXPECT_EQ(w.crashLog->lines, (std::vector<std::string>{"Detected tile clobber"}));
}

TEST(BoardService, MovingATileRegisteredTwiceClearsTheStaleEntry) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 1}});
    w.Start();
    // Registered at a second cell, which becomes its own (the save knows nothing of it).
    w.Board().TrackTile({-4, -2}, w.TileAt({0, 0}), false);
    // The tile is now tracked at (0, 0) and (-4, -2), and takes the second as its own. The drag
    // therefore meets both faults: no saved record at (-4, -2), and a leftover entry at (0, 0).
    // Afterwards a single entry, at (0, 2), must remain.
    w.Drag({0, 0}, {0, 2});
    EXPECT_EQ(w.Describe({0, 2}), "Wood 1");
    EXPECT_EQ(w.Describe({-4, -2}), "-");
    EXPECT_EQ(w.Describe({0, 0}), "-");
    EXPECT_EQ(w.app.log.CountMessage(
                  "Merge grid had no saved tile at (-4, -2) to move; the tile was tracked somewhere the save "
                  "did not know about"),
              1);
    EXPECT_EQ(w.app.log.CountMessage(
                  "Clearing stale merge grid entry for tile dragged from (-4, -2), still tracked at (0, 0)"),
              1);
    EXPECT_FALSE(w.Saved().ContainsKey({0, 0, 0}));
    EXPECT_EQ(w.Board().Tiles().size(), 1u);
}

TEST(BoardService, SwitchingToAShrineAndBackKeepsEachGridsItems) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 1}});
    w.Start();
    Pebblefen::Data::MergeGridConfig puzzle;
    puzzle.Identifier = "TestShrine";
    puzzle.IsShrine = true;
    // Rows and columns count from 0, so in the 9 by 7 matrix this is the middle cell. IsEmpty has
    // to be cleared as well as the type set.
    puzzle.GridMatrix[4][3].Type = TileType::Magic;  // row 4, column 3: cell (-2, 1)
    puzzle.GridMatrix[4][3].IsEmpty = false;
    w.Board().Configure(puzzle);
    EXPECT_EQ(w.Contents(), (std::map<std::pair<int, int>, std::string>{{{-2, 1}, "Magic 0"}}));
    EXPECT_TRUE(w.Record().Grids.at("TestShrine").IsShrinePuzzle);
    w.Board().Configure(w.Area().InventoryConfig());
    EXPECT_EQ(w.Contents(), (std::map<std::pair<int, int>, std::string>{{{0, 0}, "Wood 1"}}));
    // The second visit must show the item once, as the first did: the grid comes back with its own
    // items and without the inventory's.
    w.Board().Configure(puzzle);
    EXPECT_EQ(w.Contents(), (std::map<std::pair<int, int>, std::string>{{{-2, 1}, "Magic 0"}}));
}

TEST(BoardService, ATileBackInItsPoolWhileRegisteredEndsTheGameWithThePanic) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 1}});
    w.Start();
    w.Board().DestroySingleTile(*w.TileAt({0, 0}));  // a fault: the registry still holds it
    // Long enough for the integrity check to run and report, but not for the game to quit. The
    // player sees the "Error" message first, and the quit request follows within the next 5.1
    // seconds.
    w.Seconds(1.1);
    EXPECT_EQ(w.analytics->ErrorTemplates(), (std::vector<std::string>{"Found phantom tile at position {position}"}));
    EXPECT_EQ(w.app.log.CountMessage("Merge grid panic"), 1);
    EXPECT_EQ(w.messages, (std::vector<std::string>{"Error"}));
    EXPECT_FALSE(w.app.runtime.QuitRequested());
    w.Seconds(5.1);
    EXPECT_TRUE(w.app.runtime.QuitRequested());
}

// The integrity check panics when a pooled tile is still registered, so each way of removing a
// tile is run here and the check is then given time to find a leftover. A new way of removing
// tiles belongs in this list.
TEST(BoardService, EveryWayATileLeavesTheBoardTakesItOutOfTheRegistryFirst) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 2},
                 {0, 1, "Wood", 2},
                 {-2, 1, "BoosterScissors", 0},
                 {-4, 1, "Wood", 3},
                 WithSupply({-4, 4, "CoinBox", 0}, 1),
                 {1, -3, "Stone", 0},
                 {1, -2, "Stone", 0},
                 Trapped({-5, -3, "Stone", 1}),
                 {0, -3, "Wood", 1}});
    w.Start();
    w.Drag({0, 0}, {0, 1});    // a merge
    w.Drag({-2, 1}, {-4, 1});  // scissors used up
    w.SelectAndTap({-4, 4});   // a box that disappears
    w.Drag({0, -3}, {1, -3});  // a displacement
    w.Board().RemoveQty(TileType::Stone, 0, 1);
    w.Board().DeleteAll(TileType::Stone);
    w.Board().Configure(w.Area().InventoryConfig());
    // This grid has no items, so switching to it clears the board; configuring the inventory again
    // then brings its tiles back.
    Pebblefen::Data::MergeGridConfig other;
    other.Identifier = "Elsewhere";
    w.Board().Configure(other);  // every tile back to the pool
    w.Board().Configure(w.Area().InventoryConfig());
    w.Seconds(3);
    EXPECT_TRUE(w.analytics->errors.empty());
    EXPECT_EQ(w.app.log.CountMessage("Merge grid panic"), 0);
    EXPECT_FALSE(w.app.runtime.QuitRequested());
    // Tiles in use and tiles registered must agree in number, which also shows up a tile that left
    // the registry without going back to the pool.
    EXPECT_EQ(w.Board().LiveTileCount(), w.Board().Tiles().size());
}

TEST(BoardService, TheDebugPictureShowsEveryRowFromTheTop) {
    BoardWorld w;
    w.BoardWith({{-5, 5, "Wood", 1}});
    w.Start();
    w.Board().LogDebugState = true;
    // Cleared so that the pictures found below come from the placement; the loop keeps the last
    // one.
    w.app.log.Clear();
    w.Board().PlaceNewTile({.Type = TileType::Stone, .Level = 0}, w.Board().CellCenter({1, -3}));
    std::string picture;
    for (const auto& e : w.app.log.Entries())
        if (e.message.rfind("Grid state:", 0) == 0) picture = e.message;
    // Each cell is a tab, followed by a letter if it holds a tile. The top row, with wood in its
    // first cell, is a tab, W and six more tabs; the stone in the last column of its row comes
    // after seven tabs.
    EXPECT_EQ(picture.rfind("Grid state:\nIsFull: False\n\tW\t\t\t\t\t\t\n", 0), 0u) << picture;
    EXPECT_NE(picture.find("\t\t\t\t\t\t\tS\n"), std::string::npos);
}

// The item is looked up in the copy read back from disk, not in the live Record(), so a move that
// stayed in memory would fail here.
TEST(BoardService, ClosingTheBoardSavesIt) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 1}});
    w.Start();
    w.Drag({0, 0}, {-3, 3});
    w.Area().Hide();
    auto board = w.ReadFromDisk<BoardWorld::GridState>();
    EXPECT_TRUE(board->Grids.at("Inventory").ContainsKey({-3, 3, 0}));
}

}  // namespace
