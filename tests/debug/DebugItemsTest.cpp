// The debug items over small fakes: the families (currencies, board items, the reward queue,
// merges), "Time +1d", "Reset Data" on its fourth tap (finished at the next boot), the offer
// items before and after a selection, and the remote settings listed one line per key.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DebugTestSupport.h"
#include "achievements/framework/AchievementStateUpdater.h"
#include "data/CollectionData.h"
#include "data/MergeGridData.h"
#include "data/offers/OfferData.h"
#include "data/records/MergeGridState.h"
#include "debug/DebugSettings.h"
#include "debug/items/BaseDebugAddMergeCount.h"
#include "debug/items/BaseDebugCurrency.h"
#include "debug/items/BaseDebugOffer.h"
#include "debug/items/BaseDebugRewardTile.h"
#include "debug/items/BaseDebugSpawnTile.h"
#include "debug/items/DebugAddDay.h"
#include "debug/items/DebugReports.h"
#include "debug/items/DebugResetData.h"
#include "debug/items/DebugServerSettings.h"
#include "debug/menu/DebugConsole.h"
#include "debug/menu/IGameRestart.h"
#include "framework/core/DefaultServerSettings.h"
#include "framework/core/IntervalTimers.h"
#include "framework/core/TimeProvider.h"
#include "framework/data/DataReset.h"
#include "framework/data/FakeFileIO.h"
#include "platform/backend/BackendTestSupport.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Preferences.h"
#include "platform/tween/Timers.h"
#include "purchases/framework/PlayerPurchases.h"
#include "purchases/framework/PurchaseData.h"
#include "rewards/IRewardBoard.h"
#include "rewards/IRewardQueue.h"
#include "rewards/WalletTestSupport.h"
#include "shop/OfferSaveData.h"
#include "shop/PackSignals.h"

