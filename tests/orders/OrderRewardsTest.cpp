// What an order pays: coins while the story goes on, the friend's gift, card packs while their
// event runs; one list per order kept up to date; the items granted once per order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/StoryProgress.h"
#include "data/records/BonusButtonEventState.h"
#include "data/records/CardPackEventState.h"
#include "data/records/DuelEventState.h"
#include "data/records/EndgameEventState.h"
#include "data/records/TaskState.h"
#include "orders/DuelPointRewards.h"
#include "orders/ICosmeticEventRecords.h"
#include "orders/IOrderEventRewards.h"
#include "orders/IOrderRewardsSettings.h"
#include "orders/IStoryEvents.h"
#include "orders/OrderRewards.h"
#include "orders/OrderSignals.h"
#include "rewards/RewardsWorld.h"
#include "support/SettingsStub.h"

namespace {

using namespace Pebblefen;
using namespace Pebblefen::Orders;
using RewardsTest::CountingSaveManager;

// A story of `events` tasks named "task0".."task9", done by the shared test of each task.
class Story final : public IStoryEvents {
public:
    // Walks the task names in order and stops at the first one not done. With nine of ten done,
    // task9 fails and the story is still open. The names must match the ones CompleteTasks
    // inserts, or no test could finish the story.
    bool IsStoryDone() const override {
        for (int i = 0; i < events; ++i)
            if (!Data::StoryProgress::IsTaskDone(tasks->Data(), "task" + std::to_string(i))) return false;
        // With zero events the loop finds nothing undone, so this check keeps an empty story from
        // counting as finished.
        return events > 0;
    }
    int events = 10;
    // Null until the RewardsOfOrders constructor sets it; IsStoryDone dereferences it without a
    // check while events is above zero.
    std::shared_ptr<CountingSaveManager<Data::TaskState>> tasks;
};

// The live events as the test sets them: the tile event's tiles and the track's points.
class Events final : public IOrderEventRewards {
public:
    // No value means the event is not running. The quantity uses integer division plus one, so 30
    // gold gives 4 tiles and anything below 10 gold still gives 1.
    std::optional<Data::RewardData> RewardTrackTileReward(int gold) override {
        if (!tiles) return std::nullopt;
        Data::RewardData r;
        r.Type = Data::RewardType::Tile;
        r.Value = "LimitedEditionRewardTrackTileEvent";
        r.Quantity = gold / 10 + 1;
        return r;
    }
    // The amount travels as text in Value, as for the other currency rewards here. Integer
    // division drops the rest: 40 gold gives "8", and less than 5 gold gives "0".
    std::optional<Data::RewardData> RewardTrackPointsReward(int gold) override {
        if (!points) return std::nullopt;
        Data::RewardData r;
        r.Type = Data::RewardType::Currency;
        r.Currency = Data::CurrencyType::OrderPoints;
        r.Value = std::to_string(gold / 5);
        return r;
    }
    // An order with no pass points still counts as one, and the bonus is added after that floor.
    // Two points give "2" with no bonus and "4" with a bonus of 2.
    std::optional<Data::RewardData> SeasonPassPointsReward(int passPoints) override {
        if (!pass) return std::nullopt;
        Data::RewardData r;
        r.Type = Data::RewardType::Currency;
        r.Currency = Data::CurrencyType::PassPoints;
        r.Value = std::to_string(std::max(1, passPoints) + passBonus);
        return r;
    }
    bool tiles = false, points = false, pass = false;
    int passBonus = 0;
};

// The cosmetic events' records as the test sets them.
class CosmeticEvents final : public ICosmeticEventRecords {
public:
    bool IsCosmeticProgressionActive() const override { return progression; }
    bool IsThriftShopActive() const override { return thrift; }
    bool progression = false, thrift = false;
};

// The settings with their shipped defaults.
class Settings final : public IOrderRewardsSettings {
public:
    float CosmeticProgressionPointMultiplier() override { return cosmetic; }
    float BonusButtonEventPercentage() override { return bonus; }
    std::string ThriftShopCurrency() override { return currency; }
    float ThriftShopPointMultiplier() override { return thrift; }
    float EndgamePointMultiplier() override { return endgame; }
    // The getters read these fields on each call, so a test can change a multiplier through the
    // fixture's settings pointer at any time before the request that should use it.
    float cosmetic = 0.82f, bonus = 0.5f, thrift = 0.68f, endgame = 0.55f;
    std::string currency = "ThriftShopPoints";
};

// Turns a reward list into one line so that a single comparison checks content and order together.
// Currencies read as amount then name ("40 Coins"), the rest as type then value ("Tile
// SocialGift"), and an empty list gives "". Name, Level and Quantity are left out, so tests that
// care about them check them separately.
std::string Describe(const std::vector<Data::RewardData>& list) {
    std::string out;
    for (const auto& r : list) {
        if (!out.empty()) out += ", ";
        if (r.Type == Data::RewardType::Currency)
            out += r.Value + " " + Data::ToString(r.Currency);
        else
            out += Data::ToString(r.Type) + " " + r.Value;
    }
    return out;
}

// One world per test: the save records, the event switches and the OrderRewards that reads them.
// Tests change the records and flags in place and ask again for the same order, which shows how
// its list is updated from one request to the next.
struct RewardsOfOrders : RewardsTest::RewardsWorld {
    RewardsOfOrders() {
        // The story reads the same task record that OrderRewards gets, so one call to
        // CompleteTasks changes both views at once.
        story->tasks = tasks;
        bus->DeclareSignal<FillOrderSignal>();
        LandAtOnce();
    }
    // Built on the first call and kept afterwards. Returning the same object matters, since the
    // lists per order live on between requests and most of the tests compare one request with the
    // next.
    OrderRewards& Rewards() {
        if (!rewards)
            rewards = std::make_shared<OrderRewards>(
                bus, tasks, cardPacks, ledger, Di::Optional<IStoryEvents>(story),
                Di::Optional<IOrderEventRewards>(events), Di::Optional<ICosmeticEventRecords>(cosmetic),
                Di::Optional<Framework::Data::ISaveManager<Data::BonusButtonEventState>>(bonusButton),
                Di::Optional<IOrderRewardsSettings>(settings),
                Di::Optional<Framework::Data::ISaveManager<Data::EndgameEventState>>(endgame),
                Di::Optional<DuelPointRewards>(duelPoints));
        return *rewards;
    }
    // Inserts task0 up to n-1 and removes nothing, so the set only grows: after 9, a call with 10
    // adds just task9. A test that wants the coins back clears the set itself.
    void CompleteTasks(int n) {
        for (int i = 0; i < n; ++i) tasks->record.CompletedTasksHash.insert("task" + std::to_string(i));
    }
    void BonusButton(bool on) {
        bonusButton->record.ActiveEventInstance =
            on ? std::optional<std::string>("BonusButtonEventData__1") : std::nullopt;
    }
    void CardPackEvent(bool on) {
        cardPacks->record.ActiveEventInstance = on ? std::optional<std::string>("CardPackEventData__1") : std::nullopt;
    }

