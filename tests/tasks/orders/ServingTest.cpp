// Serving an order and completing it by hand-in, in containers like the game's: what is taken and
// paid, once; what is announced; and what a vanished item or a second serve leaves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "OrdersWorld.h"
#include "core/RemoteSettingsTestSupport.h"
#include "data/records/CardPackEventState.h"
#include "orders/CompleteOrderRequirementCommand.h"
#include "orders/IMerchantOrders.h"
#include "orders/OrderRequirementCompletionTracker.h"
#include "orders/OrderRewards.h"
#include "orders/cards/TaskCardInfo.h"
#include "orders/cards/TaskCardView.h"
#include "rewards/RewardLedger.h"

namespace {

using namespace OrdersTest;
using namespace Pebblefen::Orders;

const char* kFirstCoffee = "Cafe-Zone01-01Cafe-001Coffee";
const char* kBakery = "Cafe-Zone01-01Cafe-002Bakery";
const char* kBreakfast = "Cafe-Zone01-01Cafe-006Breakfast";
const char* kTwoCoffees = "Cafe-Zone01-01Cafe-005Coffee";  // one requirement: 2 coffees of level 1

// What the order road announced, in order.
struct Heard {
    explicit Heard(Di::SignalBus& bus) {
        subs.push_back(bus.Subscribe<TaskCardView::ServeAvailabilitySignal>(
            [this](const TaskCardView::ServeAvailabilitySignal& s) {
                events.push_back(s.IsAvailable ? "serve on" : "serve off");
            }));
        // What the achievements will count of a serve: the order, and whether it was a friend's.
        subs.push_back(bus.Subscribe<FillOrderSignal>([this](const FillOrderSignal& s) {
            events.push_back("filled " + s.OrderData.Id);
            stats.push_back(std::string(s.OrderData.Order.IsSocial ? "Social" : "") + "OrderComplete");
        }));
        subs.push_back(bus.Subscribe<SpawnRewardParticlesSignal>([this] { events.push_back("burst"); }));
        subs.push_back(bus.Subscribe<CollectTaskItemSignal>([this](const CollectTaskItemSignal& s) {
            events.push_back(std::string("fly ") + std::to_string(s.Index) + (s.SpawnRewardParticles ? " last" : ""));
            items.push_back(s.Item != nullptr);
        }));
    }
    std::vector<std::string> events;
    std::vector<bool> items;  // whether something flew, in order
    std::vector<std::string> stats;
    std::vector<Di::Subscription> subs;
};

std::vector<Item> Producers() { return {{-5, 5, "ProducerCoffee", 0}, {-4, 5, "ProducerBaking", 0}}; }

// A world whose record starts with these story orders active (instead of the seeded one).
void WithActive(OrdersWorld& w, std::vector<std::string> ids) {
    w.beforeIsland = [&w, ids] {
        auto& s = w.Orders();
        s.IsInitialized = true;
        s.OrderQueue = ids;
    };
}

TEST(Serving, AServeTakesTheItemsPaysOnceRemovesTheOrderAndRefillsItsPlace) {
    OrdersWorld w;
    auto board = Producers();
    board.push_back({0, 0, "Coffee", 0});
    w.Start(board);
    Heard heard(w.w.global.Bus());
    const float coins = w.Coins();
    w.w.global.Bus().Fire(ServeOrderSignal{w.Wrapper(kFirstCoffee)});
    EXPECT_TRUE(w.Service().IsInProgress(kFirstCoffee));
    w.w.Seconds(OrdersWorld::ServeSeconds);
    EXPECT_FALSE(w.Service().IsInProgress(kFirstCoffee));
    EXPECT_EQ(w.w.Describe({0, 0}), "-");
    EXPECT_FLOAT_EQ(w.Coins(), coins + 10);
    const auto& state = w.Orders();
    ASSERT_TRUE(state.LastOrderServed);
    EXPECT_EQ(state.LastOrderServed->UniqueId, kFirstCoffee);
    // The order that waited for it takes the free place in the same rebuild.
    EXPECT_EQ(w.Shown(), std::vector<std::string>{kBakery});
    EXPECT_EQ(heard.events, (std::vector<std::string>{"serve off", "fly 0 last", "burst",
                                                      "filled Cafe-Zone01-01Cafe-001Coffee", "serve on"}));
    EXPECT_EQ(heard.stats, std::vector<std::string>{"OrderComplete"});
    // Saved: served, paid, taken.
    auto disk = w.w.ReadFromDisk<Pebblefen::Data::OrderState>();
    EXPECT_EQ(disk->ActiveOrders.count(kFirstCoffee), 0u);
    EXPECT_EQ(w.w.ReadFromDisk<Pebblefen::Data::PlayerState>()->Currencies.at(Pebblefen::Data::CurrencyType::Coins),
              coins + 10);

    // Serving the old card again pays nothing.
    RemoteSettingsTest::LogCapture log;
    w.w.global.Bus().Fire(ServeOrderSignal{OrderWrapper(kFirstCoffee, state.LastOrderServed->GetMerchantOrderData())});
    w.w.Seconds(1.5);
    EXPECT_FLOAT_EQ(w.Coins(), coins + 10);
    EXPECT_EQ(log.Count(Engine::LogLevel::Exception, "no longer active"), 1);
    EXPECT_FALSE(w.Service().AnyInProgress());
}

TEST(Serving, ASecondServeWhileTheFirstRunsChangesNothing) {
    OrdersWorld w;
    auto board = Producers();
    board.push_back({0, 0, "Coffee", 0});
    w.Start(board);
    const float coins = w.Coins();
    RemoteSettingsTest::LogCapture log;
    w.w.global.Bus().Fire(ServeOrderSignal{w.Wrapper(kFirstCoffee)});
    w.w.global.Bus().Fire(ServeOrderSignal{w.Wrapper(kFirstCoffee)});
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Tried to complete order already in progress!"), 1);
    w.w.Seconds(1.5);
    EXPECT_FLOAT_EQ(w.Coins(), coins + 10);
}

TEST(Serving, AnItemThatVanishedDuringTheFlightAbortsTheServeUnpaid) {
    OrdersWorld w;
    auto board = Producers();
    board.push_back({0, 0, "Coffee", 0});
    w.Start(board);
    Heard heard(w.w.global.Bus());
    const float coins = w.Coins();
    RemoteSettingsTest::LogCapture log;
    w.w.global.Bus().Fire(ServeOrderSignal{w.Wrapper(kFirstCoffee)});
    // The coffee goes while it flies (stored, say).
    w.w.Board().RemoveTile(w.w.Board().CellCenter({0, 0}), true);
    w.w.Seconds(1.5);
    EXPECT_FLOAT_EQ(w.Coins(), coins);
    EXPECT_EQ(w.Shown(), std::vector<std::string>{kFirstCoffee});
    EXPECT_FALSE(w.Orders().LastOrderServed);
    EXPECT_FALSE(w.Service().IsInProgress(kFirstCoffee));
    EXPECT_EQ(heard.events, (std::vector<std::string>{"serve off", "fly 0 last", "serve on"}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "are no longer all at hand; nothing was taken or paid"), 1);
}

TEST(Serving, AServeWithNothingToFlyAndNothingAtHandShowsNoBurst) {
    OrdersWorld w;
    w.Start(Producers());
    Heard heard(w.w.global.Bus());
    const float coins = w.Coins();
    // A card's Go pressed as its coffee went (merged, say): nothing flies and nothing is paid.
    w.w.global.Bus().Fire(ServeOrderSignal{w.Wrapper(kFirstCoffee)});
    w.w.Seconds(OrdersWorld::ServeSeconds);
    EXPECT_FLOAT_EQ(w.Coins(), coins);
    EXPECT_EQ(w.Shown(), std::vector<std::string>{kFirstCoffee});
    EXPECT_EQ(heard.events, (std::vector<std::string>{"serve off", "serve off", "serve on"}));
}

TEST(Serving, ItemsComeFromTheBoardFirstThenStorageAndOnlyTheLastFlightIsLast) {
    OrdersWorld w;
    WithActive(w, {kBreakfast});
    auto board = Producers();
    board.push_back({0, 0, "Coffee", 2});
    w.Start(board);
    w.Storage().Add(Pebblefen::Data::TileType::BakedGoods, 2, std::nullopt);
    w.Storage().Add(Pebblefen::Data::TileType::Coffee, 2, std::nullopt);  // covered by the board: never flies
    Heard heard(w.w.global.Bus());
    w.w.global.Bus().Fire(ServeOrderSignal{w.Wrapper(kBreakfast)});
    w.w.Seconds(1.5);
    EXPECT_EQ(heard.events[1], "fly 0");
    EXPECT_EQ(heard.events[2], "fly 1 last");
    // The board's coffee flies itself; the stored baked goods fly as a picture from the lower
    // left.
    EXPECT_EQ(heard.items, (std::vector<bool>{true, true}));
    EXPECT_EQ(w.w.Describe({0, 0}), "-");
    EXPECT_EQ(w.Storage().Count(Pebblefen::Data::TileType::BakedGoods, 2), 0);
    EXPECT_EQ(w.Storage().Count(Pebblefen::Data::TileType::Coffee, 2), 1);
}

TEST(Serving, CardPacksAndAFriendsGiftAreGrantedOnceUnderTheOrdersClaimKey) {
    OrdersWorld w;
    WithActive(w, {kBreakfast, "SocialOrder-001"});
    auto board = Producers();
    board.push_back({0, 0, "Coffee", 2});
    board.push_back({0, 1, "BakedGoods", 2});
    board.push_back({0, 2, "Coffee", 2});
    w.Start(board);
    w.Record<Pebblefen::Data::CardPackEventState>().ActiveEventInstance = "CardPackEventData__1";
    auto& bus = w.w.global.Bus();
    bus.Fire(ServeOrderSignal{w.Wrapper(kBreakfast)});
    w.w.Seconds(OrdersWorld::ServeSeconds);
    ASSERT_TRUE(w.w.RunPopups());
    EXPECT_EQ(w.Queue(), std::vector<std::string>{"PackCrystalBall 0"});
    auto rewards = w.w.userInterface->Resolve<OrderRewards>();
    auto ledger = w.w.userInterface->Resolve<Pebblefen::Rewards::RewardLedger>();
    EXPECT_TRUE(ledger->HasClaim("order:Cafe-Zone01-01Cafe-006Breakfast"));
    // The strip asking after its burst grants nothing more.
    Pebblefen::Data::MerchantOrderData served = w.Orders().LastOrderServed->GetMerchantOrderData();
    EXPECT_FALSE(rewards->GrantItemRewards(served));
    EXPECT_EQ(w.Queue().size(), 1u);

    // A friend's order (the tutorial's): the gift once, after a pause for the friend's thanks.
    Heard heard(bus);
    bus.Fire(ServeOrderSignal{w.Wrapper("SocialOrder-001")});
    w.w.Seconds(1.5);
    EXPECT_TRUE(w.Service().IsInProgress("SocialOrder-001"));
    w.w.Seconds(OrdersWorld::ServeSeconds + 2.6);
    EXPECT_FALSE(w.Service().IsInProgress("SocialOrder-001"));
    ASSERT_TRUE(w.w.RunPopups());
    EXPECT_THAT(w.Queue(), testing::UnorderedElementsAre("PackCrystalBall 0", "SocialGift 0"));
    EXPECT_EQ(heard.stats, std::vector<std::string>{"SocialOrderComplete"});
}

TEST(Serving, AHandedInOrderIsSavedItemByItemAndItsCompletionPaysOnce) {
    OrdersWorld w;
    WithActive(w, {kBreakfast});
    w.Start(Producers());
    Heard heard(w.w.global.Bus());
    const float coins = w.Coins();
    auto command = w.w.userInterface->Resolve<CompleteOrderRequirementCommand>();
    auto wrapper = std::make_shared<const OrderWrapper>(w.Wrapper(kBreakfast));
    auto card = TaskCardInfo::FromOrderReward(wrapper, *w.w.global.Resolve<Pebblefen::Data::GameData>(), nullptr,
                                              nullptr, nullptr, nullptr, nullptr, nullptr);
    command->CompleteRequirement(*card, Pebblefen::Data::TileType::Coffee, 2);
    EXPECT_EQ(w.w.ReadFromDisk<Pebblefen::Data::OrderState>()->CompletedOrderRequirements.at(kBreakfast).size(), 1u);
    command->CompleteRequirement(*card, Pebblefen::Data::TileType::BakedGoods, 2);
    w.w.Seconds(1.5);
    EXPECT_FLOAT_EQ(w.Coins(), coins + 40);
    EXPECT_EQ(w.Orders().ActiveOrders.count(kBreakfast), 0u);
    EXPECT_EQ(w.Orders().CompletedOrderRequirements.count(kBreakfast), 0u);
    EXPECT_EQ(w.w.ReadFromDisk<Pebblefen::Data::OrderState>()->CompletedOrderRequirements.count(kBreakfast), 0u);
    EXPECT_EQ(heard.events,
              (std::vector<std::string>{"serve off", "burst", "filled Cafe-Zone01-01Cafe-006Breakfast", "serve on"}));
}

TEST(Serving, AServeOfAFullyHandedInOrderFliesNothingAndStillPays) {
    OrdersWorld w;
    w.Start(Producers());
    w.w.global.Resolve<OrderRequirementCompletionTracker>()->AddTile(kFirstCoffee, Pebblefen::Data::TileType::Coffee,
                                                                     0);
    Heard heard(w.w.global.Bus());
    const float coins = w.Coins();
    w.w.global.Bus().Fire(ServeOrderSignal{w.Wrapper(kFirstCoffee)});
    w.w.Seconds(0.5);
    EXPECT_FLOAT_EQ(w.Coins(), coins + 10);  // paid at once; the burst lands before the order goes
    w.w.Seconds(OrdersWorld::ServeSeconds);
    EXPECT_FLOAT_EQ(w.Coins(), coins + 10);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"serve off", "serve off", "burst",
                                                      "filled Cafe-Zone01-01Cafe-001Coffee", "serve on"}));
}