namespace {

namespace D = Pebblefen::Debug;
using Pebblefen::Data::CurrencyType;
using Pebblefen::Data::TileType;

// ---- Families ----

struct CurrencyCase {
    const char* label;
    CurrencyType type;
    float amount;
};
class CurrencyFamily : public testing::TestWithParam<CurrencyCase> {};

TEST_P(CurrencyFamily, EachTapAddsItsAmountThroughTheWallet) {
    WalletTest::WalletWorld world;
    // The balance starts at 1, so two taps of 10000 must give 20001; an item that set the balance
    // instead of adding to it would end at 10000.
    world.Balances({{GetParam().type, 1}});
    D::BaseDebugCurrency item(std::shared_ptr<Pebblefen::Rewards::CurrencyTracker>(&world.Wallet(), [](auto*) {}),
                              {GetParam().label, GetParam().type, GetParam().amount});
    EXPECT_EQ(item.Name(), GetParam().label);
    item.Invoke();
    item.Invoke();
    EXPECT_DOUBLE_EQ(world.Stored(GetParam().type), 1 + 2 * GetParam().amount);
}

INSTANTIATE_TEST_SUITE_P(Currencies, CurrencyFamily,
                         testing::Values(CurrencyCase{"Add Coins", CurrencyType::Coins, 10000},
                                         CurrencyCase{"Add Pass Points", CurrencyType::PassPoints, 50},
                                         CurrencyCase{"Add Thrift Shop Points", CurrencyType::ThriftShopPoints, 1000}));

// CreateTile doesn't look at `full`, so a tile offered to a full board would still be recorded.
// The size check after the second tap therefore shows that the item itself holds back.
class FakeBoard final : public Pebblefen::Rewards::IRewardBoard {
public:
    bool IsFull() const override { return full; }
    bool CreateTile(const Pebblefen::Data::MergeTileData& tile) override {
        if (refuses) return false;
        placed.push_back(Pebblefen::Data::ToString(tile.Type) + " " + std::to_string(tile.Level));
        return true;
    }
    bool full = false, refuses = false;
    std::vector<std::string> placed;
};

// Enqueue writes down all six arguments in one string (kind, level, avatar, background, id and
// seed), so the test also pins the values that the item fills in itself, as in "PackCrystalBall 0
// -1 -1 None 0".
class FakeQueue final : public Pebblefen::Rewards::IRewardQueue {
public:
    void Push(TileType, int, int, int, std::string_view, int) override {}
    void Enqueue(TileType type, int level, int avatar, int background, std::string_view id, int seed) override {
        queued.push_back(Pebblefen::Data::ToString(type) + " " + std::to_string(level) + " " + std::to_string(avatar) +
                         " " + std::to_string(background) + " " + std::string(id) + " " + std::to_string(seed));
    }
    std::vector<std::string> queued;
};

TEST(SpawnTileFamily, PlacesItsItemOnlyWhenACellIsFree) {
    auto board = std::make_shared<FakeBoard>();
    D::BaseDebugSpawnTile potion(board, {"Spawn Max Potion", TileType::Potion, 4});
    potion.Invoke();
    EXPECT_EQ(board->placed, std::vector<std::string>{"Potion 4"});
    board->full = true;
    potion.Invoke();
    EXPECT_EQ(board->placed.size(), 1u) << "a full board gets nothing";
}

TEST(RewardTileFamily, QueuesItsItemWithALevelReadAtEveryTap) {
    auto queue = std::make_shared<FakeQueue>();
    int draws = 0;
    // The level function gives 0 on its first call and 1 on its second. A level read once at
    // construction would queue 0 twice, and a second read within a tap would break the 0, 1
    // sequence.
    D::BaseDebugRewardTile pack(queue, {"Reward Card Pack", TileType::PackCrystalBall, [&] { return draws++ % 2; }});
    pack.Invoke();
    pack.Invoke();
    EXPECT_EQ(queue->queued,
              (std::vector<std::string>{"PackCrystalBall 0 -1 -1 None 0", "PackCrystalBall 1 -1 -1 None 0"}));
}

TEST(AddMergeCountFamily, CountsInMemoryAndTellsTheAchievements) {
    auto grid = std::make_shared<RewardsTest::CountingSaveManager<Pebblefen::Data::MergeGridState>>();
    grid->record.MergeCount = 5;
    auto bus = std::make_shared<Di::SignalBus>("GameStart");
    using Stat = Pebblefen::Achievements::AchievementStateUpdater::Signal::IncrementLongStat;
    bus->DeclareSignal<Stat>();
    std::vector<std::pair<std::string, std::int64_t>> stats;
    auto sub = bus->Subscribe<Stat>([&](const Stat& s) { stats.emplace_back(s.Id, s.Amount); });
    D::BaseDebugAddMergeCount item(grid, bus, 100);
    EXPECT_EQ(item.Name(), "Add 100 Merges");
    item.Invoke();
    EXPECT_EQ(grid->record.MergeCount, 105);
    // The sum covers both the forced and the delayed writes, and neither may be asked for: the tap
    // changes the count in the record only.
    EXPECT_EQ(grid->forced + static_cast<int>(grid->delayed.size()), 0) << "written with the board's next save";
    // The signal carries the amount added, 100, not the new total of 105.
    EXPECT_EQ(stats, (std::vector<std::pair<std::string, std::int64_t>>{{"MergeTile", 100}}));
}

// ---- Time, data, offers, settings ----

TEST(DebugAddDay, TwoTapsMoveTheClockTwoDaysAndRaiseTheMinuteTickEachTime) {
    Engine::ManualClock clock;
    auto runtime = std::make_shared<Engine::Runtime>(clock);
    auto time = std::make_shared<Pebblefen::Framework::Core::TimeProvider>(runtime);
    auto timers =
        std::make_shared<Pebblefen::Framework::Core::IntervalTimers>(std::make_shared<Engine::Timers>(*runtime));
    // The test never advances the runtime, so the two minute ticks can come only from the item
    // raising them.
    int minutes = 0;
    timers->AddOnOneMinute([&] { ++minutes; });
    const auto before = time->Now();
    D::DebugAddDay item(time, nullptr, timers);
    EXPECT_EQ(item.Name(), "Time +1d");
    item.Invoke();
    item.Invoke();
    // The comparison is exact: two taps add 2 x 24 hours, and no real time may slip in between the
    // two readings.
    EXPECT_EQ(time->Now() - before, std::chrono::hours(48));
    EXPECT_EQ(minutes, 2);
}

// Restart only counts, so the test runs on after it and can look at what the reset left behind.
class CountingRestart final : public D::IGameRestart {
public:
    void Restart() override { ++restarts; }
    int restarts = 0;
};

class ResetDataTest : public BackendTest::BackendFixture {
protected:
    ResetDataTest() {
        fileIO->folder = folder.Path() / "saves";
        // The folder must exist before the save is written, since a file stream doesn't create
        // missing directories. The temporary stream closes at the end of its statement, so the
        // save is on disk before an item is built.
        std::filesystem::create_directories(fileIO->folder);
        std::ofstream(fileIO->folder / "Pebblefen.Data.PlayerState0.json") << "{}";
        preferences = std::make_shared<Engine::Preferences>(fileIO->folder / "preferences.json");
    }
    std::shared_ptr<SaveTest::FakeFileIO> fileIO = std::make_shared<SaveTest::FakeFileIO>();
    std::shared_ptr<Engine::Preferences> preferences;
    std::shared_ptr<CountingRestart> restart = std::make_shared<CountingRestart>();
};

TEST_F(ResetDataTest, OnlyTheFourthTapResetsAndTheNextBootFinishesIt) {
    D::DebugResetData item(fileIO, preferences,
                           std::shared_ptr<Backend::IAuthentication>(&Auth(), [](Backend::IAuthentication*) {}),
                           restart);
    // The label is read before the first tap and after each of three, giving four labels from (3)
    // down to (0). At (0) nothing has been deleted yet; the next tap does the reset.
    std::vector<std::string> labels{item.Name()};
    for (int tap = 1; tap <= 3; ++tap) {
        item.Invoke();
        labels.push_back(item.Name());
        EXPECT_TRUE(fileIO->deleted.empty()) << "tap " << tap;
        EXPECT_EQ(restart->restarts, 0) << "tap " << tap;
    }
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Reset Data (3)", "Reset Data (2)", "Reset Data (1)", "Reset Data (0)"}));
    item.Invoke();
    EXPECT_EQ(restart->restarts, 1);
    ASSERT_EQ(fileIO->deleted.size(), 1u);
    EXPECT_EQ(fileIO->deleted[0].filename(), "Pebblefen.Data.PlayerState0.json");
    EXPECT_EQ(preferences->GetInt(Pebblefen::Framework::Data::DataReset::LocalPendingKey), 1)
        << "marked, so a crash before the restart still resets";
    // The restarted boot chain finishes the local half and clears the mark.
    fileIO->deleted.clear();
    Await(Pebblefen::Framework::Data::DataReset::FinishLocal(*fileIO, *preferences));
    EXPECT_EQ(preferences->GetInt(Pebblefen::Framework::Data::DataReset::LocalPendingKey), 0);
}

// The items are built separately over these shared services, so what one changes the next one
// sees. The offer record starts with one active id and no forced list, which lets the tests tell
// an untouched record from a cleared one.
class OfferItemsTest : public ::testing::Test {
protected:
    OfferItemsTest() {
        for (const char* id : {"StarterPack", "GemSale"}) {
            Pebblefen::Data::OfferData offer;
            offer.PackId = id;
            catalog->Offers.push_back(offer);
        }
        bus->DeclareSignal<Pebblefen::Shop::RefreshOffersSignal>();
        sub = bus->Subscribe<Pebblefen::Shop::RefreshOffersSignal>([this](const auto&) { ++refreshes; });
        offers->record.ActiveOfferIds = {{0, "Old"}};
    }
    template <class T>
    std::shared_ptr<T> Make() {
        // Each call builds a new item, so a selection kept inside the select item would be lost to
        // the show item; it has to live in the shared services.
        auto item = std::make_shared<T>(D::BaseDebugOffer::Services{settings, catalog, offers, bus, nullptr});
        item->Inject(nullptr, view);
        return item;
    }
    std::shared_ptr<D::DebugSettings> settings = std::make_shared<D::DebugSettings>();
    std::shared_ptr<Pebblefen::Data::OfferCatalog> catalog = std::make_shared<Pebblefen::Data::OfferCatalog>();
    std::shared_ptr<RewardsTest::CountingSaveManager<Pebblefen::Shop::OfferSaveData>> offers =
        std::make_shared<RewardsTest::CountingSaveManager<Pebblefen::Shop::OfferSaveData>>();
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("GameStart");
    std::shared_ptr<DebugTest::FakeMenuView> view = std::make_shared<DebugTest::FakeMenuView>();
    Di::Subscription sub;
    int refreshes = 0;
};

TEST_F(OfferItemsTest, ShowingBeforeASelectionOnlySaysSo) {
    Make<D::DebugOfferShow>()->Invoke();
    EXPECT_EQ(view->Status(), "No offer selected");
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(view->closes, 0);
    EXPECT_EQ(offers->record.ActiveOfferIds.size(), 1u) << "nothing else changes";
    EXPECT_FALSE(offers->record.ForcedOfferIds.has_value());
}

TEST_F(OfferItemsTest, SelectStepsRoundTheCatalogueAndShowForcesTheSelection) {
    auto select = Make<D::DebugOfferSelect>();
    std::vector<std::string> shown;
    // Three taps over two offers go to entries 0, 1 and 0 again, so the last one shown,
    // StarterPack, is the one that must be forced.
    for (int i = 0; i < 3; ++i) {
        select->Invoke();
        shown.push_back(view->Status());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"StarterPack", "GemSale", "StarterPack"}));
    Make<D::DebugOfferShow>()->Invoke();
    EXPECT_TRUE(offers->record.ActiveOfferIds.empty());
    EXPECT_EQ(offers->record.ForcedOfferIds, std::vector<std::string>{"StarterPack"});
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(view->closes, 1);
    // `forced` is the save manager's count of immediate writes and has nothing to do with
    // ForcedOfferIds.
    EXPECT_EQ(offers->forced, 0) << "not saved by the show";
    Make<D::DebugOfferClear>()->Invoke();
    // Clearing leaves a list that is present but empty. An optional without a value would not
    // compare equal to it, so resetting ForcedOfferIds to nothing would fail here.
    EXPECT_EQ(offers->record.ForcedOfferIds, std::vector<std::string>{});
    EXPECT_EQ(offers->forced, 1);
    EXPECT_EQ(refreshes, 2);
}

