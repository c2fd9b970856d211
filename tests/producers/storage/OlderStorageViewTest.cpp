// The older storage window, by what differs from the newer one: slots sold up to 30, its rows'
// own signals, the material currencies with their balances, the null producer row, and its
// placeholder content.
#include <gtest/gtest.h>

#include "data/CurrencyData.h"
#include "producers/storage/MergeStorageItemView.h"
#include "producers/storage/MergeStorageListView.h"
#include "producers/storage/MergeStorageRequirementMonitor.h"
#include "producers/storage/ProducerSlotMonitor.h"
#include "producers/storage/StorageTestSupport.h"
#include "producers/storage/StorageWindowSignals.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/SpendGemsCommand.h"
#include "rewards/WidgetTestSupport.h"
#include "support/LogCapture.h"

namespace {

using namespace StorageTest;
using Pebblefen::Producers::MergeStorageItemView;
using Pebblefen::Producers::MergeStorageListView;
using SpendGems = Pebblefen::Rewards::SpendGemsCommand::Signal;

// Drives the older storage window over a real signal bus, with the world standing in for payment
// and removal. A row's signal reaches the view, the view sends out a spend or remove request, and
// the handlers here note it and report success at once. The view's follow-up has therefore already
// happened when Fire returns, and tests can check rows, slot count and recorded requests directly.
// StorageWorld supplies the stored data, and most tests set that up before they open the view.
struct OlderWorld : StorageWorld {
    OlderWorld() {
        DeclareWindowSignals(*bus);
        bus->DeclareSignal<MergeStorageItemView::RemoveItemSignal>();
        bus->DeclareSignal<MergeStorageItemView::AddSlotSignal>();
        bus->DeclareSignal<Pebblefen::Rewards::CurrencyTracker::CurrencySignal>();
        // Calls the success callback itself, since no real payment takes place; without that call
        // the purchase would stop at the request and no slot would be added.
        subs.push_back(bus->Subscribe<SpendGems>([this](const SpendGems& s) {
            payments.push_back(s.GemAmount);
            s.OnPurchaseSuccess();
        }));
        subs.push_back(
            bus->Subscribe<MergeStorageListView::RemoveSignal>([this](const MergeStorageListView::RemoveSignal& s) {
                requests.push_back(s.Index);
                s.OnSuccess();
            }));
        // Maps leaves IsMaterial at its default and Gems turns it off, so just one of the two
        // belongs in the window's list.
        currencies->Currencies.Insert(Pebblefen::Data::CurrencyType::Maps,
                                      {.NameTag = "MAPS", .Icon = "Atlas/Icons/Maps"});
        currencies->Currencies.Insert(Pebblefen::Data::CurrencyType::Gems,
                                      {.NameTag = "GEMS", .Icon = "Atlas/Icons/Gems", .IsMaterial = false});
        // Only the currencies and the bus are passed here, and SetServices adds the grid, player,
        // data and texts. A new test that needs another service has to fill in its place first.
        view->Construct({}, {}, {}, {}, {}, {}, {}, Di::Optional<Pebblefen::Data::CurrencyData>(currencies), nullptr,
                        nullptr, bus, nullptr, {});
        view->SetServices({grid, player, nullptr, data, nullptr, std::make_shared<WidgetTest::KeyTexts>(), nullptr});
    }
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("OldStorage");
    std::shared_ptr<Pebblefen::Data::CurrencyData> currencies = std::make_shared<Pebblefen::Data::CurrencyData>();
    std::shared_ptr<MergeStorageListView> view = std::make_shared<MergeStorageListView>();
    // Keeps the handlers subscribed. Declared after the bus and the view, so the subscriptions are
    // released before either of them.
    std::vector<Di::Subscription> subs;
    std::vector<int> payments, requests;
};

TEST(OlderStorageView, SellsSlotsUpToThirty) {
    // The last row offers a slot for sale while fewer than 30 are owned: 29 still sells the
    // thirtieth, 30 sells nothing. Each count gets a fresh world, so the view opens only once per
    // world.
    for (int slots : {29, 30}) {
        OlderWorld w;
        w.Stored().SlotsAvailable = slots;
        w.view->Open();
        EXPECT_EQ(w.view->MergeStorageItems.back().IsPurchasable, slots < 30) << slots;
    }
}

TEST(OlderStorageView, RowSignalsTakeOutAndBuy) {
    OlderWorld w;
    w.Store(Pebblefen::Data::TileType::Wood, 1);
    w.view->Open();
    w.bus->Fire(MergeStorageItemView::RemoveItemSignal{0, {}});
    // Index 0 is passed on as the request, and the reported success then empties the row.
    EXPECT_EQ(w.requests, std::vector<int>{0});
    EXPECT_FALSE(w.view->MergeStorageItems[0].IsSet());
    w.bus->Fire(MergeStorageItemView::AddSlotSignal{5});
    EXPECT_EQ(w.payments, std::vector<int>{28});
    // The slot is added in the payment's success callback, so this also shows that the view passed
    // a working one along.
    EXPECT_EQ(w.Stored().SlotsAvailable, 6);
}

TEST(OlderStorageView, RowsSendNothingWhenEmpty) {
    OlderWorld w;
    auto row = std::make_shared<MergeStorageItemView>();
    row->Bind(w.bus, 2, false, false);
    // The row has been given no item and is not for sale, so the click has nothing to take out and
    // nothing to buy.
    row->OnClick({});
    EXPECT_TRUE(w.requests.empty());
    EXPECT_TRUE(w.payments.empty());
}

TEST(OlderStorageView, ListsMaterialsAndFollowsTheirBalances) {
    OlderWorld w;
    w.player->record.Currencies = {{Pebblefen::Data::CurrencyType::Maps, 4}, {Pebblefen::Data::CurrencyType::Gems, 30}};
    w.view->Open();
    w.view->RebuildCurrencyItems();
    // The player owns both currencies, but Gems is not a material and gets no row.
    ASSERT_EQ(w.view->CurrencyItems.size(), 1u);
    EXPECT_EQ(w.view->CurrencyItems[0].Quantity, 4);
    // Signals carry a pointer to this map, so it must live until both have been fired.
    std::map<Pebblefen::Data::CurrencyType, double> balances{{Pebblefen::Data::CurrencyType::Maps, 9},
                                                             {Pebblefen::Data::CurrencyType::Gems, 12}};
    w.bus->Fire(Pebblefen::Rewards::CurrencyTracker::CurrencySignal{0, 12, 0, &balances,
                                                                    Pebblefen::Data::CurrencyType::Maps, 5});
    w.bus->Fire(Pebblefen::Rewards::CurrencyTracker::CurrencySignal{0, 12, 0, &balances,
                                                                    Pebblefen::Data::CurrencyType::Gems, -18});
    ASSERT_EQ(w.view->CurrencyItems.size(), 1u);
    // Maps went from 4 by 5 to 9. The Gems signal carries the same full map and must neither add a
    // row nor touch this one.
    EXPECT_EQ(w.view->CurrencyItems[0].Quantity, 9);
}

TEST(OlderStorageView, ANullProducerRowLogsAndDoesNothing) {
    OlderWorld w;
    TestSupport::LogCapture log;
    // The capture starts before the call so that it sees the error.
    w.view->RemoveProducerRow(nullptr, 0);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "ProducerItem was null"));
    EXPECT_TRUE(w.requests.empty());
}

TEST(OlderStorageView, PlaceholderContentBeforeItsFirstData) {
    OlderWorld w;
    // Called without Open and with nothing stored, so the rows cannot come from the player's data.
    // The four currencies likewise exceed the two configured by the world.
    w.view->SetDefaultValues();
    // An assertion that ends the test, because the checks below index up to row 10.
    ASSERT_EQ(w.view->MergeStorageItems.size(), 11u);
    EXPECT_EQ(w.view->MergeStorageItems[6].Type, Pebblefen::Data::TileType::Coffee);
    EXPECT_FALSE(w.view->MergeStorageItems[7].IsSet());
    EXPECT_EQ(w.view->MergeStorageItems[10].PurchasePrice, 100);
    ASSERT_EQ(w.view->CurrencyItems.size(), 4u);
    EXPECT_EQ(w.view->CurrencyItems[3].Quantity, 100);
}

}  // namespace