// A requirement of two with one coffee handed in owes one: the serve is offered with one coffee
// on the board and takes that one only.
struct PartlyHandedIn {
    const char* name;
    std::vector<Item> coffees;
    int left;  // coffees on the board after the serve
};

class ServingPartlyHandedIn : public testing::TestWithParam<PartlyHandedIn> {};

TEST_P(ServingPartlyHandedIn, TakesOnlyWhatIsStillOwed) {
    const PartlyHandedIn& c = GetParam();
    OrdersWorld w;
    WithActive(w, {kTwoCoffees});
    auto board = Producers();
    board.insert(board.end(), c.coffees.begin(), c.coffees.end());
    w.Start(board);
    w.w.global.Resolve<OrderRequirementCompletionTracker>()->AddTile(kTwoCoffees, Pebblefen::Data::TileType::Coffee, 1);
    const float coins = w.Coins();
    w.w.global.Bus().Fire(ServeOrderSignal{w.Wrapper(kTwoCoffees)});
    w.w.Seconds(OrdersWorld::ServeSeconds);
    EXPECT_GT(w.Coins(), coins);
    EXPECT_EQ(w.Orders().ActiveOrders.count(kTwoCoffees), 0u);
    int left = 0;
    for (const Item& item : c.coffees) left += w.w.Describe({item.x, item.y}) == "Coffee 1" ? 1 : 0;
    EXPECT_EQ(left, c.left);
}

