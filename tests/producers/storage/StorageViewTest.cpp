// The storage window over storage held in memory: its item rows and the price of the next slot,
// taking items and retired producers out (the request it sends and its own rows after success),
// buying a slot, and its producer rows by player level and retired copies.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "producers/storage/MergeStorageButton.h"
#include "producers/storage/MergeStorageRequirementMonitor.h"
#include "producers/storage/MergeStorageView.h"
#include "producers/storage/ProducerSlotMonitor.h"
#include "producers/storage/StorageTestSupport.h"
#include "producers/storage/StorageWindowSignals.h"
#include "rewards/SpendGemsCommand.h"
#include "rewards/WidgetTestSupport.h"

namespace {

using namespace StorageTest;
using Pebblefen::Producers::MergeStorageItem;
using Pebblefen::Producers::MergeStorageView;
using SpendGems = Pebblefen::Rewards::SpendGemsCommand::Signal;

// The storage window over the in-memory world, with two handlers that play the gem payment and the
// take-out command. The window listens on a bus of its own, separate from the one the world's
// storage uses, so a move reaches it only when a test fires the signal here.
struct StorageViewWorld : StorageWorld {
    StorageViewWorld() {
        DeclareWindowSignals(*bus);
        // Each request is recorded, paid or not. The price may equal the balance exactly; with
        // fewer gems the callback is simply not run, which is how the window sees a failed
        // payment.
        subs.push_back(bus->Subscribe<SpendGems>([this](const SpendGems& s) {
            payments.push_back(s);
            if (gems >= s.GemAmount) {
                gems -= s.GemAmount;
                s.OnPurchaseSuccess();
            }
        }));
        // Agrees to the request without taking anything out of the record. Row changes seen after
        // it are therefore the window's own work.
        subs.push_back(bus->Subscribe<MergeStorageView::RemoveSignal>([this](const MergeStorageView::RemoveSignal& s) {
            requests.push_back(s);
            if (!boardFull) s.OnSuccess();
        }));
        view->Construct({}, {}, {}, {}, {}, {}, {}, nullptr, nullptr, bus, nullptr, {});
        view->SetServices({grid, player, nullptr, data, nullptr, std::make_shared<WidgetTest::KeyTexts>(), nullptr});
        // Called by hand, so that the window hears signals such as a stored item while it is open.
        view->Subscribe();
    }
    // Call this before Open, which lays out the rows from the record.
    void Slots(int count) { Stored().SlotsAvailable = count; }
    // Empty rows and the row for sale both show up as None, so tests check the latter separately
    // through IsPurchasable.
    std::vector<Pebblefen::Data::TileType> RowTypes() const {
        std::vector<Pebblefen::Data::TileType> out;
        for (const auto& row : view->MergeStorageItems) out.push_back(row.Type);
        return out;
    }

    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("Storage");
    std::shared_ptr<MergeStorageView> view = std::make_shared<MergeStorageView>();
    std::vector<Di::Subscription> subs;
    std::vector<SpendGems> payments;
    std::vector<MergeStorageView::RemoveSignal> requests;
    // Enough for the dearest slot in these tests, 561, so only a test that lowers it sees a
    // payment fail.
    int gems = 1000;
    bool boardFull = false;
};

// One layout of the item rows. The stored and empty counts add up to the slots, and a price above
// 0 adds one more row: 5 slots with 3 stored give 3 + 2 + 1 = 6 rows.
struct RowsCase {
    const char* name;
    int slots;
    int stored;
    int empty;
    int price;  // 0: no purchasable row
};

class StorageRows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(StorageRows, StoredThenEmptyThenTheNextSlotForSale) {
    const RowsCase& c = GetParam();
    StorageViewWorld w;
    w.Slots(c.slots);
    // Levels run 0, 1, 2 and start over, so stored rows include level 0, which must still count as
    // set.
    for (int i = 0; i < c.stored; ++i) w.Store(Pebblefen::Data::TileType::Wood, i % 3);
    w.view->Open();
    const auto& rows = w.view->MergeStorageItems;
    ASSERT_EQ(static_cast<int>(rows.size()), c.slots + (c.price > 0 ? 1 : 0));
    for (int i = 0; i < c.stored; ++i) EXPECT_TRUE(rows[i].IsSet()) << i;
    // An empty row must be neither filled nor for sale, which keeps it apart from the offer at the
    // end.
    for (int i = c.stored; i < c.stored + c.empty; ++i) EXPECT_FALSE(rows[i].IsSet() || rows[i].IsPurchasable) << i;
    if (c.price > 0) {
        EXPECT_TRUE(rows.back().IsPurchasable);
        EXPECT_EQ(rows.back().PurchasePrice, c.price);
    } else {
        // With nothing for sale the last row is an ordinary slot, so it is checked for not being
        // an offer.
        EXPECT_FALSE(rows.back().IsPurchasable);
    }
}

// The price goes with the number of slots already open: 28 for the sixth, 36 for the seventh, 561
// for the thirty-second. At 32 the storage is at its limit and the offer is gone.
INSTANTIATE_TEST_SUITE_P(Storage, StorageRows,
                         ::testing::Values(RowsCase{"DefaultFiveWithThree", 5, 3, 2, 28},
                                           RowsCase{"SixEmpty", 6, 0, 6, 36}, RowsCase{"ThirtyOne", 31, 1, 30, 561},
                                           RowsCase{"ThirtyTwoSellsNone", 32, 2, 30, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(StorageView, BuyingTheSlotPaysItsPriceAndOffersTheNext) {
    StorageViewWorld w;
    w.view->Open();
    // Rows count from 0, so with the default five slots index 5 is the one for sale.
    w.view->OnInventorySlotClicked(5, {});
    ASSERT_EQ(w.payments.size(), 1u);
    EXPECT_EQ(w.payments[0].GemAmount, 28);
    EXPECT_EQ(w.payments[0].Reason, "Inventory Slot");
    EXPECT_EQ(w.Stored().SlotsAvailable, 6);
    // The purchase asks for exactly one forced write of the board record, where the slot count is
    // kept.
    EXPECT_EQ(w.grid->forced, 1);
    // The bought row becomes a plain slot in place and a new offer is added behind it: 6 slots + 1
    // offer = 7 rows.
    ASSERT_EQ(w.view->MergeStorageItems.size(), 7u);
    EXPECT_FALSE(w.view->MergeStorageItems[5].IsPurchasable);
    EXPECT_EQ(w.view->MergeStorageItems[6].PurchasePrice, 36);
}

TEST(StorageView, TheLastSlotAt31Costs561AndLeavesNoneForSale) {
    StorageViewWorld w;
    w.Slots(31);
    w.view->Open();
    w.view->OnInventorySlotClicked(31, {});
    EXPECT_EQ(w.payments.back().GemAmount, 561);
    EXPECT_EQ(w.Stored().SlotsAvailable, 32);
    // There were already 32 rows, 31 slots and the offer. The offer turns into the last slot and
    // no new one follows, so the number stays the same.
    EXPECT_EQ(w.view->MergeStorageItems.size(), 32u);
    EXPECT_FALSE(w.view->MergeStorageItems.back().IsPurchasable);
}

TEST(StorageView, AFailedPaymentBuysNothing) {
    StorageViewWorld w;
    // Less than the 28 asked, so the request goes out but its success callback never runs. The
    // slot count, the forced writes and the offer must all stay as they were.
    w.gems = 10;
    w.view->Open();
    w.view->OnInventorySlotClicked(5, {});
    EXPECT_EQ(w.payments.size(), 1u);
    EXPECT_EQ(w.Stored().SlotsAvailable, 5);
    EXPECT_EQ(w.grid->forced, 0);
    EXPECT_TRUE(w.view->MergeStorageItems.back().IsPurchasable);
}

TEST(StorageView, TakingAnItemOutAsksTheCommandAndShiftsTheRows) {
    StorageViewWorld w;
    w.Store(Pebblefen::Data::TileType::Wood, 0);
    w.Store(Pebblefen::Data::TileType::Stone, 1);
    w.Store(Pebblefen::Data::TileType::Wood, 2);
    w.view->Open();
    // The tap position is passed on in the request along with the row's index.
    w.view->OnInventorySlotClicked(0, {10, 20});
    ASSERT_EQ(w.requests.size(), 1u);
    EXPECT_EQ(w.requests[0].Index, 0);
    EXPECT_FALSE(w.requests[0].IsProducer);
    EXPECT_FLOAT_EQ(w.requests[0].Position.x, 10);
    // The window closes the gap in its own rows: Stone and Wood move up one, and a new empty row
    // goes in before the offer, not after it. The total stays at 5 slots + 1 offer = 6.
    EXPECT_EQ(w.RowTypes(),
              (std::vector<Pebblefen::Data::TileType>{
                  Pebblefen::Data::TileType::Stone, Pebblefen::Data::TileType::Wood, Pebblefen::Data::TileType::None,
                  Pebblefen::Data::TileType::None, Pebblefen::Data::TileType::None, Pebblefen::Data::TileType::None}));
    EXPECT_TRUE(w.view->MergeStorageItems.back().IsPurchasable);
}

TEST(StorageView, ARefusedTakeOutChangesNothing) {
    StorageViewWorld w;
    // The handler then records the request without reporting success, and the window must leave
    // the row until success comes.
    w.boardFull = true;
    w.Store(Pebblefen::Data::TileType::Wood, 0);
    w.view->Open();
    w.view->OnInventorySlotClicked(0, {});
    EXPECT_EQ(w.requests.size(), 1u);
    EXPECT_EQ(w.view->MergeStorageItems[0].Type, Pebblefen::Data::TileType::Wood);
}

TEST(StorageView, EmptySlotsAskNothing) {
    StorageViewWorld w;
    w.view->Open();
    w.view->OnInventorySlotClicked(2, {});
    // Index 99 lies far beyond the six rows and must be ignored like the empty row 2, without a
    // request or a payment.
    w.view->OnInventorySlotClicked(99, {});
    EXPECT_TRUE(w.requests.empty());
    EXPECT_TRUE(w.payments.empty());
}

// The edge case of a full storage with no offer at the end: the freed row has to become the last
// one, and removing the last index has nothing to move up.
TEST(StorageView, AtThirtyTwoSlotsTakingTheLastOutEmptiesTheLastRow) {
    StorageViewWorld w;
    w.Slots(32);
    for (int i = 0; i < 32; ++i) w.Store(Pebblefen::Data::TileType::Wood, 0);
    w.view->Open();
    w.view->OnInventorySlotClicked(31, {});
    EXPECT_FALSE(w.view->MergeStorageItems.back().IsSet());
    EXPECT_EQ(w.view->MergeStorageItems.size(), 32u);
}

TEST(StorageView, StoringWhileOpenFillsTheFirstEmptyRowButRetirementsDoNot) {
    StorageViewWorld w;
    w.Store(Pebblefen::Data::TileType::Wood, 0);
    w.view->Open();
    // The third value marks a retired producer. Such a producer belongs to the producer rows, so
    // the first empty item row, index 1, stays empty.
    w.bus->Fire(
        Pebblefen::Producers::MergeStorage::ItemStoredSignal{Pebblefen::Data::TileType::ProducerWood, 1, true, false});
    EXPECT_FALSE(w.view->MergeStorageItems[1].IsSet());
    // Only the signal is fired and the record stays unchanged, so the row's type and level come
    // from the signal.
    w.bus->Fire(
        Pebblefen::Producers::MergeStorage::ItemStoredSignal{Pebblefen::Data::TileType::Stone, 2, false, false});
    EXPECT_EQ(w.view->MergeStorageItems[1].Type, Pebblefen::Data::TileType::Stone);
    EXPECT_EQ(w.view->MergeStorageItems[1].Level, 2);
}

TEST(StorageView, NeededMarksFollowTheMonitor) {
    StorageViewWorld w;
    w.Store(Pebblefen::Data::TileType::Wood, 0);
    w.Store(Pebblefen::Data::TileType::Stone, 1);
    w.view->Open();
    Pebblefen::Data::MergeTileData needed;
    needed.Type = Pebblefen::Data::TileType::Stone;
    needed.Level = 1;
    // Called directly in place of the monitor's signal. Each call replaces the marks of the one
    // before, so the empty list further down clears the Stone row.
    w.view->OnItemsNeeded({needed});
    EXPECT_FALSE(w.view->MergeStorageItems[0].IsNeededForTask);
    EXPECT_TRUE(w.view->MergeStorageItems[1].IsNeededForTask);
    w.view->OnItemsNeeded({});
    EXPECT_FALSE(w.view->MergeStorageItems[1].IsNeededForTask);
}

// One state of the single producer row: the player's level and the number of retired copies go in,
// the expected lock and stored flags come out.
struct ProducerRowCase {
    const char* name;
    int xpLevel;  // shown as xpLevel + 1
    int retired;
    bool locked;
    bool stored;
};

class ProducerRows : public ::testing::TestWithParam<ProducerRowCase> {};

// ProducerWood's top level opens its slot at level 4.
TEST_P(ProducerRows, LockedUntilTheUnlockLevelOrAHeldCopy) {
    const ProducerRowCase& c = GetParam();
    StorageViewWorld w;
    w.SetXpLevel(c.xpLevel);
    // The copies are level 1, unlike the 4 the row is expected to show, so a row that took its
    // level from the held copy would fail.
    for (int i = 0; i < c.retired; ++i) w.Retire(Pebblefen::Data::TileType::ProducerWood, 1);
    w.view->Open();
    ASSERT_EQ(w.view->ProducerItems.size(), 1u);
    const auto& row = w.view->ProducerItems[0];
    EXPECT_EQ(row.IsLocked, c.locked);
    EXPECT_EQ(row.IsStored, c.stored);
    EXPECT_EQ(row.Level, 4);
    // A locked row does not reveal its producer: the type stays None until the slot opens.
    EXPECT_EQ(row.Type, c.locked ? Pebblefen::Data::TileType::None : Pebblefen::Data::TileType::ProducerWood);
}

// The first two cases sit on either side of the limit: 2 is shown as 3 and stays locked, 3 is
// shown as 4 and opens. The last one shows that a held copy opens the slot even at the lowest
// level.
INSTANTIATE_TEST_SUITE_P(Storage, ProducerRows,
                         ::testing::Values(ProducerRowCase{"BelowTheLevel", 2, 0, true, true},
                                           ProducerRowCase{"AtTheLevel", 3, 0, false, false},
                                           ProducerRowCase{"RetiredOne", 3, 1, false, true},
                                           ProducerRowCase{"HeldCopyOpensALockedSlot", 0, 1, false, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(StorageView, TakingOneOfTwoRetiredProducersOutKeepsTheRowStored) {
    StorageViewWorld w;
    w.SetXpLevel(5);
    w.Retire(Pebblefen::Data::TileType::ProducerWood, 1);
    w.Retire(Pebblefen::Data::TileType::ProducerWood, 1);
    w.view->Open();
    // The command takes one copy out, then the window updates its row.
    w.subs.push_back(w.bus->Subscribe<MergeStorageView::RemoveSignal>([&w](const MergeStorageView::RemoveSignal& s) {
        if (s.IsProducer) w.Stored().DeprecatedProducers.pop_back();
    }));
    w.view->RemoveProducer(0);
    ASSERT_EQ(w.requests.size(), 1u);
    EXPECT_TRUE(w.requests[0].IsProducer);
    EXPECT_EQ(w.requests[0].Type, Pebblefen::Data::TileType::ProducerWood);
    // Two copies less one leaves one, so the row must not be emptied just because a take-out
    // succeeded.
    EXPECT_TRUE(w.view->ProducerItems[0].IsStored);
}

TEST(StorageView, LockedAndUnstoredProducerSlotsIgnoreTaps) {
    StorageViewWorld w;
    w.view->Open();  // level 1: locked
    w.view->RemoveProducer(0);
    // Level 4 is shown as 5, past the unlock level. The window is opened again so that its rows
    // are laid out from the new level; the slot is then open but holds no copy to take out.
    w.SetXpLevel(4);
    w.view->Open();  // open, nothing held
    w.view->RemoveProducer(0);
    EXPECT_TRUE(w.requests.empty());
}

TEST(StorageButton, CheckMarkAndDotFollowTheMonitors) {
    auto bus = std::make_shared<Di::SignalBus>("Button");
    DeclareWindowSignals(*bus);
    // Declared before the runtime, which is given a reference to it, and so destroyed after it.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    auto& scene = runtime.Scenes().CreateScene("GameStart");
    auto& object = scene.CreateObject("MergeStorageButton");
    auto& check = scene.CreateObject("Check");
    auto& dot = scene.CreateObject("Dot");
    auto* button = &object.AddComponent<Pebblefen::Producers::MergeStorageButton>();
    // Both marks are assigned before Construct, so they are in place when the first signal
    // arrives.
    button->checkmark = check.SelfRef();
    button->notification = dot.SelfRef();
    button->Construct(bus, {});
    Pebblefen::Data::MergeTileData needed;
    // One entry with default values is enough: the check mark depends on the list having an entry,
    // not on which item it is.
    bus->Fire(Pebblefen::Producers::MergeStorageRequirementMonitor::ItemsNeededSignal{{needed}});
    EXPECT_TRUE(check.ActiveSelf());
    bus->Fire(Pebblefen::Producers::MergeStorageRequirementMonitor::ItemsNeededSignal{{}});
    EXPECT_FALSE(check.ActiveSelf());
    // The dot follows the count alone: 2 free slots show it, 0 hide it.
    bus->Fire(Pebblefen::Producers::ProducerSlotMonitor::AvailableProducerSlots{2});
    EXPECT_TRUE(dot.ActiveSelf());
    bus->Fire(Pebblefen::Producers::ProducerSlotMonitor::AvailableProducerSlots{0});
    EXPECT_FALSE(dot.ActiveSelf());
}

}  // namespace
