// Items handed in to orders one by one: how they cover an order's requirements, whether the rest
// is at hand, and the command that takes an item dropped on a card and starts the completion.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "orders/Requirements.h"

#include "data/GameData.h"
#include "data/records/OrderState.h"
#include "orders/CompleteOrderRequirementCommand.h"
#include "orders/IRequirementsChecker.h"
#include "orders/OrderRequirementCompletionTracker.h"
#include "orders/OrderSignals.h"
#include "orders/cards/TaskCardInfo.h"
#include "platform/di/SignalBus.h"
#include "rewards/RewardsTestDoubles.h"

namespace {

using OrdersTest::Coins;
using OrdersTest::Tile;
using namespace Pebblefen;
using namespace Pebblefen::Orders;
using Data::OrderState;
using Record = RewardsTest::CountingSaveManager<OrderState>;

// What the player holds, by requirement kind and thing.
class HeldItems final : public IRequirementsChecker {
public:
    // The list queries below give fixed answers (false, zero, an empty list), so a result that
    // changes with the player's stock can only have come from GetCurrentCount for a single
    // requirement.
    bool IsMet(const std::vector<Data::TaskRequirement>&, float) override { return false; }
    // Returns a reference, so the empty list has to be a member: a local one would be gone before
    // the caller read it.
    const std::vector<int>& CountCurrentRequirementsMet(const std::vector<Data::TaskRequirement>&, float) override {
        return none_;
    }
    bool CurrentRequirementMet(const Data::TaskRequirement&, float) override { return false; }
    // Gives the whole stock on every call and subtracts nothing for requirements asked about
    // earlier. With one coffee held, two coffee requirements are both told 1, so sharing the stock
    // out between them is left to the tracker. Every currency is answered from coins, whatever its
    // kind, and an item missing from the map counts as 0.
    int GetCurrentCount(const Data::TaskRequirement& r) override {
        if (r.IsCurrency()) return coins;
        auto it = held.find({r.Type(), r.Level()});
        return it == held.end() ? 0 : it->second;
    }
    int GetCurrentCount(const std::vector<Data::TaskRequirement>&, int, const std::vector<int>*) override { return 0; }
    void SetIcon(Engine::Image&, const Data::TaskRequirement&) override {}
    std::string GetIconOrPlaceholder(const Data::TaskRequirement&, SpriteCallback) override { return {}; }
    std::map<std::pair<Data::TileType, int>, int> held;
    int coins = 0;

private:
    std::vector<int> none_;
};

// One row of the coverage table. The completed list has one number per requirement, in list order,
// and counts items rather than saying yes or no: a requirement of two with one item handed in
// gives 1, which still leaves allCompleted false.
struct TrackerCase {
    const char* name;
    std::vector<Data::TaskRequirement> requirements;
    std::vector<std::pair<Data::TileType, int>> handedIn;
    std::vector<int> completed;
    bool allCompleted;
};

class CoverageTable : public testing::TestWithParam<TrackerCase> {};

// Items are recorded only by type and level under the order's id. Which requirement each one
// covers is worked out when asked, by going through the list from the front, so the order of
// handing in makes no difference to the result.
TEST_P(CoverageTable, HandedInItemsCoverRequirementsInListOrderUpToTheirQuantity) {
    const auto& c = GetParam();
    auto record = std::make_shared<Record>();
    OrderRequirementCompletionTracker tracker(record);
    for (const auto& [type, level] : c.handedIn) tracker.AddTile("o", type, level);
    // Each added item forces one save of its own, and the row with nothing handed in shows that
    // building the tracker forces none.
    EXPECT_EQ(record->forced, static_cast<int>(c.handedIn.size()));
    EXPECT_EQ(tracker.RequirementsCompleted("o", c.requirements), c.completed);
    EXPECT_EQ(tracker.AreAllRequirementsCompleted("o", c.requirements), c.allCompleted);
}

// The rows trace how items are shared out. Three coffees against quantities of 2 and 1 fill the
// first requirement with two and pass the third on, giving {2, 1}. Coins stay at 0 because only
// tiles are ever recorded, so an order that also wants coins is not complete here even with its
// tile covered. An empty list has nothing left to cover and therefore counts as complete.
INSTANTIATE_TEST_SUITE_P(
    HandIn, CoverageTable,
    testing::Values(TrackerCase{"NothingHandedIn", {Tile(Data::TileType::Coffee, 1)}, {}, {0}, false},
                    TrackerCase{"OneOfTwoSameItems",
                                {Tile(Data::TileType::Coffee, 1), Tile(Data::TileType::Coffee, 1)},
                                {{Data::TileType::Coffee, 1}},
                                {1, 0},
                                false},
                    TrackerCase{"BothOfTwoSameItems",
                                {Tile(Data::TileType::Coffee, 1), Tile(Data::TileType::Coffee, 1)},
                                {{Data::TileType::Coffee, 1}, {Data::TileType::Coffee, 1}},
                                {1, 1},
                                true},
                    TrackerCase{"AnItemOfNoRequirementCountsForNothing",
                                {Tile(Data::TileType::Coffee, 1)},
                                {{Data::TileType::Coffee, 2}},
                                {0},
                                false},
                    TrackerCase{"OneOfAQuantityOfTwoLeavesOneOwed",
                                {Tile(Data::TileType::Coffee, 1, 2)},
                                {{Data::TileType::Coffee, 1}},
                                {1},
                                false},
                    TrackerCase{"TwoCoverAQuantityOfTwo",
                                {Tile(Data::TileType::Coffee, 1, 2)},
                                {{Data::TileType::Coffee, 1}, {Data::TileType::Coffee, 1}},
                                {2},
                                true},
                    TrackerCase{"ItemsBeyondAQuantityGoToTheNextRequirement",
                                {Tile(Data::TileType::Coffee, 1, 2), Tile(Data::TileType::Coffee, 1)},
                                {{Data::TileType::Coffee, 1}, {Data::TileType::Coffee, 1}, {Data::TileType::Coffee, 1}},
                                {2, 1},
                                true},
                    TrackerCase{"ACurrencyIsNeverCovered",
                                {Coins(5), Tile(Data::TileType::Coffee, 0)},
                                {{Data::TileType::Coffee, 0}},
                                {0, 1},
                                false},
                    TrackerCase{"LaterItemsFindLaterRequirements",
                                {Tile(Data::TileType::BakedGoods, 0), Tile(Data::TileType::Coffee, 0)},
                                {{Data::TileType::Coffee, 0}, {Data::TileType::BakedGoods, 0}},
                                {1, 1},
                                true},
                    TrackerCase{"AnEmptyOrderIsComplete", {}, {}, {}, true}),
    [](const auto& p) { return std::string(p.param.name); });

// Two orders share the record, to show that counts and removal keep to the id they are given.
TEST(HandIn, TheOrdersItemsAreCountedAndForgottenWithASave) {
    auto record = std::make_shared<Record>();
    OrderRequirementCompletionTracker tracker(record);
    tracker.AddTile("o", Data::TileType::Coffee, 1);
    tracker.AddTile("o", Data::TileType::Coffee, 1);
    tracker.AddTile("o", Data::TileType::BakedGoods, 0);
    tracker.AddTile("p", Data::TileType::Coffee, 1);
    EXPECT_EQ(tracker.GetAddedTilesCount("o"), 3);
    EXPECT_EQ(tracker.GetAddedTilesCount("o", Data::TileType::Coffee, 1), 2);
    // Asking about an order that has nothing recorded is allowed and gives 0 or an empty list.
    EXPECT_EQ(tracker.GetAddedTilesCount("none"), 0);
    // Repeated items are kept one by one: two coffees and one baked good make three entries, not
    // two.
    EXPECT_EQ(tracker.GetAddedTiles("o").size(), 3u);
    EXPECT_TRUE(tracker.GetAddedTiles("none").empty());
    tracker.RemoveOrder("o");
    // Four added items and one removal make five forced saves.
    EXPECT_EQ(record->forced, 5);
    // The order's key is erased from the record, not left behind with an empty list.
    EXPECT_EQ(record->record.CompletedOrderRequirements.count("o"), 0u);
    EXPECT_EQ(tracker.GetAddedTilesCount("p"), 1);
    // Removing an order that was never recorded changes nothing and so forces no save: the count
    // stays at 5.
    tracker.RemoveOrder("none");
    EXPECT_EQ(record->forced, 5);
}

// The last argument is the quantity to fill. The tile is taken while fewer matching items than
// that are recorded for the order, and only if the list asks for that type and level.
TEST(HandIn, ATileIsTakenOnlyForARequirementThatStillLacksIt) {
    auto record = std::make_shared<Record>();
    OrderRequirementCompletionTracker tracker(record);
    const std::vector<Data::TaskRequirement> list = {Tile(Data::TileType::Coffee, 1),
                                                     Tile(Data::TileType::BakedGoods, 0)};
    EXPECT_TRUE(tracker.CanBeCompletedWithTile("o", list, Data::TileType::Coffee, 1, 1));
    tracker.AddTile("o", Data::TileType::Coffee, 1);
    // One coffee is recorded against a quantity of 1, so nothing is owed any more.
    EXPECT_FALSE(tracker.CanBeCompletedWithTile("o", list, Data::TileType::Coffee, 1, 1));
    // The same single coffee against a quantity of 2 leaves one owed, although the list itself
    // asks for just one.
    EXPECT_TRUE(tracker.CanBeCompletedWithTile("o", list, Data::TileType::Coffee, 1, 2));  // the caller's quantity
    // The level has to match as well as the type: the list wants coffee of level 1, not 2.
    EXPECT_FALSE(tracker.CanBeCompletedWithTile("o", list, Data::TileType::Coffee, 2, 1));
}

// Checks the sum of what was handed in and what the player still holds. Held items are reserved
// requirement by requirement, so one item cannot answer for two of them.
TEST(HandIn, TheRestIsAtHandOnlyWhenEachUncoveredRequirementFindsItsOwnItems) {
    auto record = std::make_shared<Record>();
    OrderRequirementCompletionTracker tracker(record);
    HeldItems held;
    held.held[{Data::TileType::Coffee, 1}] = 1;
    const std::vector<Data::TaskRequirement> twoCoffees = {Tile(Data::TileType::Coffee, 1),
                                                           Tile(Data::TileType::Coffee, 1)};
    // The first requirement reserves the only coffee and the second finds none left, though either
    // would pass alone.
    EXPECT_FALSE(tracker.CanOrderBeCompleted("o", twoCoffees, held));
    // The item handed in covers the first requirement. Adding it does not touch the held map, so
    // the one coffee there is free for the second.
    tracker.AddTile("o", Data::TileType::Coffee, 1);
    EXPECT_TRUE(tracker.CanOrderBeCompleted("o", twoCoffees, held));

    // A requirement of two with one handed in owes one: one held is enough, none is not.
    const std::vector<Data::TaskRequirement> pairOfCoffees = {Tile(Data::TileType::Coffee, 1, 2)};
    // A new order id starts with nothing recorded, so the coffee added to the order above does not
    // count here.
    tracker.AddTile("pair", Data::TileType::Coffee, 1);
    EXPECT_TRUE(tracker.CanOrderBeCompleted("pair", pairOfCoffees, held));
    held.held[{Data::TileType::Coffee, 1}] = 0;
    EXPECT_FALSE(tracker.CanOrderBeCompleted("pair", pairOfCoffees, held));

    // Coins reserve from the balance the same way.
    held.coins = 15;
    // Of 15 coins the first requirement reserves 10, and the 5 left are short of the second 10.
    // With 20 the balance is used up exactly, which is enough.
    EXPECT_FALSE(tracker.CanOrderBeCompleted("q", {Coins(10), Coins(10)}, held));
    held.coins = 20;
    EXPECT_TRUE(tracker.CanOrderBeCompleted("q", {Coins(10), Coins(10)}, held));
}

// ---- The command --------------------------------------------------------------------------------

struct CommandWorld {
    // Both signals are declared before anything subscribes to them. The handlers capture this, so
    // a copy of the world would still write its events into the original.
    CommandWorld() {
        bus->DeclareSignal<CompleteOrderRequirementSignal>();
        bus->DeclareSignal<CompleteOrderSignal>();
        subs.push_back(bus->Subscribe<CompleteOrderRequirementSignal>([this] { events.push_back("requirement"); }));
        subs.push_back(bus->Subscribe<CompleteOrderSignal>([this](const CompleteOrderSignal& s) {
            events.push_back("complete " + s.OrderData.Order.UniqueId);
            // The items are still recorded while the completion starts.
            handedInAtCompletion = tracker->GetAddedTilesCount(s.OrderData.Order.UniqueId);
        }));
    }
    // Every card made here carries the id Order-1, so within one world all the items handed in
    // count towards the same order, even across two cards.
    std::shared_ptr<TaskCardInfo> Card(std::vector<Data::TaskRequirement> requirements, bool social = false) {
        Data::MerchantOrderData order;
        order.UniqueId = "Order-1";
        order.RequirementList = std::move(requirements);
        order.IsSocial = social;
        return TaskCardInfo::FromOrderReward(std::make_shared<const OrderWrapper>("Order-1", order), gameData, nullptr,
                                             nullptr, nullptr, nullptr, nullptr, nullptr);
    }

