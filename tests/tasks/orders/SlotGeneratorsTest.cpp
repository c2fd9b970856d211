// The max-level and low-space generators on a board of the shipped content: which items count,
// what the order asks for, and what happens when nothing fits.
#include <gtest/gtest.h>

#include "OrdersWorld.h"
#include "orders/generation/DynamicOrderGeneration.h"
#include "orders/generation/LowGridSpaceOrderGenerator.h"
#include "orders/generation/MaxLevelOrderGenerator.h"
#include "orders/generation/RandomOrderGenerator.h"

namespace {

using namespace OrdersTest;
using namespace Pebblefen::Orders;
using BoardTest::Trapped;

// Joins the requirements in list order, so the expectations below pin the order as well as the
// contents. A free coffee of level 5 asked for once reads "Coffee 5 x1", and an empty list gives
// an empty string.
std::string Describe(const std::vector<Pebblefen::Data::TaskRequirement>& list) {
    std::string out;
    for (const auto& r : list)
        out += (out.empty() ? "" : ", ") + Pebblefen::Data::ToString(r.Type()) + " " + std::to_string(r.Level()) +
               " x" + std::to_string(r.QtyNeeded());
    return out;
}

// The id and the tile count reappear in the error details the tests compare. The fill percentages
// stay at their defaults here, so the low-space tests set both before they ask for an order.
Pebblefen::Data::DynamicOrderData::SlotEntry Slot(Pebblefen::Data::DynamicOrderData::SlotType type) {
    Pebblefen::Data::DynamicOrderData::SlotEntry slot;
    slot.Id = "Test1";
    slot.Type = type;
    slot.NumberOfTiles = 3;
    slot.MaxRequirements = 3;
    return slot;
}

// The order reports of errors (the order service reports every order it shows as well).
std::vector<AnalyticsTest::Sent> ErrorReports(OrdersWorld& w) {
    std::vector<AnalyticsTest::Sent> out;
    for (const auto& s : w.w.analytics->Named("OrderAction"))
        for (const auto& [key, value] : s.parameters)
            if (key == "Type" && value == "Error") out.push_back(s);
    return out;
}

// FilledBoard skips the first two cells because these two stand there; moving or adding a producer
// means changing its offset too.
std::vector<Item> Producers() { return {{-5, 5, "ProducerCoffee", 0}, {-4, 5, "ProducerBaking", 0}}; }

TEST(MaxLevelOrders, AskForCopiesOfTheFirstChainsTopItemTheBoardAndStorageHold) {
    OrdersWorld w;
    auto board = Producers();
    board.push_back({0, 0, "Coffee", 5});
    board.push_back({0, 1, "Coffee", 5});
    board.push_back(Trapped({0, 2, "Coffee", 5}, 1));
    // A second chain that also qualifies with exactly three items, yet must stay unused as long as
    // there are enough coffees.
    for (int i = 0; i < 3; ++i) board.push_back({1, i, "BakedGoods", 5});
    w.Start(board);
    w.Storage().Add(Pebblefen::Data::TileType::Coffee, 5, std::nullopt);
    auto generation = w.InWorld<DynamicOrderGeneration>();
    const auto slot = Slot(Pebblefen::Data::DynamicOrderData::SlotType::MaxLevel);
    ASSERT_TRUE(generation->CanGenerate(slot));
    auto order = generation->GenerateOrder(slot);
    // Two free on the board and one stored (the trapped one does not count).
    EXPECT_EQ(Describe(order.RequirementList), "Coffee 5 x1, Coffee 5 x1, Coffee 5 x1");
    EXPECT_EQ(order.GoldReward, 180);

    // With one coffee gone, the next chain in kind order.
    w.Storage().Remove(Pebblefen::Data::TileType::Coffee, 5, 1);
    // Two free coffees remain, fewer than the slot's NumberOfTiles of 3, so the whole chain drops
    // out instead of giving a shorter order.
    EXPECT_EQ(Describe(generation->GenerateOrder(slot).RequirementList),
              "BakedGoods 5 x1, BakedGoods 5 x1, BakedGoods 5 x1");
}

TEST(MaxLevelOrders, NothingToAskForGivesTheFallbackOrderAndReportsIt) {
    OrdersWorld w;
    w.Start(Producers());
    auto generation = w.InWorld<DynamicOrderGeneration>();
    const auto slot = Slot(Pebblefen::Data::DynamicOrderData::SlotType::MaxLevel);
    EXPECT_FALSE(generation->CanGenerate(slot));
    // GenerateOrder is called although CanGenerate refused: it still has to return a usable order,
    // and the report is the only sign that the slot found nothing.
    const auto order = generation->GenerateOrder(slot);
    EXPECT_EQ(Describe(order.RequirementList), "Coffee 2 x1");
    EXPECT_EQ(order.GoldReward, 5);
    const auto reports = ErrorReports(w);
    // Stops the test here on a wrong count, since reports[0] would otherwise index an empty
    // vector.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Get("Message"), "No max level tile was selected, using default");
    EXPECT_EQ(reports[0].Get("Details"), "slotId:Test1, numberOfTiles:3");
}

TEST(MaxLevelOrders, OnlyChainsThePlayersProducersMakeCount) {
    OrdersWorld w;
    w.Start({{-5, 5, "ProducerCoffee", 0}});
    auto generator = w.InWorld<DynamicOrderGeneration>();
    std::vector<Pebblefen::Data::TileType> chains;
    // The generators are bound under their common interface, so the cast picks out the one whose
    // cache is wanted.
    for (const auto& g : w.w.island->ResolveAll<IDynamicOrderGenerator>())
        if (auto maxLevel = std::dynamic_pointer_cast<MaxLevelOrderGenerator>(g))
            for (const auto& [type, top] : maxLevel->MaxLevelCache()) chains.push_back(type);
    EXPECT_EQ(chains, std::vector<Pebblefen::Data::TileType>{Pebblefen::Data::TileType::Coffee});
}

// A board filled to `count` of its 63 cells with coffee of rising levels (0 to 3), besides the
// producers.
std::vector<Item> FilledBoard(int count) {
    // The count includes the two producers: 60 gives 58 coffees. A count above 63 would read past
    // the end of the cells, and one below 2 still returns both producers.
    auto board = Producers();
    const auto cells = BoardTest::AllCells();  // the producers hold the first two
    for (int i = 0; static_cast<int>(board.size()) < count; ++i) {
        const auto cell = cells[static_cast<std::size_t>(i) + 2];
        board.push_back({cell.x, cell.y, "Coffee", i % 4});
    }
    return board;
}

TEST(LowSpaceOrders, AppearOnlyOnANearlyFullBoardAndAskForTheHighestFreeItemsOnce) {
    OrdersWorld w;
    auto board = FilledBoard(60);
    // Its level 4 is above every free coffee, so it would head the order if trapped items counted.
    // It still fills a cell, and needs one that FilledBoard(60) leaves empty.
    board.push_back(Trapped({1, -3, "BakedGoods", 4}, 1));
    w.Start(board);
    auto generation = w.InWorld<DynamicOrderGeneration>();
    auto slot = Slot(Pebblefen::Data::DynamicOrderData::SlotType::LowGridSpace);
    slot.PossiblyFillPercentage = 0.99f;
    slot.GuaranteeFillPercentage = 0.99f;
    EXPECT_FALSE(generation->CanGenerate(slot));  // 61 of 63 is below 99 %
    // 90 % of 63 cells is 56.7, which the 61 filled ones exceed.
    slot.PossiblyFillPercentage = 0.9f;
    slot.GuaranteeFillPercentage = 0.9f;
    ASSERT_TRUE(generation->CanGenerate(slot));
    for (int i = 0; i < 10; ++i) {
        const auto order = generation->GenerateOrder(slot);
        // An empty list would skip the loop below and pass unchecked.
        ASSERT_FALSE(order.RequirementList.empty());
        ASSERT_LE(order.RequirementList.size(), 3u);
        // Highest first, each (kind, level) once, the trapped baked goods never.
        for (std::size_t r = 0; r < order.RequirementList.size(); ++r) {
            EXPECT_EQ(order.RequirementList[r].Type(), Pebblefen::Data::TileType::Coffee);
            // Levels run 3, 2, 1 for up to three requirements, so a repeated or skipped level
            // fails here.
            EXPECT_EQ(order.RequirementList[r].Level(), 3 - static_cast<int>(r));
            EXPECT_EQ(order.RequirementList[r].QtyNeeded(), 1);
        }
    }
}

TEST(LowSpaceOrders, ABoardWithOnlyBlockedItemsGivesNone) {
    OrdersWorld w;
    std::vector<Item> board;
    // Just the coffees are trapped. The producers stay free, and the report's availableTiles:0
    // shows that they are not counted as items to ask for.
    for (auto item : FilledBoard(50)) board.push_back(item.type == "Coffee" ? Trapped(item, 1) : item);
    w.Start(board);
    auto generation = w.InWorld<DynamicOrderGeneration>();
    auto slot = Slot(Pebblefen::Data::DynamicOrderData::SlotType::LowGridSpace);
    // 50 of 63 cells is about 79 %, well over this threshold, so the refusal comes from the lack
    // of free items and not from the fill.
    slot.PossiblyFillPercentage = 0.5f;
    slot.GuaranteeFillPercentage = 0.5f;
    EXPECT_FALSE(generation->CanGenerate(slot));
    EXPECT_EQ(Describe(generation->GenerateOrder(slot).RequirementList), "Coffee 2 x1");
    ASSERT_EQ(ErrorReports(w).size(), 1u);
    EXPECT_EQ(ErrorReports(w)[0].Get("Details"), "slotId:Test1, availableTiles:0");
}

}  // namespace

