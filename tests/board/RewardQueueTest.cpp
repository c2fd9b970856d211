// The reward queue on the board: additions at the head or the tail, deletions by type, and the
// button that shows the head item and the count and releases the head onto the board. A random
// reward box at the head opens through the ledger under the item's claim key; a card pack waits
// with a message; a board item leaves the queue only once its tile exists.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "board/MergeGrid.h"
#include "board/RewardQueueButton.h"
#include "board/RewardQueueCommand.h"
#include "data/records/MergeGridState.h"
#include "data/records/RewardLedgerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/RewardLedger.h"

namespace {

using namespace BoardTest;
using Pebblefen::Board::RewardQueueButton;
using Pebblefen::Board::RewardQueueCommand;
using Pebblefen::Data::RewardQueueItem;

// Turns the queue into "type level" texts from head to tail, so one comparison checks both content
// and order.
std::vector<std::string> Describe(const std::deque<RewardQueueItem>& queue) {
    std::vector<std::string> out;
    for (const auto& item : queue)
        out.push_back(Pebblefen::Data::ToString(item.Type) + " " + std::to_string(item.Level));
    return out;
}

// The world is not started here, because a test that needs tiles has to lay out the board before
// it calls Start().
class Queue : public testing::Test {
protected:
    RewardQueueCommand& Command() { return *w.game->Resolve<RewardQueueCommand>(); }
    RewardQueueButton& Button() { return *w.game->Resolve<RewardQueueButton>(); }
    // A reference to the live record, so it shows each change at once and before any reading from
    // disk.
    std::deque<RewardQueueItem>& Items() { return w.Saved().RewardQueue; }
    // Settles after the click, so that the release has run to its end before the queue and the
    // board are checked.
    void Tap() {
        Button().Button->onClick.Invoke();
        w.Settle();
    }
    void Queued(std::vector<std::pair<TileType, int>> items, bool withIds = true) {
        for (auto [type, level] : items)
            Items().push_back({type, level, -1, -1, 0, withIds ? "id-" + Pebblefen::Data::ToString(type) : ""});
    }
    std::string CountText() { return Button().Count->text; }
    bool Shown() { return Button().IsEnabled(); }

