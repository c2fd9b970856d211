// Letting go of a dragged item: the outcomes in their fixed order (move, boosters, wand, merge,
// feed or displace, snap back), the swap on a full board, the drag threshold, a second finger.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "BoardTestSupport.h"
#include "board/BoardSignals.h"
#include "data/records/ProducerState.h"
#include "platform/ui/WorldTransform.h"

namespace {

using namespace BoardTest;
using Pebblefen::Board::CellText;

// A cell and what Describe must return for it: kind and level as in "Wood 1", with " trapped"
// added for a trapped item, or "-" for a free cell.
struct Expect {
    Cell cell;
    const char* text;
};

struct DropCase {
    const char* name;
    std::vector<Item> items;
    Cell from;
    // The drop point: a cell, or a cell and an offset in world units from its centre.
    Cell to;
    Engine::Vec2 offset;
    std::vector<Expect> after;
};

class DropResolution : public testing::TestWithParam<DropCase> {};

TEST_P(DropResolution, TheFirstOutcomeThatAppliesWins) {
    BoardWorld w;
    w.BoardWith(GetParam().items);
    w.Start();
    // The offset is added to the centre of the target cell, so a case that leaves it empty drops
    // exactly on the centre.
    w.DragToWorld(GetParam().from, w.Board().CellCenter(GetParam().to) + GetParam().offset);
    for (const Expect& e : GetParam().after) EXPECT_EQ(w.Describe(e.cell), e.text) << CellText(e.cell);
    // Whatever happened, the saved grid holds what the registry holds.
    EXPECT_EQ(w.Saved().MergeGrid.size(), w.Board().Tiles().size());
    // The sizes are equal, so finding each registry cell in the save also rules out leftovers,
    // such as an entry still standing under the cell a moved item came from.
    for (const auto& [cell, tile] : w.Board().Tiles()) {
        // Stops the test on a missing key, so that Get below is only asked for keys the save has.
        ASSERT_TRUE(w.Saved().ContainsKey(Pebblefen::Board::KeyOf(cell))) << CellText(cell);
        EXPECT_EQ(w.Saved().Get(Pebblefen::Board::KeyOf(cell)).Type, tile->Type());
        EXPECT_EQ(w.Saved().Get(Pebblefen::Board::KeyOf(cell)).Level, tile->Level());
    }
}

// Each row leaves only one outcome to win. Two Wood 2 merge into Wood 3, but two Wood 4 are at the
// end of their chain, so the same drop displaces instead. A displaced occupant of {0, 1} goes to
// {0, 2} and not to {0, 0}, the cell the dragged item has just left, though both are one step
// away. Scissors on Wood 2 give two Wood 1, the second one on the neighbouring free cell.
INSTANTIATE_TEST_SUITE_P(
    Rows, DropResolution,
    testing::Values(
        DropCase{"OntoAFreeCellItMoves", {{0, 0, "Wood", 1}}, {0, 0}, {0, 1}, {}, {{{0, 1}, "Wood 1"}, {{0, 0}, "-"}}},
        DropCase{"ScissorsSplitTheTargetInTwoOfTheLevelBelow",
                 {{-2, 1, "BoosterScissors", 0}, {0, 1, "Wood", 2}},
                 {-2, 1},
                 {0, 1},
                 {},
                 {{{0, 1}, "Wood 1"}, {{0, 2}, "Wood 1"}, {{-2, 1}, "-"}}},
        DropCase{"AMirrorMergesTheTargetUpOnce",
                 {{-2, 1, "BoosterMergeMirror", 0}, {0, 1, "Wood", 1}},
                 {-2, 1},
                 {0, 1},
                 {},
                 {{{0, 1}, "Wood 2"}, {{-2, 1}, "-"}}},
        DropCase{"TheWandSnapsBack",
                 {{-2, 1, "BoosterPowerWand", 0}, {0, 1, "Wood", 1}},
                 {-2, 1},
                 {0, 1},
                 {},
                 {{{-2, 1}, "BoosterPowerWand 0"}, {{0, 1}, "Wood 1"}}},
        DropCase{"EqualItemsMerge",
                 {{0, 0, "Wood", 2}, {0, 1, "Wood", 2}},
                 {0, 0},
                 {0, 1},
                 {},
                 {{{0, 1}, "Wood 3"}, {{0, 0}, "-"}}},
        DropCase{"TheOccupantGoesToTheFreeCellNearestTheDrop",
                 {{0, 0, "Wood", 1}, {0, 1, "Stone", 0}},
                 {0, 0},
                 {0, 1},
                 {},
                 {{{0, 1}, "Wood 1"}, {{0, 2}, "Stone 0"}, {{0, 0}, "-"}}},
        DropCase{"AWaitingProducerTakesTheItemItNeeds",
                 {{0, 0, "Wood", 2}, WithSupply({0, 1, "ProducerOre", 0}, 0)},
                 {0, 0},
                 {0, 1},
                 {},
                 {{{0, 0}, "-"}, {{0, 1}, "ProducerOre 0"}}},
        DropCase{"AnItemAtTheTopOfItsChainDisplacesItsEqual",
                 {{0, 0, "Wood", 4}, {0, 1, "Wood", 4}},
                 {0, 0},
                 {0, 1},
                 {},
                 {{{0, 1}, "Wood 4"}, {{0, 2}, "Wood 4"}, {{0, 0}, "-"}}},
        DropCase{"ATrappedOccupantStaysAndTheItemSnapsBack",
                 {{0, 0, "Wood", 1}, Trapped({0, 1, "Stone", 0})},
                 {0, 0},
                 {0, 1},
                 {},
                 {{{0, 0}, "Wood 1"}, {{0, 1}, "Stone 0 trapped"}}},
        DropCase{"BackOnItsOwnCellItSnapsBack",
                 {{0, 0, "Wood", 1}, {0, 1, "Wood", 1}},
                 {0, 0},
                 {0, 0},
                 {0.3f, 0.3f},
                 {{{0, 0}, "Wood 1"}, {{0, 1}, "Wood 1"}}},
        DropCase{"OffTheBoardItSnapsBack", {{0, 0, "Wood", 1}}, {0, 0}, {4, 0}, {}, {{{0, 0}, "Wood 1"}}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The table row for feeding sees only kind and level, which feeding does not change. Here the
// producer's own list of needed items is checked.
TEST(Drop, TheFedProducerHasItsItemAndCanProduceAgain) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 2}, WithSupply({0, 1, "ProducerOre", 0}, 0)});
    w.Start();
    auto* producer = w.SingleAt({0, 1});
    // Pins the start: with no supply the producer waits for exactly one item, so a single drop can
    // satisfy it. The assertion also keeps the later checks from passing on a list that was empty
    // all along.
    ASSERT_EQ(producer->ProducerState()->RequiredRechargeItems.size(), 1u);
    w.Drag({0, 0}, {0, 1});
    EXPECT_TRUE(producer->ProducerState()->RequiredRechargeItems.empty());
    // The saved record has its own producer state, so it is checked apart from the live tile; a
    // drop that changed only the tile would bring the need back after loading.
    EXPECT_TRUE(w.Saved().Get({0, 1, 0}).ProducerState->RequiredRechargeItems.empty());
}

