// The continuous order service in containers like the game's, over the shipped content: the
// story queue, the six places and their order across restarts, the slot allowances, the
// stalled-chain repair, dropping, and the friends' switch.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "OrdersWorld.h"
#include "board/BoardSignals.h"
#include "core/RemoteSettingsTestSupport.h"
#include "orders/OrderRequirementCompletionTracker.h"
#include "orders/Requirements.h"
#include "orders/cards/ITaskCards.h"
#include "tasks/TaskMarker.h"

namespace {

using namespace OrdersTest;
using namespace Pebblefen::Orders;
using Pebblefen::Data::DynamicOrderState;
using Pebblefen::Data::TaskState;

// Catalog ids of shipped story orders. The bakery order waits for the first coffee order, and the
// groceries order is queued when the ClearDoor task completes, so the tests depend on those links
// in the content.
const char* kFirstCoffee = "Cafe-Zone01-01Cafe-001Coffee";
const char* kBakery = "Cafe-Zone01-01Cafe-002Bakery";
const char* kGroceries = "Cafe-Zone01-01Cafe-003Groceries";

// One producer for each of the three kinds the story orders here ask for, all of level 0 and side
// by side, leaving the rest of the board free.
std::vector<Item> Producers() {
    return {{-5, 5, "ProducerCoffee", 0}, {-4, 5, "ProducerBaking", 0}, {-3, 5, "ProducerGroceries", 0}};
}

// QueueSize here is the slot's full allowance, and minutes is the time it takes to regain one. The
// saved DynamicOrderState has a QueueSize of its own that holds what is left: a slot made with 2
// reads 1 there after its first order.
Pebblefen::Data::DynamicOrderData::SlotEntry RandomSlot(std::string id, int queue, int minutes) {
    Pebblefen::Data::DynamicOrderData::SlotEntry slot;
    slot.Id = std::move(id);
    slot.Min = 10;
    slot.Max = 40;
    slot.QueueSize = queue;
    slot.EnqueueTimeInMinutes = minutes;
    return slot;
}

TEST(ContinuousOrders, ANewGameSeedsTheQueueWithTheOnlyOrderWithoutPrerequisites) {
    // The records are left untouched before the start, so IsInitialized is still unset and the
    // service does its first seeding.
    OrdersWorld w;
    w.Start(Producers());
    const auto& state = w.Orders();
    EXPECT_TRUE(state.IsInitialized);
    // The seeded order has already moved on from the queue to the active ones, so an empty queue
    // here does not mean that nothing was seeded.
    EXPECT_TRUE(state.OrderQueue.empty());
    EXPECT_EQ(w.Shown(), std::vector<std::string>{kFirstCoffee});
    const auto& entry = state.ActiveOrders.at(kFirstCoffee);
    EXPECT_EQ(entry.NpcId, Pebblefen::Data::DialogCharacter::Customer1Npc);  // the catalog names its customer
    EXPECT_EQ(entry.PassPoints, 1);
    // Saved at once.
    auto disk = w.w.ReadFromDisk<Pebblefen::Data::OrderState>();
    EXPECT_EQ(disk->ActiveOrders.count(kFirstCoffee), 1u);
    EXPECT_EQ(w.w.analytics->Named("OrderAction").at(0).Get("Reason"), "Active");
}

TEST(ContinuousOrders, TheLastQueuedOrderComesFirstAndStoryOrdersFillBeforeSlots) {
    OrdersWorld w;
    // The hook runs inside Start, after the global containers are up and before the order service
    // starts, so the service sees these records as if they had been loaded. Setting IsInitialized
    // keeps the new-game seeding out, which is why the first coffee order is not among the three
    // shown.
    w.beforeIsland = [&] {
        auto& s = w.Orders();
        s.IsInitialized = true;
        s.IsDynamicOrdersAvailable = true;
        s.OrderQueue = {kGroceries, kBakery};
        Pebblefen::Data::DynamicOrderData slots;
        slots.Slots = {RandomSlot("Random1", 3, 30)};
        w.Loader().SetDynamicOrderData(slots);
    };
    w.Start(Producers());
    const auto shown = w.Shown();
    ASSERT_EQ(shown.size(), 3u);
    // The catalog order: the bakery order before the groceries one; the slot's order last.
    EXPECT_EQ(shown[0], kBakery);
    EXPECT_EQ(shown[1], kGroceries);
    EXPECT_EQ(w.Orders().ActiveOrders.at(shown[2]).DynamicSlot, "Random1");
    EXPECT_EQ(shown[2].size(), 36u);
}

// Six places: two story orders and one order per dynamic slot, shown in slot order, the same
// after a restart, with no allowance spent again.
TEST(ContinuousOrders, UpToSixOrdersInSlotOrderAcrossRestarts) {
    // Both worlds share this folder, and the test's own pointer keeps it alive between them.
    auto folder = std::make_shared<TestSupport::TempFolder>("orders");
    std::vector<std::string> before;
    Pebblefen::Data::DynamicOrderData slots;
    // Five slots and two story orders make seven candidates for six places, so exactly one slot,
    // the last, must go without.
    for (const char* id : {"A", "B", "C", "D", "E"}) slots.Slots.push_back(RandomSlot(id, 2, 30));
    {
        // The inner scope ends the first world before the second one opens the same folder.
        OrdersWorld w(folder);
        w.beforeIsland = [&] {
            auto& s = w.Orders();
            s.IsInitialized = true;
            s.IsDynamicOrdersAvailable = true;
            s.OrderQueue = {kGroceries, kBakery};
            w.Loader().SetDynamicOrderData(slots);
        };
        w.Start(Producers());
        before = w.Shown();
        ASSERT_EQ(before.size(), 6u);
        EXPECT_EQ(before[0], kBakery);
        EXPECT_EQ(before[1], kGroceries);
        // Places 2 to 5 belong to the slots: i = 0 expects "A" and i = 3 expects "D".
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(w.Orders().ActiveOrders.at(before[2 + i]).DynamicSlot, std::string(1, 'A' + i));
        // The fifth slot found no place.
        EXPECT_EQ(w.Record<DynamicOrderState>().Slots.count("E"), 0u);
        // Pending saves must reach the folder before this world goes away, as the second world has
        // nothing else to load from.
        w.w.Flush();
    }
    OrdersWorld again(folder);
    // The slot definitions come from the loader, not from the save, so the new world needs them
    // again. The order records are left alone here, since they are what the restart has to bring
    // back.
    again.beforeIsland = [&] { again.Loader().SetDynamicOrderData(slots); };
    again.Start();
    EXPECT_EQ(again.Shown(), before);
    // Each slot began with 2 and spent 1 in the first world. A restart that filled the slots anew
    // would leave 0.
    for (const char* id : {"A", "B", "C", "D"})
        EXPECT_EQ(again.Record<DynamicOrderState>().Slots.at(id).QueueSize, 1) << id;
}

TEST(ContinuousOrders, ASlotHoldsOneOrderAndRegainsAnAllowanceEveryIntervalCountedFromFull) {
    OrdersWorld w;
    Pebblefen::Data::DynamicOrderData slots;
    slots.OrderRefreshIntervalMinutes = 0;
    slots.Slots = {RandomSlot("Random1", 2, 30)};
    w.beforeIsland = [&] {
        w.Orders().IsInitialized = true;
        w.Orders().IsDynamicOrdersAvailable = true;
        w.Loader().SetDynamicOrderData(slots);
    };
    w.Start(Producers());
    auto& state = w.Orders();
    // Reads the live record at each call and returns the id by value, so first and second stay
    // valid after their entries are erased. An empty text means that no dynamic order is active.
    auto dynamicId = [&] {
        for (const auto& [id, e] : state.ActiveOrders)
            if (e.IsDynamic) return id;
        return std::string();
    };
    const auto first = dynamicId();
    ASSERT_FALSE(first.empty());
    // The allowance runs 2, 1, 0 through this test: one is spent at the start and one at the
    // rebuild after the first order is gone.
    EXPECT_EQ(w.Record<DynamicOrderState>().Slots.at("Random1").QueueSize, 1);
    // Gone (as a serve would leave it): the second comes with the next rebuild.
    state.ActiveOrders.erase(first);
    w.Service().UpdateOrderList();
    const auto second = dynamicId();
    ASSERT_FALSE(second.empty());
    EXPECT_NE(second, first);
    EXPECT_EQ(w.Record<DynamicOrderState>().Slots.at("Random1").QueueSize, 0);
    state.ActiveOrders.erase(second);
    w.Service().UpdateOrderList();
    EXPECT_TRUE(dynamicId().empty());  // no allowance left
    // One minute past the slot's 30-minute interval, so one allowance is back and the next rebuild
    // can spend it.
    w.w.app.clock.SetUtc(w.w.app.clock.UtcNow() + std::chrono::minutes(31));
    w.Service().UpdateOrderList();
    EXPECT_FALSE(dynamicId().empty());
}

TEST(ContinuousOrders, WithSixActiveNoQueueIdIsTakenAndNoAllowanceSpent) {
    OrdersWorld w;
    Pebblefen::Data::DynamicOrderData slots;
    slots.Slots = {RandomSlot("Random1", 2, 30)};
    w.beforeIsland = [&] {
        auto& s = w.Orders();
        s.IsInitialized = true;
        s.IsDynamicOrdersAvailable = true;
        // The map key and UniqueId are kept equal, as in real entries. These six fill every place
        // before the service starts, so neither the queue nor the slot has room to add anything.
        for (int i = 0; i < 6; ++i) s.ActiveOrders["held" + std::to_string(i)].UniqueId = "held" + std::to_string(i);
        s.OrderQueue = {kBakery};
        w.Loader().SetDynamicOrderData(slots);
    };
    w.Start(Producers());
    EXPECT_EQ(w.Orders().ActiveOrders.size(), 6u);
    EXPECT_EQ(w.Orders().OrderQueue, std::vector<std::string>{kBakery});
    // A slot gets its entry in the saved record when it first gives an order, so a missing entry
    // shows that it was never drawn on.
    EXPECT_EQ(w.Record<DynamicOrderState>().Slots.count("Random1"), 0u);
}

TEST(ContinuousOrders, ACompletedTaskQueuesItsOrdersAndTheNextRebuildShowsThem) {
    OrdersWorld w;
    w.Start(Producers());
    auto& bus = w.w.global.Bus();
    // Completion comes in two steps. This signal only queues the task's orders and saves the
    // queue; TaskCompletedSignal below triggers the rebuild that moves them to the active orders.
    bus.Fire(Pebblefen::Tasks::TaskMarker::TaskStateCompletedSignal{"Cafe-Zone01-01Cafe-001ClearDoor"});
    EXPECT_EQ(w.Orders().OrderQueue, std::vector<std::string>{kGroceries});
    EXPECT_EQ(w.w.ReadFromDisk<Pebblefen::Data::OrderState>()->OrderQueue, std::vector<std::string>{kGroceries});
    bus.Fire(Pebblefen::Tasks::TaskMarker::TaskCompletedSignal{"Cafe-Zone01-01Cafe-001ClearDoor"});
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // separate macro arguments.
    EXPECT_EQ(w.Shown(), (std::vector<std::string>{kFirstCoffee, kGroceries}));
    // A friend's order of the catalog waits for its task unless friends' orders are on or the
    // task is the trigger that opens them.
    bus.Fire(Pebblefen::Tasks::TaskMarker::TaskStateCompletedSignal{"Cafe-Zone01-01Cafe-015PlaceTables"});
    // Only the first of the two signals was fired for this task, so the order is still in the
    // queue and not yet active.
    EXPECT_EQ(w.Orders().OrderQueue, std::vector<std::string>{"SocialOrder-001"});
}

TEST(ContinuousOrders, AQueuedOrderTheCatalogLostIsDroppedFromTheQueue) {
    OrdersWorld w;
    w.beforeIsland = [&] {
        w.Orders().IsInitialized = true;
        w.Orders().OrderQueue = {kBakery, "Removed-By-An-Update"};
    };
    // Has to exist before Start, because the warning is logged while the service starts.
    RemoteSettingsTest::LogCapture log;
    w.Start(Producers());
    EXPECT_TRUE(w.Orders().OrderQueue.empty());
    EXPECT_EQ(w.Shown(), std::vector<std::string>{kBakery});
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Queued order Removed-By-An-Update is not in the catalog"), 1);
}

// Stands in for the island's task list so that a test decides which tasks are open. Despite the
// name it takes any requirement: the tests use it with coins and with an item.
class CurrencyOnlyTasks final : public ITaskCards {
public:
    CardList AvailableTaskList() override { return cards; }
    CardList GetTasksWithMetRequirements() override { return {}; }
    CardList cards;
};

// One open island task, not met, asking for that.
std::shared_ptr<CurrencyOnlyTasks> OpenTaskAsking(Pebblefen::Data::TaskRequirement requirement) {
    auto tasks = std::make_shared<CurrencyOnlyTasks>();
    auto card = std::make_shared<TaskCardInfo>();
    card->Requirements = std::make_shared<std::vector<Pebblefen::Data::TaskRequirement>>(
        std::vector<Pebblefen::Data::TaskRequirement>{requirement});
    card->IsRequirementMet = [] { return false; };
    tasks->cards = {card};
    return tasks;
}

TEST(ContinuousOrders, AStalledStoryChainOpensDynamicOrdersOnce) {
    OrdersWorld w;
    auto tasks = OpenTaskAsking(OrdersTest::Coins(500));
    // The hook runs after the orders' own island bindings and before the service starts, so the
    // service works with this task list.
    w.installWorld = [&](Di::Container& c) { c.Bind<ITaskCards>().FromInstance(tasks); };
    w.beforeIsland = [&] { w.Orders().IsInitialized = true; };  // nothing queued, nothing active
    w.Start(Producers());
    EXPECT_FALSE(w.Orders().IsDynamicOrdersAvailable);
    // The start alone does not repair the chain; the call does. It returns true only when it opens
    // dynamic orders, so the second call, finding them open, returns false.
    EXPECT_TRUE(w.Service().RepairStalledOrderChain());
    EXPECT_TRUE(w.Orders().IsDynamicOrdersAvailable);
    EXPECT_FALSE(w.Service().RepairStalledOrderChain());
    EXPECT_EQ(w.w.analytics->Named("OrderAction").back().Get("Reason"), "ChainStalled");
}

TEST(ContinuousOrders, AStoryOrderOrAnItemTaskKeepsTheChainAsItIs) {
    OrdersWorld w;
    // The setup matches the stalled case except that the open task asks for a Coffee tile instead
    // of coins. That difference alone must stop the repair.
    auto tasks = OpenTaskAsking(OrdersTest::Tile(Pebblefen::Data::TileType::Coffee, 1));
    w.installWorld = [&](Di::Container& c) { c.Bind<ITaskCards>().FromInstance(tasks); };
    w.beforeIsland = [&] { w.Orders().IsInitialized = true; };
    w.Start(Producers());
    EXPECT_FALSE(w.Service().RepairStalledOrderChain());
}

TEST(ContinuousOrders, DroppingGivesTheHandedInItemsToTheTakerAndQueuesTheDependents) {
    OrdersWorld w;
    w.Start(Producers());
    w.w.global.Resolve<OrderRequirementCompletionTracker>()->AddTile(kFirstCoffee, Pebblefen::Data::TileType::Coffee,
                                                                     0);
    DropOrdersSignal::HandedIn given;
    // The signal carries the kinds to drop, the reason reported to analytics, and the taker that
    // receives what was already handed in.
    w.w.global.Bus().Fire(
        DropOrdersSignal{{Pebblefen::Data::TileType::Coffee}, "Retired", [&](const auto& items) { given = items; }});
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0].Type, Pebblefen::Data::TileType::Coffee);
    EXPECT_EQ(w.Orders().CompletedOrderRequirements.count(kFirstCoffee), 0u);
    // The bakery order waited for the dropped one; it asks for no dropped kind.
    EXPECT_EQ(w.Shown(), std::vector<std::string>{kBakery});
    // The taker got the coffee, so it must not come back through the reward queue as well.
    EXPECT_TRUE(w.Queue().empty());
    // Event 0 is the first order becoming active at the start; event 1 is its drop, reported under
    // the signal's reason.
    EXPECT_EQ(w.w.analytics->Named("OrderAction").at(1).Get("Reason"), "Retired");
}

