// The shipped start board as a new player meets it: the grocery basket gives eggs, keeps giving
// after its recharge, and two of them merged free the trapped milk.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BoardTestSupport.h"

namespace {

using namespace BoardTest;

// Returns the first cell whose description equals the text in full, or nullopt when there is none.
// The exact match matters: "Groceries 1" does not find a cell described as "Groceries 1 trapped".
std::optional<Cell> FindCell(BoardWorld& w, const std::string& text) {
    for (const auto& [cell, described] : w.Contents())
        if (described == text) return Cell{cell.first, cell.second};
    return std::nullopt;
}

int CountOf(BoardWorld& w, const std::string& text) {
    int n = 0;
    for (const auto& [cell, described] : w.Contents()) n += described == text;
    return n;
}

// Taps the selected producer `times` times, letting each item land.
void TapTimes(BoardWorld& w, Cell producer, int times) {
    for (int i = 0; i < times; ++i) {
        w.Tap(producer);
        w.Settle();
    }
}

class StartBoard : public testing::Test {
protected:
    // The failure is added rather than asserted because a fatal assertion returns, which a
    // constructor does not allow. The test body still runs after it, with the basket at {0, 0}.
    StartBoard() : w(nullptr, true) {
        w.Energy(100);
        w.Start();
        const auto found = FindCell(w, "ProducerGroceries 0");
        if (found)
            basket = *found;
        else
            ADD_FAILURE() << "no grocery basket on the start board";
    }
    BoardWorld w;
    Cell basket{};
};

TEST_F(StartBoard, TheGroceryBasketGivesItsWholeSupplyAndAgainAfterItsRecharge) {
    w.SelectAndTap(basket);
    TapTimes(w, basket, 3);
    EXPECT_EQ(CountOf(w, "Groceries 0"), 4) << "the basket holds four eggs";
    // Read only once the supply is used up (one item from the select-and-tap, three from the
    // taps), so the next tap is the sole thing that could change the balance.
    const int energy = w.Wallet().EnergyBalance();
    TapTimes(w, basket, 1);
    EXPECT_EQ(CountOf(w, "Groceries 0"), 4) << "an empty basket gives nothing";
    EXPECT_EQ(w.Wallet().EnergyBalance(), energy) << "nor takes energy";

    w.app.clock.Advance(6 * 60 + 1);  // its recharge
    w.Seconds(2);
    TapTimes(w, basket, 4);
    // The first four eggs are still lying on the board, so four more make eight.
    EXPECT_EQ(CountOf(w, "Groceries 0"), 8) << "the recharged basket gives four more";
}

TEST_F(StartBoard, TheTrappedMilkIsFreedByTheFirstMergeOntoIt) {
    const auto milk = FindCell(w, "Groceries 1 trapped");
    ASSERT_TRUE(milk) << "no trapped milk on the start board";
    w.SelectAndTap(basket);
    TapTimes(w, basket, 1);
    // Fatal on purpose: the drag below indexes eggs[0] and eggs[1].
    ASSERT_EQ(CountOf(w, "Groceries 0"), 2);
    std::vector<Cell> eggs;
    for (const auto& [cell, described] : w.Contents())
        if (described == "Groceries 0") eggs.push_back({cell.first, cell.second});
    w.Drag(eggs[0], eggs[1]);
    const auto made = FindCell(w, "Groceries 1");
    ASSERT_TRUE(made) << "two eggs make a milk";
    w.Drag(*made, *milk);
    EXPECT_EQ(w.Describe(*milk), "Groceries 2") << "the merge frees the trapped one";
}

}  // namespace