TEST(Drop, OnAFullBoardTheTwoItemsSwap) {
    std::vector<Item> items;
    // Stone on all cells but two, 63 - 2 = 61, and then the two Wood items. Their levels differ,
    // so they cannot merge, and with no free cell the occupant can only go where the dragged item
    // came from.
    for (Cell c : AllCells())
        if (!(c == Cell{0, 0}) && !(c == Cell{0, 1})) items.push_back({c.x, c.y, "Stone", 0});
    items.push_back({0, 0, "Wood", 1});
    items.push_back({0, 1, "Wood", 2});
    BoardWorld w;
    w.BoardWith(items);
    w.Start();
    ASSERT_TRUE(w.Board().IsFull());
    w.Drag({0, 0}, {0, 1});
    EXPECT_EQ(w.Describe({0, 1}), "Wood 1");
    EXPECT_EQ(w.Describe({0, 0}), "Wood 2");
    EXPECT_EQ(w.Board().Tiles().size(), 63u);
}

TEST(Drop, ASwapOnAFullBoardIsAnnouncedStepByStep) {
    std::vector<Item> items;
    for (Cell c : AllCells())
        if (!(c == Cell{0, 0}) && !(c == Cell{0, 1})) items.push_back({c.x, c.y, "Stone", 0});
    items.push_back({0, 0, "Wood", 1});
    items.push_back({0, 1, "Wood", 2});
    BoardWorld w;
    w.BoardWith(items);
    w.Start();
    // Subscribed to after Start, so the signals of building the board are not in the list. The
    // vector is declared before the subscriptions that write to it by reference, and therefore
    // outlives their handles.
    std::vector<std::string> heard;
    auto& bus = w.global.Bus();
    using Pebblefen::Board::MergeGrid;
    auto a = bus.Subscribe<Pebblefen::Board::TileUpdateSignal>([&](const Pebblefen::Board::TileUpdateSignal& s) {
        heard.push_back("tile " + ToString(s.Type) + " " + std::to_string(s.Level));
    });
    auto b = bus.Subscribe<MergeGrid::GridUpdatedSignal>([&] { heard.push_back("grid"); });
    auto c = bus.Subscribe<MergeGrid::FullGridSignal>(
        [&](const MergeGrid::FullGridSignal& s) { heard.push_back(s.IsGridFull ? "full" : "not full"); });
    // The order is part of the check: a tile signal comes before the grid signal that belongs to
    // it, and "full" is heard after the first item is recorded but before the second is announced.
    w.Drag({0, 0}, {0, 1});
    // The occupant leaves unannounced, the dragged item is recorded on its cell, the occupant on
    // the cell the dragged item left.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"not full", "not full", "tile Wood 1", "grid", "full", "tile Wood 2", "grid"}));
}