    BoardWorld w;
};

TEST_F(Queue, PushPutsAnItemAtTheHeadAndEnqueueAtTheTailEachSavedAtOnce) {
    w.Start();
    Command().Enqueue(TileType::Wood, 1, -1, -1, "None", 0);
    Command().Enqueue(TileType::Stone, 2, -1, -1, "None", 0);
    // Pushed last but expected first: Chest goes ahead of Wood and Stone, which keep the order
    // they were added in.
    Command().Push(TileType::Chest, 0, -1, -1, "None", 0);
    EXPECT_EQ(Describe(Items()), (std::vector<std::string>{"Chest 0", "Wood 1", "Stone 2"}));
    // 32 hexadecimal digits and four hyphens make the 36 characters.
    EXPECT_EQ(Items().front().Id.size(), 36u) << "a new identifier, in its hyphenated form";
    const auto saved = w.ReadFromDisk<BoardWorld::GridState>();
    EXPECT_EQ(Describe(saved->Grids.at("Inventory").RewardQueue), Describe(Items()));
    EXPECT_EQ(w.analytics->Named("RewardEnqueue").size(), 0u) << "batched";
}

TEST_F(Queue, DeletingATypeKeepsTheOthersInOrder) {
    w.Start();
    // The two Wood items are not neighbours, so the deletion has to go through the whole queue and
    // close both gaps without reordering Stone and Chest.
    for (auto [type, level] :
         {std::pair{TileType::Wood, 1}, {TileType::Stone, 2}, {TileType::Wood, 3}, {TileType::Chest, 1}})
        Command().Enqueue(type, level, -1, -1, "None", 0);
    Command().DeleteAll(TileType::Wood);
    EXPECT_EQ(Describe(Items()), (std::vector<std::string>{"Stone 2", "Chest 1"}));
    Command().DeleteAll({TileType::Stone, TileType::Chest});
    EXPECT_TRUE(Items().empty());
}

TEST_F(Queue, TheButtonShowsTheHeadItemAndTheCountOnTheMainBoardOnly) {
    w.BoardWith({{0, 0, "Wood", 1}});
    w.Start();
    EXPECT_FALSE(Shown()) << "nothing waits";
    Command().Enqueue(TileType::Stone, 2, -1, -1, "None", 0);
    Command().Enqueue(TileType::Wood, 1, -1, -1, "None", 0);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(CountText(), "2");
    EXPECT_TRUE(Button().Pointer->ActiveSelf()) << "a new player sees the hand";
    // The hand is for players at the starting level only: with XpLevel at 1 it is gone after the
    // next push, though items still wait.
    w.Player().XpLevel = 1;
    Command().Push(TileType::Wood, 2, -1, -1, "None", 0);
    EXPECT_EQ(CountText(), "3");
    EXPECT_FALSE(Button().Pointer->ActiveSelf());
    // A shrine board shows its own (empty) queue: the button hides.
    Command().SetActiveQueue("Shrine");
    EXPECT_FALSE(Shown());
    Command().SetActiveQueue("Inventory");
    EXPECT_TRUE(Shown());
}

TEST_F(Queue, ATapReleasesTheHeadOntoTheBoardAndSavesTheQueueWithTheTile) {
    w.BoardWith({{0, 0, "Wood", 1}});
    w.Start();
    Command().Enqueue(TileType::Stone, 2, -1, -1, "None", 0);
    Command().Enqueue(TileType::Wood, 3, -1, -1, "None", 0);
    Tap();
    EXPECT_EQ(Describe(Items()), (std::vector<std::string>{"Wood 3"}));
    int stones = 0;
    // The cell is left open: the tile may land on any free one, as long as exactly one Stone 2
    // appears.
    for (const auto& [cell, text] : w.Contents()) stones += text == "Stone 2";
    EXPECT_EQ(stones, 1) << "the item is a tile on the board";
    const auto saved = w.ReadFromDisk<BoardWorld::GridState>();
    EXPECT_EQ(saved->Grids.at("Inventory").RewardQueue.size(), 1u);
    int savedStones = 0;
    // Queue and tile are read from the same saved state. If only one of them had been saved, the
    // item would be lost or doubled on the next load.
    for (const auto& [pos, tile] : saved->Grids.at("Inventory").KeysAndValues())
        savedStones += tile.Type == TileType::Stone;
    EXPECT_EQ(savedStones, 1);
    Tap();
    EXPECT_TRUE(Items().empty());
    EXPECT_FALSE(Shown());
    Tap();  // nothing waits: nothing changes
    EXPECT_TRUE(Items().empty());
}

TEST_F(Queue, OnAFullBoardABoardItemWaitsAtTheHead) {
    std::vector<Item> full;
    // Every cell gets a tile, so the released item has nowhere to go and must stay queued.
    for (const auto& cell : AllCells()) full.push_back({cell.x, cell.y, "Stone", 0});
    w.BoardWith(full);
    w.Start();
    Command().Enqueue(TileType::Wood, 1, -1, -1, "None", 0);
    ASSERT_TRUE(w.Board().IsFull());
    Tap();
    EXPECT_EQ(Describe(Items()), (std::vector<std::string>{"Wood 1"}));
}

TEST_F(Queue, AnItemWhoseTileFindsNoCellAfterAllStaysInTheQueue) {
    w.BoardWith({{0, 0, "Wood", 1}});
    w.Start();
    Command().Enqueue(TileType::Stone, 2, -1, -1, "None", 0);
    // The board loses its cells without noticing (its full flag is from before): a model with no
    // cell at all.
    w.Board().Model().SetShape({});
    // The board still reports room, so the tap gets past the full check and fails only when the
    // tile is made. The item survives because it leaves the queue after its tile exists, not
    // before.
    ASSERT_FALSE(w.Board().IsFull());
    Tap();
    EXPECT_EQ(Describe(Items()), (std::vector<std::string>{"Stone 2"})) << "not lost";
}

TEST_F(Queue, ACardPackAtTheHeadWaitsWithAMessage) {
    w.Start();
    Command().Enqueue(TileType::PackCrystalBall, 0, -1, -1, "None", 0);
    Command().Enqueue(TileType::Wood, 1, -1, -1, "None", 0);
    Tap();
    // The pack also holds back the Wood behind it, even though the board has room: only the head
    // is ever released.
    EXPECT_EQ(Describe(Items()), (std::vector<std::string>{"PackCrystalBall 0", "Wood 1"}));
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_TRUE(Button().CardPack->ActiveSelf()) << "the head shows its card-pack badge";
}

}  // namespace