TEST(ContinuousOrders, DroppingWithoutATakerGivesTheItemsBackToTheRewardQueue) {
    OrdersWorld w;
    w.Start(Producers());
    w.w.global.Resolve<OrderRequirementCompletionTracker>()->AddTile(kFirstCoffee, Pebblefen::Data::TileType::Coffee,
                                                                     0);
    // The empty braces leave the signal without a taker, and the handed-in item then goes to the
    // reward queue.
    w.w.global.Bus().Fire(DropOrdersSignal{{Pebblefen::Data::TileType::Coffee}, "Retired", {}});
    EXPECT_EQ(w.Queue(), std::vector<std::string>{"Coffee 0"});
    // A drop for a kind nobody asks for changes nothing.
    const auto shown = w.Shown();
    w.w.global.Bus().Fire(DropOrdersSignal{{Pebblefen::Data::TileType::Rose}, "Retired", {}});
    EXPECT_EQ(w.Shown(), shown);
}

TEST(ContinuousOrders, AFriendsOrderLeavesWhileFriendsAreOffAndItsItemsComeBack) {
    OrdersWorld w;
    w.beforeIsland = [&] {
        auto& s = w.Orders();
        s.IsInitialized = true;
        Pebblefen::Data::OrderState::ActiveOrderEntry social;
        social.UniqueId = "friend-order";
        social.IsSocial = true;
        social.SocialId = "friend-7";
        Pebblefen::Data::TaskRequirement r;
        r.Init(Pebblefen::Data::TileType::Coffee, 1, 1);
        // Two equal requirements but only one coffee handed in below, so exactly one item may come
        // back, not one for each requirement.
        social.RequirementList = {r, r};
        s.ActiveOrders["friend-order"] = social;
        // A copy of the friend's order that differs only in its ids. It has to stay although
        // friends' orders are off.
        Pebblefen::Data::OrderState::ActiveOrderEntry tutorial = social;
        tutorial.UniqueId = "SocialOrder-001";
        tutorial.SocialId = "Tutorial";
        s.ActiveOrders["SocialOrder-001"] = tutorial;
        s.CompletedOrderRequirements["friend-order"] = {{Pebblefen::Data::TileType::Coffee, 1}};
    };
    w.Start(Producers());
    EXPECT_EQ(w.Orders().ActiveOrders.count("friend-order"), 0u);
    EXPECT_EQ(w.Orders().ActiveOrders.count("SocialOrder-001"), 1u);
    EXPECT_EQ(w.Orders().CompletedOrderRequirements.count("friend-order"), 0u);
    EXPECT_EQ(w.Queue(), std::vector<std::string>{"Coffee 1"});
}

