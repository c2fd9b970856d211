// Where new tiles go: the free start cell itself, else breadth-first over the board in the fixed
// neighbour order (up, up-left, left, down-left, down, down-right, right, up-right); nothing on
// a full board.
#include <gtest/gtest.h>

#include <optional>

#include "BoardTestSupport.h"
#include "board/BoardSignals.h"
#include "platform/ui/WorldTransform.h"

namespace {

using namespace BoardTest;
using Pebblefen::Board::MergeGrid;

// One search: the cells in `occupied` are filled with Wood 0 before the board starts, then a free
// cell is asked for from `start`. `name` becomes the test's suffix, so it must be unique in the
// list and a valid identifier.
struct SearchCase {
    const char* name;
    std::vector<Cell> occupied;
    Cell start;
    bool onlyAdjacent;
    // Empty when the search must find nothing.
    std::optional<Cell> expected;
};

// The cell itself and its neighbours. Cells off the board are not filtered out, so the centre has
// to be an inner cell such as (-2, 1).
std::vector<Cell> Ring(Cell c) {
    std::vector<Cell> out{c};
    for (const auto& o : Pebblefen::Board::NeighbourOffsets) out.push_back(c + o);
    return out;
}

class PlacementSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(PlacementSearch, FindsTheNearestFreeCellInTheFixedOrder) {
    BoardWorld w;
    std::vector<Item> items;
    for (Cell c : GetParam().occupied) items.push_back({c.x, c.y, "Wood", 0});
    w.BoardWith(items);
    w.Start();
    auto found = w.Board().GetEmptyGridLocation(GetParam().start, GetParam().onlyAdjacent);
    // Stops the test when only one side has a value, so the dereference of `expected` below never
    // meets an empty optional.
    ASSERT_EQ(found.has_value(), GetParam().expected.has_value());
    if (found) {
        EXPECT_EQ(*found, *GetParam().expected);
    }
}

// The corner (1, 5) shows the skipping: up (1, 6) and up-left (0, 6) are off the board, so left
// (0, 5) wins. From (2, 0), itself off the board, up (2, 1) is off too and up-left (1, 1) is the
// answer. (9, 9) has no neighbour on the board, so there is nothing to expand.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementSearch,
    testing::Values(
        SearchCase{"AFreeStartIsTheAnswer", {}, {0, 0}, false, Cell{0, 0}},
        SearchCase{"UpComesBeforeRight", {{0, 0}}, {0, 0}, false, Cell{0, 1}},
        SearchCase{"ThenUpLeft", {{0, 0}, {0, 1}}, {0, 0}, false, Cell{-1, 1}},
        SearchCase{"ThenLeftDownLeftDown", {{0, 0}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}, {0, 0}, false, Cell{0, -1}},
        SearchCase{"TheLastNeighbourIsUpRight",
                   {{0, 0}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}},
                   {0, 0},
                   false,
                   Cell{1, 1}},
        // The ring full: the up neighbour is expanded first, its own up is met first.
        SearchCase{"TwoStepsAwayInExpansionOrder", Ring({-2, 1}), {-2, 1}, false, Cell{-2, 3}},
        SearchCase{"OnlyAdjacentLooksNoFurther", Ring({-2, 1}), {-2, 1}, true, std::nullopt},
        SearchCase{"OffBoardNeighboursAreSkipped", {{1, 5}}, {1, 5}, false, Cell{0, 5}},
        SearchCase{"AStartOffTheBoardIsExpanded", {}, {2, 0}, false, Cell{1, 1}},
        SearchCase{"AStartFarOffTheBoardFindsNothing", {}, {9, 9}, false, std::nullopt}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

std::vector<Item> FullBoard() {
    std::vector<Item> items;
    for (Cell c : AllCells()) items.push_back({c.x, c.y, "Stone", 0});
    return items;
}

TEST(Placement, AFullBoardCreatesNothingAndSaysSo) {
    BoardWorld w;
    w.BoardWith(FullBoard());
    w.Start();
    EXPECT_TRUE(w.Board().IsFull());
    EXPECT_FALSE(w.Board().GetEmptyGridLocation({-2, 1}, false));
    std::vector<bool> fullSignals;
    // Subscribed after the start, so the list holds only what the calls below send.
    auto sub = w.global.Bus().Subscribe<MergeGrid::FullGridSignal>(
        [&](const MergeGrid::FullGridSignal& s) { fullSignals.push_back(s.IsGridFull); });
    int updates = 0;
    auto counted = w.global.Bus().Subscribe<Pebblefen::Board::TileUpdateSignal>([&] { ++updates; });
    // Drops the start's messages; the count below covers the one failed placement.
    w.app.log.Clear();
    EXPECT_EQ(w.Board().PlaceNewTile({.Type = TileType::Wood, .Level = 0}), nullptr);
    EXPECT_EQ(w.app.log.CountMessage("Cannot create tile Wood(L0): no empty grid location"), 1);
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(fullSignals.empty());

    // The last recording said the board is full.
    w.Board().RemoveTile(w.Board().CellCenter({0, 0}), true);
    // Frees a single cell, so the next placement can only land on (0, 0) and fills the board
    // again.
    ASSERT_FALSE(fullSignals.empty());
    EXPECT_FALSE(fullSignals.back());
    w.Board().PlaceNewTile({.Type = TileType::Wood, .Level = 0});
    EXPECT_TRUE(fullSignals.back());
    EXPECT_EQ(w.Describe({0, 0}), "Wood 0");
}

TEST(Placement, AStartOffTheBoardSearchesFromTheMiddleAndTheTweenStartsThere) {
    BoardWorld w;
    w.BoardWith({{-2, 1, "Stone", 0}});
    w.Start();
    // A world position, not a cell.
    const Engine::Vec2 offBoard{90, 0};
    auto tile = w.Board().FlyNewTile({.Type = TileType::Wood, .Level = 1}, offBoard);
    ASSERT_NE(tile, nullptr);
    // The tile has its final cell before any frame passes; only its object still has to travel.
    EXPECT_EQ(tile->GridPosition(), (Cell{-2, 2}));  // the middle is taken: its up neighbour
    w.Frames(1);
    const Engine::Vec2 at = Engine::WorldPositionOf(tile->Object());
    EXPECT_LT(at.x, w.Board().CellCenter({-2, 2}).x);  // still flying in from the left
    w.Settle();
    EXPECT_NEAR(Engine::WorldPositionOf(tile->Object()).x, w.Board().CellCenter({-2, 2}).x, 1e-3);
}

TEST(Placement, TheBoundaryHoldsExactlyTheSixtyThreeCells) {
    BoardWorld w;
    w.Start();
    int inside = 0;
    // Scans three cells past the board on every side, so a boundary that is too wide raises the
    // count. Seven columns (x -5 to 1) by nine rows (y -3 to 5) make 63.
    for (int y = -6; y <= 8; ++y)
        for (int x = -8; x <= 4; ++x) inside += w.Board().Contains(Cell{x, y});
    EXPECT_EQ(inside, 63);
    // Two opposite corners, then the cells just right of and above the upper one: the count alone
    // would not notice a shifted board.
    EXPECT_TRUE(w.Board().Contains(Cell{-5, -3}));
    EXPECT_TRUE(w.Board().Contains(Cell{1, 5}));
    EXPECT_FALSE(w.Board().Contains(Cell{2, 5}));
    EXPECT_FALSE(w.Board().Contains(Cell{1, 6}));
}

}  // namespace