    // The id is made from the gold, so two orders with equal gold have the same id and count as
    // one order for the lists and the claim key. Use different amounts for different orders within
    // a test. Pass points and the cosmetic flag keep their defaults; tests that need them set them
    // on the returned copy.
    static Data::MerchantOrderData Order(int gold, bool social = false, bool packs = false) {
        Data::MerchantOrderData o;
        o.UniqueId = "Order-" + std::to_string(gold);
        o.GoldReward = gold;
        o.IsSocial = social;
        if (packs) o.CardPackRewards = {Tile("PackCrystalBall", 0, 1, Data::RewardType::CardPack)};
        return o;
    }

    std::shared_ptr<CountingSaveManager<Data::TaskState>> tasks =
        std::make_shared<CountingSaveManager<Data::TaskState>>();
    std::shared_ptr<CountingSaveManager<Data::CardPackEventState>> cardPacks =
        std::make_shared<CountingSaveManager<Data::CardPackEventState>>();
    std::shared_ptr<CountingSaveManager<Data::BonusButtonEventState>> bonusButton =
        std::make_shared<CountingSaveManager<Data::BonusButtonEventState>>();
    std::shared_ptr<CountingSaveManager<Data::EndgameEventState>> endgame =
        std::make_shared<CountingSaveManager<Data::EndgameEventState>>();
    std::shared_ptr<CosmeticEvents> cosmetic = std::make_shared<CosmeticEvents>();
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<Story> story = std::make_shared<Story>();
    std::shared_ptr<Events> events = std::make_shared<Events>();
    std::shared_ptr<CountingSaveManager<Data::DuelEventState>> duel =
        std::make_shared<CountingSaveManager<Data::DuelEventState>>();
    // A scale of 0.5 with exponent 1 halves the gold, so an order of 15 gold gives 7.5, paid as 8
    // duel points.
    std::shared_ptr<TestSupport::SettingsStub> duelSettings = std::make_shared<TestSupport::SettingsStub>(
        std::map<std::string, Core::SettingValue>{{"DuelPointScale", 0.5f}, {"DuelPointExponent", 1.0f}});
    // Members are initialised in the order they are declared, so this has to stay below duel and
    // duelSettings; moved above them it would be handed pointers not yet constructed.
    std::shared_ptr<DuelPointRewards> duelPoints = std::make_shared<DuelPointRewards>(
        Di::Optional<DuelPointRewards::Record>(duel), Di::Optional<Core::IServerSettings>(duelSettings),
        Di::Optional<Data::CurrencyData>(currencyData));
    // Stays null until Rewards() is first called, which leaves a test free to prepare the world
    // before the object exists.
    std::shared_ptr<OrderRewards> rewards;
};

TEST(OrderRewards, CoinsArePaidWhileFewerTasksAreDoneThanTheStoryHasEvents) {
    RewardsOfOrders w;
    const auto order = RewardsOfOrders::Order(40);
    w.CompleteTasks(9);
    const auto& list = w.Rewards().GetRewards(order);
    EXPECT_EQ(Describe(list), "40 Coins");
    EXPECT_EQ(list[0].Name, "40 Gold");
    // Adds the one task still open, so the story is done and the next request removes the coins
    // already in the order's list.
    w.CompleteTasks(10);
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "");
}

