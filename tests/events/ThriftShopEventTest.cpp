// The thrift shop: its refresh windows on the game clock, the restock's passes, the costs, the
// notification rule, kept slots through restocks and instances, and a purchase.
#include <gtest/gtest.h>

#include "CosmeticWorld.h"
#include "rewards/RewardClaimKeys.h"

namespace EventsTest {
namespace {

using namespace std::chrono_literals;
using P::Data::CosmeticRarity;
using Outcome = P::Events::CosmeticEventRewards::Outcome;

// The part before the double underscore names the config and the rest the run, so a second id with
// another suffix counts as a new instance of the same event.
const std::string kInstance = "ThriftShopEventDefault__t";

// A cosmetic on sale at one price in thrift points. Costs gets an empty map first, because
// inserting through the arrow needs a value to be there.
P::Data::CosmeticEntry Entry(std::string name, CosmeticRarity rarity, int cost) {
    P::Data::CosmeticEntry e;
    e.EntitlementName = std::move(name);
    e.Rarity = rarity;
    e.ThriftShopEnabled = true;
    e.Costs = P::Data::OrderedMap<CurrencyType, int>{};
    e.Costs->Insert(CurrencyType::ThriftShopPoints, cost);
    return e;
}

// The default cost of 7 matches no cosmetic's price in this file, so a 7 among the costs can only
// come from the default reward. The 25 coins serve the same purpose for the reward's value.
P::Data::ThriftShopSlot Slot(std::vector<CosmeticRarity> rarities, int defaultCost = 7) {
    P::Data::ThriftShopSlot s;
    s.Rarities = std::move(rarities);
    s.DefaultReward = Coins(25);
    s.DefaultRewardCosts.Insert(CurrencyType::ThriftShopPoints, defaultCost);
    return s;
}

// A shop with two commons and two rares for its two slots, unless a test passes its own.
// Construction starts nothing, so settings and owned cosmetics can still be changed before Start
// draws the first stock.
struct Shop : CosmeticWorld {
    // The instance starts at 10:00 of the test day; the clock stands at 10:00 too.
    explicit Shop(std::vector<P::Data::ThriftShopSlot> slots = {Slot({CosmeticRarity::Common}),
                                                                Slot({CosmeticRarity::Rare})},
                  std::vector<P::Data::CosmeticEntry> entries = {
                      Entry("cap_a", CosmeticRarity::Common, 10), Entry("cap_b", CosmeticRarity::Common, 20),
                      Entry("gown_a", CosmeticRarity::Rare, 40), Entry("gown_b", CosmeticRarity::Rare, 50)}) {
        definitions->thrift.Slots = std::move(slots);
        definitions->cosmetics.Entries = std::move(entries);
        // Refresh windows count from the record's start, not from midnight. With eight hours each
        // they begin at 10:00, 18:00, 02:00 and 10:00 again.
        time.now = kStart + 10h;
        record = {kInstance, kStart + 10h, kStart + 10h + 72h, std::nullopt};
    }
    // Puts the record in the feed before creating the event, then lets it settle. Tests that use
    // the thrift pointer or the stock call this first.
    void Start() {
        Feed({record});
        Thrift();
        Settle();
    }
    // Refers to the live record, so a test that compares stock across a restock must copy it
    // beforehand.
    const std::vector<std::string>& Stock() { return thriftState.record.CurrentInventory; }
    ActiveEventRecord record;
};

TEST(ThriftShopEvent, RestocksAtEveryWindowBoundaryFromTheInstancesStartAndOnceForAReturn) {
    Shop w;
    w.Start();
    ASSERT_EQ(w.thrift->Restocks(), 1) << "the first stock at the start";
    EXPECT_EQ(w.thrift->GetNextRefreshTime(), kStart + 18h);
    // 17:59, one minute short of the boundary: the tick must leave the stock alone.
    w.Advance(7h + 59min);
    w.thrift->OnOneSecond();
    EXPECT_EQ(w.thrift->Restocks(), 1);
    w.Advance(1min);  // 18:00
    w.thrift->OnOneSecond();
    // A second tick inside the same window, which must not restock again.
    w.thrift->OnOneSecond();
    EXPECT_EQ(w.thrift->Restocks(), 2);
    // Away from 18:00 to 03:00 the next day: one restock (the 02:00 window), not two.
    w.Advance(9h);
    w.thrift->OnOneSecond();
    w.thrift->OnOneSecond();
    EXPECT_EQ(w.thrift->Restocks(), 3);
    // At 03:00, 17 hours have passed since the start. That is two whole windows of eight, so the
    // current one began 16 hours after 10:00, at hour 26 from midnight of the first day.
    EXPECT_EQ(w.thrift->GetCurrentRefreshWindowStart(), kStart + 26h);
    EXPECT_EQ(w.thrift->GetNextRefreshTime(), kStart + 34h) << "10:00";
    // One report for each restock; the ticks that changed nothing sent none.
    EXPECT_EQ(w.analytics.Count("ThriftShop"), 3);
}

TEST(ThriftShopEvent, AnIntervalBelowOneHourCountsAsEight) {
    // Zero and a negative value both fall back to eight. Each gets a fresh shop, since the
    // interval is set before the start.
    for (int hours : {0, -3}) {
        Shop w;
        w.settings.intervalHours = hours;
        w.Start();
        EXPECT_EQ(w.thrift->RefreshIntervalHours(), 8);
    }
    Shop w;
    // A small but valid interval is used as it stands: 10:00 plus two hours gives 12:00.
    w.settings.intervalHours = 2;
    w.Start();
    EXPECT_EQ(w.thrift->GetNextRefreshTime(), kStart + 12h);
}

TEST(ThriftShopEvent, EachSlotDrawsAnUnownedItemOfItsRaritiesAndNoItemTwice) {
    Shop w({Slot({CosmeticRarity::Common}), Slot({CosmeticRarity::Common}), Slot({CosmeticRarity::Rare})});
    // Owned before the start, because the first stock is drawn there. That leaves gown_b as the
    // one rare candidate, while the two common slots must share out two caps in either order.
    w.player->record.UnlockedCustomizations["gown_a"] = {};
    w.Start();
    ASSERT_EQ(w.Stock().size(), 3u);
    EXPECT_NE(w.Stock()[0], w.Stock()[1]);
    for (int i : {0, 1}) EXPECT_TRUE(w.Stock()[i] == "cap_a" || w.Stock()[i] == "cap_b") << w.Stock()[i];
    EXPECT_EQ(w.Stock()[2], "gown_b") << "the owned gown is never offered";
    EXPECT_EQ(w.thriftState.saved.PurchasedItems, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(w.thrift->InventoryCosts().size(), 3u);
}

TEST(ThriftShopEvent, ASlotAvoidsItsPreviousItemUnlessNothingElseIsLeft) {
    Shop w;
    w.Start();
    // With two candidates, avoiding the previous one forces the result. An even draw that ignored
    // it would still pass a single round half the time, but six rounds for one slot only once in
    // 64.
    for (int round = 0; round < 6; ++round) {
        const auto before = w.Stock();
        w.thrift->ForceRefreshInventory();
        EXPECT_NE(w.Stock()[0], before[0]) << "two commons: the other one";
        EXPECT_NE(w.Stock()[1], before[1]);
    }
    Shop single({Slot({CosmeticRarity::Common})}, {Entry("cap_a", CosmeticRarity::Common, 10)});
    single.Start();
    single.thrift->ForceRefreshInventory();
    EXPECT_EQ(single.Stock(), std::vector<std::string>{"cap_a"}) << "the only candidate comes again";
}

TEST(ThriftShopEvent, AKeptSlotKeepsItsItemAndItIsNotDrawnForAnotherSlot) {
    Shop w({Slot({CosmeticRarity::Common}), Slot({CosmeticRarity::Common})});
    w.Start();
    const std::string kept = w.Stock()[0];
    // With slot 0 kept, its cap is barred from slot 1, whose one remaining candidate is the cap it
    // already shows. So slot 1 repeats its item each round: not doubling a kept item outweighs
    // avoiding the previous one.
    w.thriftState.record.SavedItems = std::vector<bool>{true, false};
    for (int round = 0; round < 4; ++round) {
        w.thrift->ForceRefreshInventory();
        EXPECT_EQ(w.Stock()[0], kept);
        EXPECT_NE(w.Stock()[1], kept);
    }
    EXPECT_EQ(w.thriftState.record.SavedItems, (std::vector<bool>{true, false})) << "still kept";
}

TEST(ThriftShopEvent, AnEmptySlotTriesTheOtherSlotsRaritiesThenShowsItsDefaultReward) {
    // Every common owned: slot 0 draws from the rare pool of slot 1.
    Shop w;
    w.player->record.UnlockedCustomizations = {{"cap_a", {}}, {"cap_b", {}}};
    w.Start();
    EXPECT_TRUE(w.Stock()[0] == "gown_a" || w.Stock()[0] == "gown_b");
    // Both slots now draw from the same two gowns, so each must get a different one.
    EXPECT_NE(w.Stock()[0], w.Stock()[1]);
    // Everything owned: both slots show their default rewards at their default cost.
    Shop all;
    for (const auto& e : *all.definitions->cosmetics.Entries)
        all.player->record.UnlockedCustomizations[e.EntitlementName] = {};
    all.Start();
    // An empty id in the stock stands for the slot's default reward; the costs beside it then come
    // from the slot, not from a cosmetic.
    EXPECT_EQ(all.Stock(), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(all.thrift->InventoryCosts(), (std::vector<int>{7, 7}));
}

// Neither the start nor later ticks may count as a restock when there is nothing to fill.
TEST(ThriftShopEvent, AConfigurationWithoutSlotsNeverRestocks) {
    Shop w(std::vector<P::Data::ThriftShopSlot>{});
    w.Start();
    for (int i = 0; i < 5; ++i) w.thrift->OnOneSecond();
    EXPECT_EQ(w.thrift->Restocks(), 0);
}

TEST(ThriftShopEvent, ANewInstanceClearsTheKeptSlotsAndAResumedOneKeepsThem) {
    Shop w;
    w.Start();
    w.thriftState.record.SavedItems = std::vector<bool>{true, false};
    w.Restart();
    w.Thrift();
    w.Settle();
    EXPECT_EQ(w.thriftState.record.SavedItems, (std::vector<bool>{true, false}));
    // The counter belongs to the new event object, so zero means it took over the recorded stock
    // instead of drawing again.
    EXPECT_EQ(w.thrift->Restocks(), 0) << "the window still has its stock";
    EXPECT_EQ(w.analytics.Lifecycle().back(), "EventActive:" + kInstance);
    // Same config and same start, only the suffix differs: the change of id alone makes it a new
    // instance and clears the flags.
    w.Feed({{"ThriftShopEventDefault__u", kStart + 10h, kStart + 100h, std::nullopt}});
    // The refresh waits for the feed's delayed answer, so frames have to run before its effects
    // can be checked.
    auto handle = w.scheduler.Start(w.thrift->RefreshActiveEvent());
    w.RunUntilDone(handle);
    EXPECT_EQ(w.thriftState.record.SavedItems, (std::vector<bool>{false, false}));
    EXPECT_EQ(w.thriftState.record.ActiveEventInstance, "ThriftShopEventDefault__u");
}

// One case of the notification rule: the balance at the last look, the balance now, the bought
// flags and whether the pip lights. The name becomes part of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct ThriftPip {
    const char* name;
    float lastSeen;
    float balance;
    std::vector<bool> bought;
    bool lit;
};

class ThriftNotification : public ::testing::TestWithParam<ThriftPip> {};

// Slots already affordable at the last look are passed over. Seen with 20, the cap at 10 was
// within reach, so the gown at 40 decides: 39 stays dark, 40 lights. Seen with 0, the cap decides:
// 9 stays dark, 10 lights.
TEST_P(ThriftNotification, LightsWhenTheFirstUnboughtSlotOutOfReachAtTheLastLookIsAffordable) {
    const auto& p = GetParam();
    // Slot 0 costs 10 (cap_a), slot 1 costs 40 (gown_a).
    Shop w({Slot({CosmeticRarity::Common}), Slot({CosmeticRarity::Rare})},
           {Entry("cap_a", CosmeticRarity::Common, 10), Entry("gown_a", CosmeticRarity::Rare, 40)});
    w.Start();
    w.SetBalance(CurrencyType::ThriftShopPoints, p.lastSeen);
    // The view opens and closes while the balance is still the earlier one, so that is what the
    // shop remembers; the new balance must come afterwards.
    w.thrift->ShowEventView();
    w.thrift->LastViewData()->OnClose();
    w.SetBalance(CurrencyType::ThriftShopPoints, p.balance);
    w.thriftState.record.PurchasedItems = p.bought;
    EXPECT_EQ(w.thrift->ShouldActivateNotification(), p.lit);
}

INSTANTIATE_TEST_SUITE_P(Rule, ThriftNotification,
                         ::testing::Values(ThriftPip{"CheapSlotAffordable", 0, 10, {false, false}, true},
                                           ThriftPip{"Short", 0, 9, {false, false}, false},
                                           ThriftPip{"SeenTwentyWaitsForTheGown", 20, 39, {false, false}, false},
                                           ThriftPip{"SeenTwentyGownAffordable", 20, 40, {false, false}, true},
                                           ThriftPip{"AllBought", 0, 100, {true, true}, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ThriftShopEvent, AnInvalidCurrencySettingLogsAndSellsForThriftPoints) {
    Shop w;
    w.settings.thriftCurrency = "Buttons";
    EXPECT_EQ(w.Thrift().GetCurrency(), CurrencyType::ThriftShopPoints);
    // A valid currency other than the fallback shows that the setting is really read.
    w.settings.thriftCurrency = "Gems";
    EXPECT_EQ(w.Thrift().GetCurrency(), CurrencyType::Gems);
}

TEST(ThriftShopEvent, APurchaseGrantsOnceUnkeepsTheSlotAndSizesTheFlagsToTheSlots) {
    Shop w({Slot({CosmeticRarity::Common}), Slot({CosmeticRarity::Common}), Slot({CosmeticRarity::Rare}),
            Slot({CosmeticRarity::Rare})});
    w.Start();
    // One flag for four slots: buying slot 3 has to extend the list, filling the gap with false,
    // before it can mark the purchase.
    w.thriftState.record.PurchasedItems = std::vector<bool>{false};  // an older, short record
    w.thriftState.record.SavedItems = std::vector<bool>{false, false, false, true};
    w.SetBalance(CurrencyType::ThriftShopPoints, 100);
    const std::string item = w.Stock()[3];
    const int cost = w.thrift->InventoryCosts()[3];
    EXPECT_EQ(w.Rewards()->BuyThriftItem(3, Cosmetic(item), cost, CurrencyType::ThriftShopPoints).Result,
              Outcome::Bought);
    EXPECT_EQ(w.thriftState.saved.PurchasedItems, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(w.thriftState.saved.SavedItems, (std::vector<bool>{false, false, false, false}));
    EXPECT_FLOAT_EQ(w.Balance(CurrencyType::ThriftShopPoints), 100.0f - static_cast<float>(cost));
    EXPECT_EQ(w.Granted(item), 1);
    // The bought flag refuses the repeat, so nothing is granted a second time.
    EXPECT_EQ(w.Rewards()->BuyThriftItem(3, Cosmetic(item), cost, CurrencyType::ThriftShopPoints).Result,
              Outcome::AlreadyBought);
    // Slot 0 is still unbought, so only the price can refuse here: a rare cost 40 or 50, leaving
    // at most 60 against 1000.
    EXPECT_EQ(w.Rewards()->BuyThriftItem(0, Cosmetic(w.Stock()[0]), 1000, CurrencyType::ThriftShopPoints).Result,
              Outcome::InsufficientBalance);
    EXPECT_EQ(w.Granted(item), 1);
}

TEST(ThriftShopEvent, TheEndRemovesTheTabAndKeepsTheCurrencyAndTheStock) {
    Shop w;
    w.Start();
    w.SetBalance(CurrencyType::ThriftShopPoints, 33);
    const auto stock = w.Stock();
    // An empty feed is how the event ends: the next refresh finds no record for it and drops the
    // active instance.
    w.Feed({});
    auto handle = w.scheduler.Start(w.thrift->RefreshActiveEvent());
    w.RunUntilDone(handle);
    EXPECT_FALSE(w.thriftState.record.ActiveEventInstance);
    EXPECT_EQ(w.analytics.Lifecycle().back(), "EventEnd:" + kInstance);
    EXPECT_FLOAT_EQ(w.Balance(CurrencyType::ThriftShopPoints), 33);
    EXPECT_EQ(w.Stock(), stock);
}

}  // namespace
}  // namespace EventsTest

namespace EventsTest {
namespace {

TEST(ThriftShopEvent, TheScreensSlotsShowTheStockWithPricesAndRarities) {
    Shop w;
    w.player->record.UnlockedCustomizations = {{"cap_a", {}}, {"cap_b", {}}};
    w.Start();
    // Written straight into the record to fix what each slot holds, whatever the start drew.
    w.thriftState.record.CurrentInventory = {"", "gown_b"};
    const auto empty = w.thrift->SlotAt(0);
    EXPECT_TRUE(empty.IsValid);
    EXPECT_EQ(empty.Reward.Value, "25") << "the default reward";
    EXPECT_EQ(empty.Cost, 7);
    EXPECT_EQ(empty.Rarity, CosmeticRarity::Common);
    const auto gown = w.thrift->SlotAt(1);
    EXPECT_EQ(gown.Reward.Type, P::Data::RewardType::Cosmetic);
    EXPECT_EQ(gown.Reward.Name, "gown_b_NAME");
    EXPECT_EQ(gown.Cost, 50);
    EXPECT_EQ(gown.Rarity, CosmeticRarity::Rare);
    // No cosmetic entry has this id, so no price can be found for it.
    w.thriftState.record.CurrentInventory[1] = "unpriced";
    EXPECT_FALSE(w.thrift->SlotAt(1).IsValid) << "no price: the slot keeps what it showed";
    // An index past the two slots gives an invalid result instead of reading beyond the stock.
    EXPECT_FALSE(w.thrift->SlotAt(5).IsValid);
}

TEST(ThriftShopEvent, KeepingASlotIsSavedAndReportedUnkeepingOnlySaved) {
    Shop w;
    w.Start();
    // Starts from a record without any flags, so keeping slot 1 must first create one for each
    // slot.
    w.thriftState.record.SavedItems.reset();
    w.thrift->SetSlotKept(1, true);
    EXPECT_EQ(w.thriftState.saved.SavedItems, (std::vector<bool>{false, true}));
    w.thrift->SetSlotKept(1, false);
    EXPECT_EQ(w.thriftState.saved.SavedItems, (std::vector<bool>{false, false}));
    int pinned = 0;
    // Adds one for each pinned report; the type is looked at only on the shop's own events.
    for (const auto& s : w.analytics.sent) pinned += s.name == "ThriftShop" && s.Param("Type") == "Pinned";
    EXPECT_EQ(pinned, 1);
}

TEST(ThriftShopEvent, ARestockWhileTheScreenIsOpenShowsItAgainWithTheNewStock) {
    Shop w;
    w.Start();
    std::vector<std::string> shown, closed;
    w.subs.push_back(w.bus.Subscribe<P::Ui::SignalView::ShowViewSignal>(
        [&](const P::Ui::SignalView::ShowViewSignal& s) { shown.push_back(s.ViewToShow.Name()); }));
    w.subs.push_back(w.bus.Subscribe<P::Ui::SignalView::CloseViewSignal>(
        [&](const P::Ui::SignalView::CloseViewSignal& s) { closed.push_back(s.ViewToClose.Name()); }));
    w.SetBalance(CurrencyType::ThriftShopPoints, 30);
    w.thrift->ShowEventView();
    // The balance is noted when the view is shown, without waiting for it to close.
    EXPECT_FLOAT_EQ(w.thrift->LastViewCurrencyBalance(), 30);
    w.thrift->ForceRefreshInventory();
    // The restock closes the open view once and shows it again, which with the first showing makes
    // two.
    EXPECT_EQ(closed.size(), 1u);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(w.analytics.Count("ThriftShop"), 1) << "the debug restock sends nothing";
}

}  // namespace
}  // namespace EventsTest