TEST(Drop, TheDraggedItemFollowsTheFingerOnlyPastTheThreshold) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 1}});
    w.Start();
    auto* tile = w.SingleAt({0, 0});
    const Engine::Vec2 centre = w.Board().CellCenter({0, 0});
    w.Press({0, 0});
    // The two moves bracket the threshold: 0.09 world units from the centre must not start a drag,
    // 0.12 must. A frame runs after each move so that the board sees the pointer's new place.
    w.MoveToWorld(centre + Engine::Vec2{0.09f, 0});
    w.Frames(1);
    EXPECT_FALSE(tile->IsDragging());
    w.MoveToWorld(centre + Engine::Vec2{0.12f, 0});
    w.Frames(1);
    EXPECT_TRUE(tile->IsDragging());
    // Once dragging, the tile sits under the finger at the full 0.12. If the threshold were taken
    // off the distance, it would be at most 0.03 from the centre and fail the tolerance of 0.02.
    EXPECT_NEAR(Engine::WorldPositionOf(tile->Object()).x, centre.x + 0.12f, 0.02f);
    w.Release();
    w.Settle();
    EXPECT_FALSE(tile->IsDragging());
    EXPECT_NEAR(Engine::WorldPositionOf(tile->Object()).x, centre.x, 1e-3);
    // The drop on its own cell brings the tile back to the centre but leaves it selected.
    EXPECT_EQ(w.Board().SelectedTile().get(), tile);
}

TEST(Drop, AReleaseWithASecondFingerDownIsIgnored) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 1}});
    w.Start();
    auto* tile = w.SingleAt({0, 0});
    w.Press({0, 0});
    w.MoveTo({0, 2});
    w.Press({-4, -2}, 1);  // a second finger somewhere else
    w.Release();           // the first finger lets go while the second is down
    w.Settle();
    // The drag is neither finished nor undone. The board still has the item on {0, 0}, because its
    // cell changes on the drop and not while it follows the finger.
    EXPECT_TRUE(tile->IsDragging());
    EXPECT_EQ(w.Describe({0, 0}), "Wood 1");
    EXPECT_EQ(w.Describe({0, 2}), "-");
}