    // Members are built in the order they are declared: the record has to come before the tracker,
    // and the tracker, bus and analytics before the command that is made from them. The
    // subscriptions come last and so are destroyed first, while the events their handlers write to
    // still exist.
    Data::GameData gameData;
    std::shared_ptr<Record> record = std::make_shared<Record>();
    std::shared_ptr<OrderRequirementCompletionTracker> tracker =
        std::make_shared<OrderRequirementCompletionTracker>(record);
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("UserInterface");
    std::shared_ptr<RewardsTest::RecordingCommand> analytics = std::make_shared<RewardsTest::RecordingCommand>();
    CompleteOrderRequirementCommand command{tracker, bus, analytics};
    std::vector<std::string> events;
    // Starts at -1 to tell a completion that never ran from one that found no items recorded.
    int handedInAtCompletion = -1;
    std::vector<Di::Subscription> subs;
};

// Two rows of this order ask for the same coffee, so whether a row still takes an item depends on
// its position in the list as well as on the item.
TEST(HandIn, EachItemIsSavedAndReportedAndTheLastStartsTheCompletion) {
    CommandWorld w;
    auto card = w.Card(
        {Tile(Data::TileType::Coffee, 1), Tile(Data::TileType::BakedGoods, 0), Tile(Data::TileType::Coffee, 1)}, true);
    const auto& list = card->RequirementList();
    EXPECT_TRUE(w.command.CanComplete(*card, list[0], 0));
    w.command.CompleteRequirement(*card, Data::TileType::Coffee, 1);
    // The first coffee went to row 0, which is now covered. Row 2 wants the same coffee and is
    // still open.
    EXPECT_FALSE(w.command.CanComplete(*card, list[0], 0));
    EXPECT_TRUE(w.command.CanComplete(*card, list[2], 2));
    // Index 3 is past the end of the three rows and is refused, not read.
    EXPECT_FALSE(w.command.CanComplete(*card, list[0], 3));
    w.command.CompleteRequirement(*card, Data::TileType::BakedGoods, 0);
    // Two of three items are saved, but neither signal fires until nothing is owed.
    EXPECT_TRUE(w.events.empty());
    EXPECT_EQ(w.record->forced, 2);
    w.command.CompleteRequirement(*card, Data::TileType::Coffee, 1);

    // The requirement signal goes out once, with the last item, and before the completion.
    // Handlers of the completion can rely on that order.
    EXPECT_EQ(w.events, (std::vector<std::string>{"requirement", "complete Order-1"}));
    EXPECT_EQ(w.handedInAtCompletion, 3);
    // Analytics goes out for every item, including the first two, which fired no signal.
    ASSERT_EQ(w.analytics->sent.size(), 3u);
    const auto& third = w.analytics->sent[2];
    EXPECT_EQ(third.name, "OrderAction");
    EXPECT_EQ(third.Get("Id"), "Order-1");
    EXPECT_EQ(third.Get("Type"), "Social");
    // The reason is the same for the last item as for the earlier ones. What tells them apart is
    // the count, which has reached 3 here.
    EXPECT_EQ(third.Get("Reason"), "PartiallyCompleted");
    EXPECT_EQ(third.Get("RequirementCompletionType"), "Coffee");
    EXPECT_EQ(third.Get("RequirementCompletionLevel"), "1");
    EXPECT_EQ(third.Get("RequirementsCompleted"), "3");
}

TEST(HandIn, TheSecondItemOfARequirementOfTwoCompletesTheOrder) {
    CommandWorld w;
    auto card = w.Card({Tile(Data::TileType::Coffee, 1, 2)});
    const auto& list = card->RequirementList();
    w.command.CompleteRequirement(*card, Data::TileType::Coffee, 1);
    EXPECT_TRUE(w.events.empty());
    // With one of two recorded, the row is still open for the same item.
    EXPECT_TRUE(w.command.CanComplete(*card, list[0], 0));
    w.command.CompleteRequirement(*card, Data::TileType::Coffee, 1);
    // There is a single pair of events after two items, so the first item started nothing.
    EXPECT_EQ(w.events, (std::vector<std::string>{"requirement", "complete Order-1"}));
    // Nothing in this world removes the order once it completes, so both coffees stay recorded and
    // the row stays covered.
    EXPECT_FALSE(w.command.CanComplete(*card, list[0], 0));
}

// A card built without an order is turned down in two ways: the question answers false, while the
// action throws. A caller has to ask before handing in.
TEST(HandIn, OnlyOrderCardsTakeItems) {
    CommandWorld w;
    TaskCardInfo task;
    EXPECT_FALSE(w.command.CanComplete(task, Tile(Data::TileType::Coffee, 0), 0));
    EXPECT_THROW(w.command.CompleteRequirement(task, Data::TileType::Coffee, 0), std::invalid_argument);
}

}  // namespace