// The third key matches neither comparison, so it tests that a key without a value of its own
// still gets a line.
class ListedSettings final : public Pebblefen::Framework::Core::DefaultServerSettings {
public:
    std::vector<std::string> Keys() override { return {"IsTipJarEnabled", "RollingLtvDays", "NeverSent"}; }
    std::string GetValueOrDefault(std::string_view key) override {
        if (key == "IsTipJarEnabled") return "true";
        if (key == "RollingLtvDays") return "30";
        return "";
    }
};

TEST(DebugServerSettings, PrintsOneConsoleLinePerKnownKey) {
    auto console = std::make_shared<D::DebugConsole>();
    D::DebugServerSettings item(std::make_shared<ListedSettings>());
    item.Inject(console, {});
    EXPECT_EQ(item.Name(), "Remote Config");
    item.Invoke();
    EXPECT_EQ(console->Contents(), "\nIsTipJarEnabled = true\nRollingLtvDays = 30\nNeverSent = ");
}

}  // namespace

namespace {

// The header has no line break after it; each producer brings its own in front, so the text never
// ends in one. Level 0 is printed like any other.
TEST(DebugReports, MissingProducersOneLinePerProducer) {
    EXPECT_EQ(D::DebugReports::MissingProducers({}), "Missing producers:");
    EXPECT_EQ(D::DebugReports::MissingProducers({{TileType::Chest, 2}, {TileType::Gem, 0}}),
              "Missing producers:\nChest Level 2\nGem Level 0");
}

TEST(DebugReports, ShardDuplicateCountsAgainstThePityThresholds) {
    Pebblefen::Data::CollectionData collection;
    // Rarity 2 has no threshold and so is measured against max_int, as rarity 1 is in the case
    // without a collection.
    collection.PityThresholds = {{1, 5}, {3, 8}};
    const struct {
        // The keys are text in an ordered map, so the report runs 1, 2, 3 although the case lists
        // 3 first. Each key is matched with the numeric threshold of its rarity, "3" with 8.
        std::map<std::string, int> counts;
        const Pebblefen::Data::CollectionData* collection;
        std::string text;
    } cases[] = {
        {{}, &collection, "No duplicate counts recorded."},
        {{{"3", 2}, {"1", 4}, {"2", 1}}, &collection, "Rarity 1: 4/5\nRarity 2: 1/max_int\nRarity 3: 2/8"},
        {{{"1", 4}}, nullptr, "Rarity 1: 4/max_int"},
    };
    for (const auto& c : cases) EXPECT_EQ(D::DebugReports::ShardDuplicateCounts(c.counts, c.collection), c.text);
}

}  // namespace