TEST(OrderRewards, ARepeatableStoryTaskDoneOnceEndsTheCoins) {
    RewardsOfOrders w;
    const auto order = RewardsOfOrders::Order(40);
    w.CompleteTasks(9);
    // The last story task repeats: it never enters the completed set, only its count.
    w.tasks->record.TaskCompletionCount["task9"] = 0;
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "40 Coins");
    // Nine tasks are in the completed set and the tenth counts as done through its count of 1.
    // With the count at 0 just above, having an entry was not enough.
    w.tasks->record.TaskCompletionCount["task9"] = 1;
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "");
}

// The end-of-content event's points: ceil(multiplier x gold) in single precision, added once
// while its record holds a running instance.
TEST(OrderRewards, EndgamePointsFollowTheEventsRecord) {
    struct Case {
        float multiplier;
        int gold;
        int points;
    };
    // The first row shows why single precision matters: 0.55f is slightly above 0.55, so in double
    // precision 0.55f x 40 comes out just over 22 and would round up to 23. Rounded to a float the
    // product is exactly 22. The same holds for 100 gold and 55 points, while 0.55 x 7 = 3.85
    // really does round up to 4.
    for (const Case c :
         {Case{0.55f, 40, 22}, Case{0.55f, 1, 1}, Case{0.55f, 100, 55}, Case{0.55f, 7, 4}, Case{2.0f, 7, 14}}) {
        SCOPED_TRACE(std::to_string(c.multiplier) + " x " + std::to_string(c.gold));
        RewardsOfOrders w;
        // With the story done no coins are paid, so the list holds nothing but the endgame points.
        w.CompleteTasks(10);
        w.settings->endgame = c.multiplier;
        const auto order = RewardsOfOrders::Order(c.gold);
        EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "");
        w.endgame->record.ActiveEventInstance = "EndgameEvent__1";
        const auto& list = w.Rewards().GetRewards(order);
        EXPECT_EQ(Describe(list), std::to_string(c.points) + " EndgamePoints");
        EXPECT_EQ(list[0].Name, std::to_string(c.points) + " Points");
        w.endgame->record.ActiveEventInstance.reset();
        EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "");
    }
    // A result that does not fit an int gives no reward at all instead of a clamped number. The
    // first call is infinite; the second, about 4e31, is still a finite float but far beyond the
    // int range.
    EXPECT_EQ(OrderRewards::EndgamePoints(std::numeric_limits<float>::infinity(), 40), std::nullopt);
    EXPECT_EQ(OrderRewards::EndgamePoints(1e30f, 40), std::nullopt);
}