TEST(Selection, ATapSelectsATileAndATapOnAFreeCellDeselects) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 1}});
    w.Start();
    std::vector<bool> selected;
    auto sub = w.global.Bus().Subscribe<Pebblefen::Board::MergeGrid::SelectionChangedSignal>(
        [&](const Pebblefen::Board::MergeGrid::SelectionChangedSignal& s) { selected.push_back(s.IsTileSelected); });
    w.Tap({0, 0});
    EXPECT_EQ(w.Board().SelectedTile(), w.TileAt({0, 0}));
    EXPECT_TRUE(w.SingleAt({0, 0})->IsHighlighted());
    // Calling back on an empty vector is undefined, so the test stops here if no selection signal
    // was heard.
    ASSERT_FALSE(selected.empty());
    EXPECT_TRUE(selected.back());

    // With the block on, the same tap on a free cell leaves the selection as it is; with it off,
    // the tap clears selection and highlight, and the last signal reports that nothing is
    // selected.
    w.Board().BlockDeselect = true;
    w.Tap({-3, 3});
    EXPECT_EQ(w.Board().SelectedTile(), w.TileAt({0, 0}));
    w.Board().BlockDeselect = false;
    w.Tap({-3, 3});
    EXPECT_EQ(w.Board().SelectedTile(), nullptr);
    EXPECT_FALSE(w.SingleAt({0, 0})->IsHighlighted());
    EXPECT_FALSE(selected.back());
}

TEST(Selection, WhileOneTileHoldsThePointerLockAnotherCannotBePickedUp) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 1}, {-4, -2, "Stone", 0}});
    w.Start();
    w.Press({0, 0});
    w.Press({-4, -2}, 1);
    EXPECT_TRUE(w.SingleAt({0, 0})->IsSelected());
    EXPECT_FALSE(w.SingleAt({-4, -2})->IsSelected());
    // Both fingers are lifted and a frame runs before the next tap.
    w.Release(1);
    w.Release();
    w.Frames(1);
    // With no finger down the lock is free again.
    w.Tap({-4, -2});
    EXPECT_EQ(w.Board().SelectedTile(), w.TileAt({-4, -2}));
}

// The level of the scissors carries their charges: level 0 is used up by one cut, level 1 falls to
// 0. A declined question costs nothing and moves nothing.
TEST(Boosters, DeclinedScissorsSnapBackAndALevelOneScissorsKeepsACharge) {
    BoardWorld w;
    w.BoardWith({{-2, 1, "BoosterScissors", 1}, {0, 1, "Wood", 2}, {-4, 4, "Wood", 3}});
    w.confirmAnswer = false;
    w.Start();
    w.Drag({-2, 1}, {0, 1});
    EXPECT_EQ(w.questionsAsked, 1);
    EXPECT_EQ(w.Describe({-2, 1}), "BoosterScissors 1");
    EXPECT_EQ(w.Describe({0, 1}), "Wood 2");

    w.confirmAnswer = true;
    // Wood 3 becomes two Wood 2, one on the target's cell and one on the free cell next to it.
    w.Drag({-2, 1}, {-4, 4});
    EXPECT_EQ(w.Describe({-2, 1}), "BoosterScissors 0");  // one charge used, back on its cell
    EXPECT_EQ(w.Describe({-4, 4}), "Wood 2");
    EXPECT_EQ(w.Describe({-4, 5}), "Wood 2");
}

TEST(Boosters, ScissorsOnALevelZeroItemOrAProducerAreNotApplied) {
    BoardWorld w;
    w.BoardWith({{-2, 1, "BoosterScissors", 0}, {0, 1, "Wood", 0}, {0, -1, "ProducerWood", 1}});
    w.Start();
    w.Drag({-2, 1}, {0, 1});
    w.Drag({-2, 1}, {0, -1});
    // The drops are turned down before the player is asked. The targets are not displaced either,
    // as an ordinary item's occupant would be: the scissors simply go back to their cell.
    EXPECT_EQ(w.questionsAsked, 0);
    EXPECT_EQ(w.Describe({-2, 1}), "BoosterScissors 0");
    EXPECT_EQ(w.Describe({0, 1}), "Wood 0");
    EXPECT_EQ(w.Describe({0, -1}), "ProducerWood 1");
}

TEST(Boosters, TwoScissorsStackTheirCharges) {
    BoardWorld w;
    w.BoardWith({{-2, 1, "BoosterScissors", 0}, {0, 1, "BoosterScissors", 0}});
    w.Start();
    w.Drag({-2, 1}, {0, 1});
    // Level 0 is one charge, so 1 + 1 = 2 charges, which is level 1.
    EXPECT_EQ(w.Describe({0, 1}), "BoosterScissors 1");
    EXPECT_EQ(w.Describe({-2, 1}), "-");
}

}  // namespace