namespace {

TEST(DebugReports, AtlasStatusCountsListsAtlasesAndGroupsTheFirstTenSpritesPerAtlas) {
    D::DebugReports::AtlasCaches caches;
    // Empty caches give the totals alone; the two listings appear only when there is something to
    // list.
    EXPECT_EQ(D::DebugReports::AtlasStatus(caches),
              "=== AtlasAssetLoader Status ===\nCached Sprites: 0\nCached Atlases: 0\nLoading Atlases: 0\n"
              "Atlas Mappings: 0\nTotal Memory: 0 B\n\n");
    caches.loadingAtlases = 1;
    // 2048 + 512 = 2560 bytes, shown as 2560 / 1024 = 2.50 KB, while 512 stays below 1024 and is
    // shown in bytes.
    caches.atlasBytes = {{"Atlas/Items", 2048}, {"Atlas/Avatar", 512}};
    // The names are added in falling order, so the order in the report must come from sorting. It
    // sorts by text: Coffee_10 and Coffee_11 come before Coffee_2, the tenth name is Coffee_7, and
    // Coffee_8 and Coffee_9 are the "2 more".
    for (int i = 11; i >= 0; --i) {
        const std::string name = "Coffee_" + std::to_string(i);
        caches.sprites.push_back(name);
        caches.mapping[name] = "Atlas/Items:" + name;
    }
    // This sprite has no mapping, so it raises the sprites to 13 while the mappings stay at 12,
    // and it falls into the [Unknown] group.
    caches.sprites.push_back("hat_red");
    const std::string text = D::DebugReports::AtlasStatus(caches);
    EXPECT_NE(text.find("Cached Sprites: 13\nCached Atlases: 2\nLoading Atlases: 1\nAtlas Mappings: 12\n"
                        "Total Memory: 2.50 KB\n\n--- Cached Atlases ---\n  Atlas/Avatar (512 B)\n"
                        "  Atlas/Items (2.00 KB)\n\n--- Cached Sprites by Atlas ---\n  [Atlas/Items] (12 sprites)\n"
                        "    - Coffee_0\n    - Coffee_1\n    - Coffee_10\n    - Coffee_11\n    - Coffee_2\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("    - Coffee_7\n    ... and 2 more\n  [Unknown] (1 sprites)\n    - hat_red\n\n"),
              std::string::npos)
        << text;
}

}  // namespace

namespace {

TEST(DebugReports, PurchaseHistoryListsTheTransactionsThenTheLedger) {
    namespace P = Pebblefen::Purchases;
    using Id = P::PurchaseData::Id;
    // The catalogue holds only BetterBundle1, so the MoreGifts transaction has no price; its line
    // still ends with the space that would come before one.
    P::CatalogData catalog({P::PurchaseData{.purchaseId = Id::BetterBundle1, .usdValue = 1.99f}});
    P::PlayerPurchases record;
    record.Transactions = std::map<std::string, Id>{{"t1", Id::BetterBundle1}, {"t2", Id::MoreGifts}};
    P::PurchaseLedgerRow row;
    row.State = P::PurchaseLedgerState::Delivered;
    row.Sku = Id::BetterBundle1;
    row.Identifier = "order-7";
    row.TransactionId = "t1";
    row.Applied = true;
    row.ResolvedRewards.resize(2);
    // The report prints month, day, hour and minute with leading zeros and leaves out the year, so
    // 9 hours and 5 minutes become 09:05.
    row.CreatedUtc = P::PlayerPurchases::Time(std::chrono::sys_days{std::chrono::year{2026} / 3 / 4} +
                                              std::chrono::hours(9) + std::chrono::minutes(5));
    record.Ledger = std::vector<P::PurchaseLedgerRow>{row};
    EXPECT_EQ(D::DebugReports::PurchaseHistory(record, catalog),
              "t1 BetterBundle1 1.99\nt2 MoreGifts \n\nLedger:\n03-04 09:05 Delivered Sku BetterBundle1 'order-7' "
              "tid=t1 rule= applied=True rewards=2\n");
    // Both lists are optional. Without them the report must not reach into them, and it keeps the
    // blank line and the Ledger heading.
    record.Transactions.reset();
    record.Ledger.reset();
    EXPECT_EQ(D::DebugReports::PurchaseHistory(record, catalog), "\nLedger:\n") << "a record without its lists";
}

}  // namespace