TEST(OrderRewards, AFriendsOrderKeepsExactlyOneGift) {
    RewardsOfOrders w;
    const auto order = RewardsOfOrders::Order(20, true);
    // Every request goes over the order's kept list again, so a gift added without looking for an
    // existing one would show up four times by the check below.
    for (int i = 0; i < 3; ++i) w.Rewards().GetRewards(order);
    const auto& list = w.Rewards().GetRewards(order);
    EXPECT_EQ(Describe(list), "20 Coins, Tile SocialGift");
    EXPECT_EQ(list[1].Level, 0);
    EXPECT_EQ(list[1].Quantity, 1);
}

TEST(OrderRewards, CardPacksFollowTheirEventAndComeBackAtTheEnd) {
    RewardsOfOrders w;
    const auto order = RewardsOfOrders::Order(40, true, true);
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "40 Coins, Tile SocialGift");
    w.CardPackEvent(true);
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "40 Coins, Tile SocialGift, CardPack PackCrystalBall");
    w.CardPackEvent(false);
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "40 Coins, Tile SocialGift");
    // Coins stop and start again: they come back after the packs.
    w.CardPackEvent(true);
    w.CompleteTasks(10);
    // This request is what takes the coins out of the list. Without it the set would be filled and
    // cleared between two requests, the coins would never leave, and they would still stand first.
    w.Rewards().GetRewards(order);
    w.tasks->record.CompletedTasksHash.clear();
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "Tile SocialGift, CardPack PackCrystalBall, 40 Coins");
    // An order without packs gets none during the event.
    EXPECT_EQ(Describe(w.Rewards().GetRewards(RewardsOfOrders::Order(5))), "5 Coins");
}

TEST(OrderRewards, EventTilesArePaidOnlyWhileTheirEventRunsAndTheGiftStays) {
    RewardsOfOrders w;
    const auto order = RewardsOfOrders::Order(30, true);
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "30 Coins, Tile SocialGift");
    w.events->tiles = true;
    const auto& list = w.Rewards().GetRewards(order);
    EXPECT_EQ(Describe(list), "30 Coins, Tile SocialGift, Tile LimitedEditionRewardTrackTileEvent");
    // Describe does not show quantities, so the 30 / 10 + 1 = 4 tiles are checked here.
    EXPECT_EQ(list.back().Quantity, 4);
    // A list that holds the event's tiles keeps that reward as it is.
    w.Rewards().GetRewards(order);
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)),
              "30 Coins, Tile SocialGift, Tile LimitedEditionRewardTrackTileEvent");
    w.events->tiles = false;
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "30 Coins, Tile SocialGift");
}

TEST(OrderRewards, TheRewardTracksPointsFollowTheirEvent) {
    RewardsOfOrders w;
    const auto order = RewardsOfOrders::Order(40);
    w.events->points = true;
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "40 Coins, 8 OrderPoints");
    // The second request finds the 8 points already listed and must not add them again.
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "40 Coins, 8 OrderPoints");
    w.events->points = false;
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "40 Coins");
}