TEST(ContinuousOrders, ABlockedFriendsOrderStaysSavedButIsNotShown) {
    OrdersWorld w;
    w.beforeIsland = [&] {
        auto& s = w.Orders();
        s.IsInitialized = true;
        Pebblefen::Data::OrderState::ActiveOrderEntry tutorial;
        tutorial.UniqueId = "SocialOrder-001";
        tutorial.IsSocial = true;
        tutorial.SocialId = "Tutorial";
        s.ActiveOrders["SocialOrder-001"] = tutorial;
        w.w.Player().BlockedUsers = {"Tutorial"};
    };
    // Both start at values the test does not expect, so it fails if the signal never arrives.
    int ordersCount = -1;
    std::size_t shownCount = 99;
    // Declared outside the hook so that the subscription outlives the install step, and after the
    // world so that it is released first.
    std::vector<Di::Subscription> keep;
    w.installWorld = [&](Di::Container& c) {
        // Subscribing during the install catches the list the service publishes as it starts;
        // after Start it would be too late.
        keep.push_back(c.Bus().Subscribe<RemainingOrdersSignal>([&](const RemainingOrdersSignal& s) {
            ordersCount = s.OrdersCount;
            shownCount = s.RemainingOrders.size();
        }));
    };
    w.Start(Producers());
    // OrdersCount counts every saved active order, the blocked one included, while the list holds
    // only those to show: 1 against 0.
    EXPECT_EQ(ordersCount, 1);
    EXPECT_EQ(shownCount, 0u);
    EXPECT_EQ(w.Orders().ActiveOrders.count("SocialOrder-001"), 1u);
}

