// A running producer-tile event's tile dropped by a producer: only producers that cost energy
// ask, the tile lands next to the producer at the energy boost's level capped at its chain's last
// level, and a full board sends it to the head of the reward queue.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "board/IProducerEventTile.h"
#include "board/RewardQueueCommand.h"

namespace {

using namespace BoardTest;
using Pebblefen::Board::IProducerEventTile;

// The event's answer as the test sets it; counts the questions.
class FakeEventTile final : public IProducerEventTile {
public:
    bool ShouldProduceTile(TileType& type, int& level, int& maxLevel) override {
        ++asked;
        type = drop ? TileType::Magic : TileType::None;
        level = 0;
        maxLevel = drop ? lastLevel : 0;
        return drop;
    }
    bool drop = true;
    int lastLevel = 2;
    int asked = 0;
};

class EventTileDrop : public testing::Test {
protected:
    void StartWith(std::vector<Item> items) {
        w.installGame = [this](Di::Container& c) { c.Bind<IProducerEventTile>().FromInstance(eventTile); };
        w.BoardWith(std::move(items));
        w.Start();
    }
    int CountOf(const std::string& text) {
        int n = 0;
        for (const auto& [cell, t] : w.Contents()) n += t.rfind(text, 0) == 0;
        return n;
    }

    BoardWorld w;
    std::shared_ptr<FakeEventTile> eventTile = std::make_shared<FakeEventTile>();
};

TEST_F(EventTileDrop, AProducerThatCostsEnergyDropsTheEventTileBesideItsItem) {
    StartWith({{-2, 1, "ProducerWood", 0}});
    w.SelectAndTap({-2, 1});
    EXPECT_EQ(CountOf("Wood 0"), 1);
    EXPECT_EQ(CountOf("Magic 0"), 1);
    EXPECT_EQ(eventTile->asked, 1);
    int saved = 0;
    for (const auto& [key, tile] : w.Saved().KeysAndValues()) saved += tile.Type == TileType::Magic;
    EXPECT_EQ(saved, 1) << "the event tile is saved with the board";
}

TEST_F(EventTileDrop, NoDropWhenTheEventSaysNo) {
    eventTile->drop = false;
    StartWith({{-2, 1, "ProducerWood", 0}});
    w.SelectAndTap({-2, 1});
    EXPECT_EQ(CountOf("Wood 0"), 1);
    EXPECT_EQ(CountOf("Magic"), 0);
}

TEST_F(EventTileDrop, AProducerThatCostsNoEnergyNeverAsks) {
    // The passive stone producer fills its neighbours for free.
    StartWith({{-2, 1, "ProducerStone", 0}});
    w.Settle();
    EXPECT_GE(CountOf("Stone 0"), 1);
    EXPECT_EQ(eventTile->asked, 0);
    EXPECT_EQ(CountOf("Magic"), 0);
}

struct BoostCase {
    int boostLevel;
    int lastLevel;
    int droppedLevel;
};

class EventTileBoost : public EventTileDrop, public testing::WithParamInterface<BoostCase> {};

TEST_P(EventTileBoost, TheEnergyBoostLiftsTheTileUpToItsChainsLastLevel) {
    eventTile->lastLevel = GetParam().lastLevel;
    w.EnergyBoostLevel(GetParam().boostLevel);
    w.settings->unlockLevel2 = 1;
    StartWith({{-2, 1, "ProducerWood", 0}});
    w.SelectAndTap({-2, 1});
    EXPECT_EQ(CountOf("Magic " + std::to_string(GetParam().droppedLevel)), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, EventTileBoost,
                         testing::Values(BoostCase{0, 2, 0}, BoostCase{2, 4, 2}, BoostCase{2, 1, 1}));

TEST_F(EventTileDrop, AFullBoardQueuesTheEventTileAtTheHead) {
    // Every cell taken but one: the produced item takes it, the event tile finds none.
    std::vector<Item> items{{-2, 1, "ProducerWood", 0}};
    bool leftOne = false;
    for (Cell c : AllCells()) {
        if (c == Cell{-2, 1}) continue;
        if (!leftOne && c == Cell{-2, 2}) {
            leftOne = true;
            continue;
        }
        items.push_back({c.x, c.y, "Stone", 2});
    }
    ASSERT_TRUE(leftOne);
    StartWith(items);
    w.SelectAndTap({-2, 1});
    EXPECT_EQ(w.Describe({-2, 2}), "Wood 0");
    const auto& queue = w.Saved().RewardQueue;
    ASSERT_FALSE(queue.empty());
    EXPECT_EQ(queue.front().Type, TileType::Magic);
    EXPECT_EQ(CountOf("Magic"), 0);
}

}  // namespace