TEST(OrderRewards, TheSeasonPassPointsFollowThePassAndChangeInPlace) {
    RewardsOfOrders w;
    auto order = RewardsOfOrders::Order(40);
    order.PassPoints = 2;
    w.events->pass = true;
    w.events->points = true;
    // Both kinds of points start in the same request, which fixes their order: pass points go
    // before the track's points. The pass amount is max(1, 2) + 0 = 2.
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "40 Coins, 2 PassPoints, 8 OrderPoints");
    w.events->passBonus = 2;  // the deluxe track bought meanwhile
    // The amount becomes 2 + 2 = 4 at the same position. Removing the old entry and appending a
    // new one would have put it behind the order points.
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "40 Coins, 4 PassPoints, 8 OrderPoints");
    w.events->pass = false;
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "40 Coins, 8 OrderPoints");
}

TEST(OrderRewards, AServedOrdersListStartsAgainEmpty) {
    RewardsOfOrders w;
    const auto order = RewardsOfOrders::Order(40);
    w.Rewards().GetRewards(order);
    w.CompleteTasks(10);  // coins stop: the list empties
    w.Rewards().GetRewards(order);
    w.tasks->record.CompletedTasksHash.clear();
    // Serving is announced on the bus under the order's id, and the list kept for that id is
    // dropped. The next request for the same id builds a new one.
    w.bus->Fire(FillOrderSignal{OrderWrapper(order.UniqueId, order), {}});
    // The order was made without packs, so the running event adds nothing and the new list holds
    // just its coins.
    w.CardPackEvent(true);
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "40 Coins");
}

TEST(OrderRewards, WithoutStoryDataCoinsArePaid) {
    RewardsOfOrders w;
    // Built directly so that the story and the later optional parts are absent. Nothing can then
    // report the story as done, and even 50 finished tasks do not stop the coins.
    OrderRewards rewards(w.bus, w.tasks, w.cardPacks, w.ledger, {});
    w.CompleteTasks(50);
    EXPECT_EQ(Describe(rewards.GetRewards(RewardsOfOrders::Order(3))), "3 Coins");
}

TEST(OrderRewards, TheItemsOfAnOrderAreGrantedOnceUnderItsClaimKey) {
    RewardsOfOrders w;
    // The event has to run before the grant, since the packs belong to the order's rewards only
    // during it.
    w.CardPackEvent(true);
    const auto order = RewardsOfOrders::Order(40, true, true);
    EXPECT_EQ(OrderRewards::ItemRewardsClaimKey(order.UniqueId), "order:Order-40");
    EXPECT_FALSE(w.Rewards().AreItemRewardsGranted(order.UniqueId));
    EXPECT_TRUE(w.Rewards().GrantItemRewards(order));
    // The claim key was used by the first grant, so the repeat returns false and adds no second
    // row; the row count below confirms it.
    EXPECT_FALSE(w.Rewards().GrantItemRewards(order));
    EXPECT_TRUE(w.Rewards().AreItemRewardsGranted(order.UniqueId));
    ASSERT_EQ(w.Rows().size(), 1u);
    EXPECT_EQ(w.Rows()[0].Reason, "OrderServed");
    EXPECT_EQ(w.Rows()[0].TitleKey, "REWARD_EARNED_TITLE");
    // The gift and the pack went to the board's queue; the coins are not an item.
    ASSERT_EQ(w.queue->added.size(), 2u);
    EXPECT_EQ(w.queue->added[0].type, Data::TileType::SocialGift);
    EXPECT_EQ(w.queue->added[1].type, Data::TileType::PackCrystalBall);
    // An order that pays no items grants nothing.
    EXPECT_FALSE(w.Rewards().GrantItemRewards(RewardsOfOrders::Order(7)));
}