TEST(ContinuousOrders, ThePeriodicCheckRebuildsAfterItsIntervalOnly) {
    OrdersWorld w;
    Pebblefen::Data::DynamicOrderData slots;
    slots.OrderRefreshIntervalMinutes = 20;
    w.beforeIsland = [&] { w.Loader().SetDynamicOrderData(slots); };
    w.Start(Producers());
    int published = 0;
    // Subscribed after Start, so the list published by the start itself is not counted.
    auto sub = w.w.global.Bus().Subscribe<RemainingOrdersSignal>([&] { ++published; });
    w.Service().PeriodicUpdateOrderList();
    EXPECT_EQ(published, 0);
    // Exactly the interval of 20 minutes, which shows that the check is already due when the
    // interval is reached, not only once it is exceeded.
    w.w.app.clock.SetUtc(w.w.app.clock.UtcNow() + std::chrono::minutes(20));
    w.Service().PeriodicUpdateOrderList();
    EXPECT_EQ(published, 1);
}

}  // namespace

namespace {

// The social gate (its own tests) opens dynamic, friends' and feed orders; the orders fill their
// slots on an island start with all three open.
TEST(ContinuousOrders, AnIslandStartWithDynamicOrdersOpenFillsTheSlots) {
    OrdersWorld w;
    w.beforeIsland = [&] {
        // IsInitialized stays unset, so the new-game seeding still runs and the first coffee order
        // takes the first place. No slot data is set either, which leaves the shipped slots in
        // force.
        auto& orders = w.Record<Pebblefen::Data::OrderState>();
        orders.IsDynamicOrdersAvailable = orders.IsSocialOrdersAvailable = orders.IsSocialFeedAvailable = true;
    };
    w.Start(Producers());
    EXPECT_TRUE(w.Orders().IsDynamicOrdersAvailable);
    EXPECT_TRUE(w.Orders().IsSocialOrdersAvailable);
    EXPECT_TRUE(w.Orders().IsSocialFeedAvailable);
    // The shipped slots fill at once as far as their generators can: the random ones here (no
    // top items, a board far from full).
    const auto shown = w.Shown();
    // One seeded story order and one order from each of the two random slots.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], kFirstCoffee);
    EXPECT_EQ(w.Orders().ActiveOrders.at(shown[1]).DynamicSlot, "Random1");
    EXPECT_EQ(w.Orders().ActiveOrders.at(shown[2]).DynamicSlot, "Random2");
}

}  // namespace
