// A first look: the board seeds the main grid and two equal items merge.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"

namespace {

using namespace BoardTest;

TEST(BoardSmoke, TheMainGridIsSeededFromItsLayout) {
    BoardWorld w;
    w.Start();
    EXPECT_EQ(w.Describe({-2, 5}), "BlockedTile 0");
    EXPECT_EQ(w.Describe({-3, 1}), "ProducerWood 0");
    EXPECT_EQ(w.Describe({-2, 0}), "Stone 0 boxed");
    EXPECT_EQ(w.Board().Tiles().size(), 6u);
    EXPECT_FALSE(w.Saved().ShouldSeedGrid);
    EXPECT_EQ(w.Saved().MergeGrid.size(), 6u);
}

TEST(BoardSmoke, TwoEqualItemsMerge) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 2}, {0, 1, "Wood", 2}});
    w.Start();
    w.Drag({0, 0}, {0, 1});
    EXPECT_EQ(w.Describe({0, 1}), "Wood 3");
    EXPECT_EQ(w.Describe({0, 0}), "-");
}

}  // namespace