// The cosmetic events' points, with and without the bonus button, for an order that takes part
// in them (or not), with the shipped settings unless a row says otherwise.
TEST(OrderRewards, CosmeticAndThriftPointsWithAndWithoutTheBonus) {
    struct Case {
        const char* what;
        int gold;
        bool takesPart, progression, thrift, bonus;
        float cosmeticMultiplier, bonusFraction;
        const char* currency;
        const char* expected;
    };
    // The expected amounts show that rounding up happens once, after the bonus. For 25 gold, 0.82
    // x 25 = 20.5 and x 1.5 = 30.75 gives 31; rounding 20.5 up to 21 first would give 31.5 and so
    // 32. Thrift points are ceil(0.68 x 25) = 17 in the same row, without the bonus. A multiplier
    // that is not a number leaves the entry in place with 0 points.
    const Case cases[] = {
        {"no event runs", 40, true, false, false, false, 0.82f, 0.5f, "ThriftShopPoints", "40 Coins"},
        {"progression: ceil(0.82 x 40)", 40, true, true, false, false, 0.82f, 0.5f, "ThriftShopPoints",
         "40 Coins, 33 CosmeticProgressionPoints"},
        {"with the bonus: ceil(32.8 x 1.5)", 40, true, true, false, true, 0.82f, 0.5f, "ThriftShopPoints",
         "40 Coins, 50 CosmeticProgressionPoints"},
        {"multiplier x gold = 7: 11 with, 7 without", 7, true, true, false, true, 1.0f, 0.5f, "ThriftShopPoints",
         "7 Coins, 11 CosmeticProgressionPoints"},
        {"the bonus alone pays nothing", 40, true, false, false, true, 0.82f, 0.5f, "ThriftShopPoints", "40 Coins"},
        {"a bonus of a whole 100 %", 10, true, true, false, true, 0.82f, 1.0f, "ThriftShopPoints",
         "10 Coins, 17 CosmeticProgressionPoints"},
        {"thrift: ceil(0.68 x 40)", 40, true, false, true, false, 0.82f, 0.5f, "ThriftShopPoints",
         "40 Coins, 28 ThriftShopPoints"},
        {"thrift is not raised by the bonus", 40, true, false, true, true, 0.82f, 0.5f, "ThriftShopPoints",
         "40 Coins, 28 ThriftShopPoints"},
        {"thrift on another currency", 40, true, false, true, false, 0.82f, 0.5f, "Gems", "40 Coins"},
        {"both", 25, true, true, true, true, 0.82f, 0.5f, "ThriftShopPoints",
         "25 Coins, 31 CosmeticProgressionPoints, 17 ThriftShopPoints"},
        {"an order outside the cosmetic events", 40, false, true, true, true, 0.82f, 0.5f, "ThriftShopPoints",
         "40 Coins"},
        {"a multiplier that is not a number", 40, true, true, false, false, std::nanf(""), 0.5f, "ThriftShopPoints",
         "40 Coins, 0 CosmeticProgressionPoints"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each row, because rows repeat the same gold and so the same order id; a
        // shared one would carry the list of the row before.
        RewardsOfOrders w;
        w.cosmetic->progression = c.progression;
        w.cosmetic->thrift = c.thrift;
        w.BonusButton(c.bonus);
        w.settings->cosmetic = c.cosmeticMultiplier;
        w.settings->bonus = c.bonusFraction;
        w.settings->currency = c.currency;
        auto order = RewardsOfOrders::Order(c.gold);
        order.IsCosmeticRewardsAvailable = c.takesPart;
        const auto& list = w.Rewards().GetRewards(order);
        EXPECT_EQ(Describe(list), c.expected);
        for (const auto& r : list) {
            if (r.Currency == Data::CurrencyType::CosmeticProgressionPoints) {
                EXPECT_EQ(r.Name, "Cosmetic Points");
            }
            if (r.Currency == Data::CurrencyType::ThriftShopPoints) {
                EXPECT_EQ(r.Name, "Thrift Shop Points");
            }
        }
    }
}

TEST(OrderRewards, CosmeticPointsFollowTheBonusOnEveryRequestAndKeepTheirPlace) {
    RewardsOfOrders w;
    auto order = RewardsOfOrders::Order(40);
    order.IsCosmeticRewardsAvailable = true;
    w.cosmetic->progression = true;
    w.events->points = true;
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "40 Coins, 8 OrderPoints, 33 CosmeticProgressionPoints");
    // The bonus starts: the amount changes in place.
    w.BonusButton(true);
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "40 Coins, 8 OrderPoints, 50 CosmeticProgressionPoints");
    w.BonusButton(false);
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "40 Coins, 8 OrderPoints, 33 CosmeticProgressionPoints");
    // The progression ends and starts again: its points come back at the end.
    w.cosmetic->progression = false;
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "40 Coins, 8 OrderPoints");
    w.cosmetic->progression = true;
    w.events->points = false;
    // Drops the order points while the progression points return to the list. When the track's
    // points start again they are appended, so the two have changed places compared with the first
    // request.
    w.Rewards().GetRewards(order);
    w.events->points = true;
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "40 Coins, 33 CosmeticProgressionPoints, 8 OrderPoints");
    // An empty saved instance is no bonus.
    w.bonusButton->record.ActiveEventInstance = std::string();
    EXPECT_FALSE(w.Rewards().IsBonusButtonActive());
}