namespace {

// Gives null when no such generator is bound; the caller asserts on it before use.
std::shared_ptr<RandomOrderGenerator> RandomGenerator(OrdersWorld& w) {
    for (const auto& g : w.w.island->ResolveAll<IDynamicOrderGenerator>())
        if (auto random = std::dynamic_pointer_cast<RandomOrderGenerator>(g)) return random;
    return nullptr;
}

// Matches the kind at whatever level; the table's key is ignored.
bool HasCandidate(const RandomOrderGenerator& g, Pebblefen::Data::TileType type) {
    for (const auto& [key, candidate] : g.Cache().Cache())
        if (candidate.first == type) return true;
    return false;
}

TEST(GeneratorSignals, ANewProducerOnTheBoardRebuildsTheValueTableAndPlainItemsDoNot) {
    OrdersWorld w;
    w.Start(Producers());
    auto random = RandomGenerator(w);
    ASSERT_TRUE(random);
    // Without this starting point, finding groceries at the end would prove nothing about the
    // rebuild.
    EXPECT_FALSE(HasCandidate(*random, Pebblefen::Data::TileType::Groceries));
    w.w.Board().PlaceNewTile({.Type = Pebblefen::Data::TileType::Coffee, .Level = 0});
    EXPECT_FALSE(random->IsRebuilding());
    w.w.Board().PlaceNewTile({.Type = Pebblefen::Data::TileType::ProducerGroceries, .Level = 0});
    // No frame has run since the placement, so the rebuild must start within PlaceNewTile itself.
    EXPECT_TRUE(random->IsRebuilding());
    // The wait has to come before the frame: the frame takes over the finished table, and without
    // the wait it could run while the worker is still busy.
    random->WaitForWorker();
    w.w.Frames(1);
    EXPECT_FALSE(random->IsRebuilding());
    // Neither the world's start nor the plain coffee added to the count.
    EXPECT_EQ(random->RebuildCount(), 1);
    EXPECT_TRUE(HasCandidate(*random, Pebblefen::Data::TileType::Groceries));
}

}  // namespace