INSTANTIATE_TEST_SUITE_P(Serving, ServingPartlyHandedIn,
                         testing::Values(PartlyHandedIn{"OneOnTheBoard", {{0, 0, "Coffee", 1}}, 0},
                                         PartlyHandedIn{
                                             "TwoOnTheBoard", {{0, 0, "Coffee", 1}, {1, 0, "Coffee", 1}}, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- The merchant's cards -------------------------------------------------------------------

// The island's merchant as the order service sees it: one order on offer, the fills it was told.
class MerchantStub final : public IMerchantOrders {
public:
    bool IsMerchantOrder(const std::string& id) const override { return id == offered; }
    void RecordFilled(const OrderWrapper& order) override {
        filled.push_back(order.Id);
        offered.clear();
    }
    std::string offered = "0-0-Coffee";
    std::vector<std::string> filled;
};

OrderWrapper MerchantCard(const std::string& id) {
    Pebblefen::Data::MerchantOrderData order;
    order.AssetName = "Coffee";
    order.UniqueId = id;
    Pebblefen::Data::TaskRequirement coffee;
    coffee.Init(Pebblefen::Data::TileType::Coffee, 1, 1);
    order.RequirementList = {coffee};
    order.GoldReward = 30;
    return OrderWrapper(id, order);
}

TEST(Serving, AMerchantCardIsPaidOnceRecordedFilledAndLeavesTheActiveOrdersAlone) {
    OrdersWorld w;
    auto merchant = std::make_shared<MerchantStub>();
    w.installWorld = [merchant](Di::Container& c) {
        c.Bind<IMerchantOrders>().FromInstance(std::shared_ptr<IMerchantOrders>(merchant));
    };
    auto board = Producers();
    board.push_back({0, 0, "Coffee", 1});
    w.Start(board);
    Heard heard(w.w.global.Bus());
    const float coins = w.Coins();
    const auto shown = w.Shown();
    const auto card = MerchantCard("0-0-Coffee");
    w.w.global.Bus().Fire(ServeOrderSignal{card});
    w.w.Seconds(OrdersWorld::ServeSeconds);
    EXPECT_EQ(merchant->filled, std::vector<std::string>{"0-0-Coffee"});
    EXPECT_EQ(w.w.Describe({0, 0}), "-");
    EXPECT_FLOAT_EQ(w.Coins(), coins + 30);
    // The customer's orders are as they were; the card leaves the strip with the fill.
    EXPECT_EQ(w.Shown(), shown);
    EXPECT_FALSE(w.Orders().LastOrderServed);
    EXPECT_THAT(heard.events, testing::Contains("filled 0-0-Coffee"));
    EXPECT_FALSE(w.Service().IsInProgress("0-0-Coffee"));

    // Served again (a second tap, or after the fill): no longer the merchant's, nothing paid.
    w.w.global.Bus().Fire(ServeOrderSignal{card});
    w.w.Seconds(OrdersWorld::ServeSeconds);
    EXPECT_EQ(merchant->filled.size(), 1u);
    EXPECT_FLOAT_EQ(w.Coins(), coins + 30);
}

}  // namespace