TEST(DuelPointRewards, AnOrdersDuelPointsAreItsScaledGoldRoundedUpAndAtLeastOne) {
    struct Case {
        int gold;
        double scale, exponent;
        int points;
    };
    // The rows with 1e300 and with a scale that is not a number have no usable result and fall
    // back to the floor of 1, unlike EndgamePoints, which then pays nothing. The floor also covers
    // 0 gold and 10 x 0.01 = 0.1. For ordinary rounding, 15 x 0.5 = 7.5 becomes 8.
    const std::vector<Case> cases = {
        {40, 0.5, 1.0, 20}, {15, 0.5, 1.0, 8},  {1, 0.5, 1.0, 1},     {0, 0.5, 1.0, 1},           {10, 1.0, 2.0, 100},
        {16, 1.0, 0.5, 4},  {10, 0.01, 1.0, 1}, {40, 1e300, 10.0, 1}, {40, std::nan(""), 1.0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DuelPointRewards::Points(c.gold, c.scale, c.exponent), c.points)
            << c.gold << " gold, scale " << c.scale << ", exponent " << c.exponent;
}

TEST(OrderRewards, DuelPointsArePaidOnlyWhileADuelIsRacedAndFollowTheSettings) {
    RewardsOfOrders w;
    // Duel points need their currency to exist in the currency data; an entry with default values
    // is enough. The last check empties the map and the points go away.
    w.currencyData->Currencies[Data::CurrencyType::DuelPoints] = {};
    w.CompleteTasks(10);
    const auto order = RewardsOfOrders::Order(15);
    auto& duel = w.duel->record;
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "") << "no instance";
    duel.ActiveEventInstance = "DuelEventDefault__1";
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "") << "no duel yet";
    // An active instance alone pays nothing; the points start once the record also holds a duel,
    // here ceil(0.5 x 15) = 8.
    duel.Duel = Data::DuelInfo{};
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "8 DuelPoints");
    w.duelSettings->values["DuelPointScale"] = 2.0f;
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "30 DuelPoints") << "the amount follows every request";
    duel.MyFinishMs = 5;
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "") << "the player reached the goal";
    // Each condition is undone before the next one is tried, so every empty list below has a
    // single cause.
    duel.MyFinishMs.reset();
    duel.Completed = true;
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "") << "the last round is won";
    duel.Completed = false;
    w.currencyData->Currencies = {};
    EXPECT_EQ(Describe(w.Rewards().GetRewards(order)), "") << "no duel-points currency";
}

}  // namespace
