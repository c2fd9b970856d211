// Producing from a board tile: a tap on a selected producer spends energy and drops an item on
// the nearest free cell; holding produces after 0.5 s and then every 0.1 s of fixed-step time;
// the energy boost, too little energy, exhausted producers, passive producers, and the board
// record written before the energy is taken.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "data/records/ProducerState.h"
#include "rewards/CurrencyTracker.h"

namespace {

using namespace BoardTest;

int Count(BoardWorld& w, const std::string& text) {
    int n = 0;
    for (const auto& [cell, t] : w.Contents()) n += t == text;
    return n;
}

TEST(Produce, TheFirstTapSelectsTheSecondSpendsEnergyAndDropsOnTheNearestFreeCell) {
    BoardWorld w;
    // The producer's up neighbour is taken: the item goes up-left.
    w.BoardWith({{-2, 1, "ProducerWood", 0}, {-2, 2, "Stone", 0}});
    w.Start();
    const int energy = w.EnergyBalance();
    w.Tap({-2, 1});
    w.Settle();
    EXPECT_EQ(w.EnergyBalance(), energy);
    EXPECT_EQ(w.Board().Tiles().size(), 2u);
    EXPECT_EQ(w.Board().SelectedTile(), w.TileAt({-2, 1}));

    w.Tap({-2, 1});
    w.Settle();
    EXPECT_EQ(w.EnergyBalance(), energy - 1);
    EXPECT_EQ(w.Describe({-3, 2}), "Wood 0");
    EXPECT_EQ(w.Saved().Get({-3, 2, 0}).Type, TileType::Wood);
    EXPECT_EQ(w.SingleAt({-2, 1})->ProducerState()->Supply, 19);
    EXPECT_EQ(w.Saved().Get({-2, 1, 0}).ProducerState->Supply, 19);
}

TEST(Produce, HoldingProducesAfterHalfASecondThenEveryTenthOfASecond) {
    BoardWorld w;
    w.BoardWith({{-2, 1, "ProducerWood", 0}});
    w.Start();
    w.Tap({-2, 1});  // select it
    const int energy = w.EnergyBalance();
    auto produced = [&] { return static_cast<int>(w.Board().Tiles().size()) - 1; };

    w.Press({-2, 1});
    w.Seconds(0.45);
    EXPECT_EQ(produced(), 0);
    w.Seconds(0.12);  // past 0.5 s held
    EXPECT_EQ(produced(), 1);
    w.Seconds(0.43);  // 1.0 s held: 0.52, 0.64, 0.76, 0.88, 1.00 in 0.02-second fixed steps
    EXPECT_GE(produced(), 4);
    EXPECT_LE(produced(), 5);
    const int held = produced();

    // Letting go: the release is a tap and produces once more.
    w.Release();
    w.Settle();
    EXPECT_EQ(produced(), held + 1);
    EXPECT_EQ(w.EnergyBalance(), energy - (held + 1));
    const auto holds = w.analytics->Named("GridAction");
    ASSERT_FALSE(holds.empty());
    EXPECT_EQ(holds.back().Get("Reason"), "TapAndHoldProducer");
    EXPECT_EQ(holds.back().Get("Value"), std::to_string(held));
    EXPECT_EQ(holds.back().Get("TileType"), "ProducerWood");
}

TEST(Produce, MovingTheFingerOffTheProducerStopsTheHold) {
    BoardWorld w;
    w.BoardWith({{-2, 1, "ProducerWood", 0}});
    w.Start();
    w.Tap({-2, 1});
    w.Press({-2, 1});
    w.Seconds(0.55);
    ASSERT_EQ(w.Board().Tiles().size(), 2u);
    // The finger takes the producer along (a drag): no more production while held elsewhere,
    // and letting go on its own cell puts it back without producing.
    w.MoveTo({-2, -2});
    w.Seconds(0.5);
    EXPECT_EQ(w.Board().Tiles().size(), 2u);
    w.MoveTo({-2, 1});
    w.Seconds(0.5);
    EXPECT_EQ(w.Board().Tiles().size(), 2u);
    w.Release();
    w.Settle();
    EXPECT_EQ(w.Board().Tiles().size(), 2u);
    EXPECT_EQ(w.Describe({-2, 1}), "ProducerWood 0");
}

struct BoostCase {
    int boostLevel;
    int energyTaken;
    int itemLevel;
};

class EnergyBoost : public testing::TestWithParam<BoostCase> {};

TEST_P(EnergyBoost, CostsTwiceTheLevelLessOneMoreAndLiftsTheItem) {
    BoardWorld w;
    w.BoardWith({{-2, 1, "ProducerWood", 0}});
    w.EnergyBoostLevel(GetParam().boostLevel);
    w.settings->unlockLevel2 = 1;  // a second boost level is open
    w.Start();
    const int energy = w.EnergyBalance();
    w.SelectAndTap({-2, 1});
    EXPECT_EQ(w.EnergyBalance(), energy - GetParam().energyTaken);
    EXPECT_EQ(w.Describe({-2, 2}), "Wood " + std::to_string(GetParam().itemLevel));
}

INSTANTIATE_TEST_SUITE_P(Levels, EnergyBoost,
                         testing::Values(BoostCase{0, 1, 0}, BoostCase{1, 2, 1}, BoostCase{2, 4, 2}));

TEST(Produce, TheBoostIsCappedToWhatThePlayersLevelOpens) {
    BoardWorld w;
    w.BoardWith({{-2, 1, "ProducerWood", 0}});
    w.EnergyBoostLevel(2);
    w.Start();  // the second level opens at level 999 only
    EXPECT_EQ(w.Player().EnergyBoostLevel, 1);
}

TEST(Produce, WithTooLittleEnergyNothingIsDrawnOrPaidAndThePlayerIsTold) {
    BoardWorld w;
    w.BoardWith({{-2, 1, "ProducerWood", 0}});
    w.Energy(0);
    w.Start();
    w.SelectAndTap({-2, 1});
    EXPECT_EQ(w.EnergyBalance(), 0);
    EXPECT_EQ(w.Board().Tiles().size(), 1u);
    EXPECT_EQ(w.SingleAt({-2, 1})->ProducerState()->Supply, 20);
    EXPECT_EQ(w.messages, (std::vector<std::string>{"Out of energy"}));
}

TEST(Produce, AnExhaustedProducerTurnsIntoItsExhaustionItemInPlace) {
    BoardWorld w;
    w.BoardWith({WithSupply({-2, 1, "Chest", 0}, 1)});
    w.Start();
    const int energy = w.EnergyBalance();
    w.SelectAndTap({-2, 1});
    EXPECT_EQ(w.Describe({-2, 1}), "Gold 0");
    EXPECT_EQ(w.Describe({-2, 2}), "Wood 1");
    EXPECT_FALSE(w.Saved().Get({-2, 1, 0}).ProducerState.has_value());
    EXPECT_EQ(w.Saved().Get({-2, 1, 0}).Type, TileType::Gold);
    EXPECT_EQ(w.EnergyBalance(), energy);  // a chest costs nothing
}

TEST(Produce, AnExhaustedProducerWithoutAnExhaustionItemDisappears) {
    BoardWorld w;
    w.BoardWith({WithSupply({-2, 1, "CoinBox", 0}, 1)});
    w.Start();
    w.SelectAndTap({-2, 1});
    EXPECT_EQ(w.Describe({-2, 1}), "-");
    EXPECT_EQ(w.Describe({-2, 2}), "Wood 2");
    EXPECT_FALSE(w.Saved().ContainsKey({-2, 1, 0}));
    EXPECT_EQ(w.analytics->Named("GridProducerRemoved").size(), 1u);
}

TEST(Produce, APassiveProducerFillsItsFreeNeighboursInOneFrameAsFarAsItsSupplyGoes) {
    BoardWorld w;
    // In the corner it has three neighbours; one is taken.
    w.BoardWith({WithSupply({-5, 5, "ProducerStone", 0}, 3), {-4, 5, "Wood", 0}});
    w.Start();
    EXPECT_EQ(w.Describe({-5, 4}), "Stone 0");
    EXPECT_EQ(w.Describe({-4, 4}), "Stone 0");
    EXPECT_EQ(w.SingleAt({-5, 5})->ProducerState()->Supply, 1);
    EXPECT_EQ(Count(w, "Stone 0"), 2);
}

TEST(Produce, OnAFullBoardATapProducesNothing) {
    std::vector<Item> items{{-2, 1, "ProducerWood", 0}};
    for (Cell c : AllCells())
        if (!(c == Cell{-2, 1})) items.push_back({c.x, c.y, "Stone", 0});
    BoardWorld w;
    w.BoardWith(items);
    w.Start();
    const int energy = w.EnergyBalance();
    w.SelectAndTap({-2, 1});
    EXPECT_EQ(w.EnergyBalance(), energy);
    EXPECT_EQ(w.SingleAt({-2, 1})->ProducerState()->Supply, 20);
}

TEST(Produce, TheEnergyTheSupplyAndTheNewItemAreOnDiskAtOnce) {
    BoardWorld w;
    w.BoardWith({{-2, 1, "ProducerWood", 0}});
    w.Start();
    w.Tap({-2, 1});
    w.Settle();
    w.Flush();
    const int energy = w.EnergyBalance();
    w.Tap({-2, 1});
    // No frame passes: nothing requested for later falls due, what is on disk is the tap's own.
    auto board = w.ReadFromDisk<BoardWorld::GridState>();
    const auto& grid = board->Grids.at(BoardWorld::GridState::InventoryKey);
    EXPECT_TRUE(grid.ContainsKey({-2, 2, 0}));
    ASSERT_TRUE(grid.ContainsKey({-2, 1, 0}));
    EXPECT_EQ(grid.Get({-2, 1, 0}).ProducerState->Supply, 19);
    auto player = w.ReadFromDisk<BoardWorld::PlayerState>();
    EXPECT_EQ(static_cast<int>(player->Currencies.at(Pebblefen::Data::CurrencyType::Energy)), energy - 1);
}

}  // namespace
