// The purchase ledger: a ledger write (a row added and the whole record encoded, as each forced
// save of a step does) and the pruning at world start, on a long-playing spender's ledger of 300
// rows (250 Delivered, 30 Failed, 20 Pending), and a row found by its tag.
// Goals: the write under 2 ms, the pruning under 0.2 ms, the lookup under 20 µs; a delivery to
// Granted (below) under 0.5 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "purchases/framework/PlayerPurchases.h"

namespace {

using namespace Pebblefen::Purchases;
using Time = PlayerPurchases::Time;

// Times the purchase ledger from two sides: the record type alone, and the whole delivery pipeline
// around it. Ledger builds the same 300-row record for each benchmark, and code that changes the
// record gets a fresh copy or has its change taken back between iterations, outside the timing.
// The delivery benchmark wires real purchase, catalog and granter objects to stubs for the record,
// clock, shards and collection. Both halves share this fixed instant, so row ages do not depend on
// the day the benchmark runs.
const Time kNow = Time(std::chrono::milliseconds(1'900'000'000'000));

// Builds the ledger by index alone, so each call gives the same ages, states and transaction ids.
// The ids of the rows come from Create.
PlayerPurchases Ledger() {
    PlayerPurchases record;
    for (int i = 0; i < 300; ++i) {
        // Ages cycle through 0 to 59 days: row 59 is 59 days old and row 60 is new again. A
        // pruning by age therefore meets old and new rows mixed, not a sorted list.
        auto row = PurchaseLedgerRow::Create(PendingPurchaseType::Offer, PurchaseData::Id::Premium2, "StarterPack",
                                             kNow - std::chrono::hours(24 * (i % 60)), "Linux", "1.0.0");
        // Rows 0 to 249 are Delivered, 250 to 279 Failed and 280 to 299 Pending. With the age
        // cycle, the Pending rows are 40 to 59 days old.
        row.State = i < 250 ? PurchaseLedgerState::Delivered
                            : (i < 280 ? PurchaseLedgerState::Failed : PurchaseLedgerState::Pending);
        row.DeliveredUtc = row.CreatedUtc + std::chrono::minutes(1);
        row.TransactionId = "GPA." + std::to_string(i);
        // Two resolved lines on each row give the encoder nested data to write, 600 lines over the
        // whole ledger.
        row.ResolvedRewards = {{"Currency", "260", "Gems", 0, 1, 0, "Gems"}, {"Energy", "50", "Energy", 0, 1, 0, ""}};
        record.Rows().push_back(std::move(row));
        // The map gets one entry for each row under the same id as TransactionId, so it also holds
        // 300 entries.
        record.TransactionMap()["GPA." + std::to_string(i)] = PurchaseData::Id::Premium2;
    }
    return record;
}

void BM_LedgerWrite(benchmark::State& state) {
    const PlayerPurchases base = Ledger();
    for (auto _ : state) {
        state.PauseTiming();
        // The copy is made with the timer stopped. Adding to one shared record instead would make
        // it a row longer on each pass, and the time would depend on the iteration count.
        PlayerPurchases record = base;
        state.ResumeTiming();
        // The timed part starts here: row 301 is created and added, then the record is written to
        // JSON and dumped to text.
        record.Rows().push_back(PurchaseLedgerRow::Create(PendingPurchaseType::Sku, PurchaseData::Id::Premium1,
                                                          std::nullopt, kNow, "Linux", "1"));
        nlohmann::json out = nlohmann::json::object();
        record.WriteFields(out);
        // Keeps the compiler from dropping the encoding, whose text is otherwise unused.
        benchmark::DoNotOptimize(out.dump());
    }
}
BENCHMARK(BM_LedgerWrite)->Unit(benchmark::kMicrosecond);

void BM_LedgerPrune(benchmark::State& state) {
    const PlayerPurchases base = Ledger();
    for (auto _ : state) {
        state.PauseTiming();
        // Pruning changes the record, so each pass needs an unpruned copy. On a reused one, later
        // passes would have only the rows the first one kept.
        PlayerPurchases record = base;
        state.ResumeTiming();
        benchmark::DoNotOptimize(record.PruneLedger(kNow));
    }
}
BENCHMARK(BM_LedgerPrune)->Unit(benchmark::kMicrosecond);

void BM_LedgerFindByTag(benchmark::State& state) {
    PlayerPurchases record = Ledger();
    // The last row is the far end for a search that runs from the front, which would pass 299
    // others first.
    std::string tag = record.Rows().back().Id;
    // Upper case makes the tag differ from the stored Id wherever that has lower-case letters. The
    // cast to unsigned char is needed because toupper is undefined for negative char values.
    for (auto& c : tag) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (auto _ : state) benchmark::DoNotOptimize(record.FindLedgerRow(tag));
}
BENCHMARK(BM_LedgerFindByTag)->Unit(benchmark::kMicrosecond);

}  // namespace

// ---- A delivery to Granted ----------------------------------------------------------------------
// The store's paid order handed to the pipeline for a Pending offer row found by its tag, on the
// same 300-row ledger: the row matched, the pack's lines resolved and frozen, Granted saved, the
// goods applied (each a grant signal) and Applied saved, the view asked. The record is the
// in-memory stub (a force-save costs nothing here: the ledger write above is its encoding).
// Goal: under 0.5 ms.
#include "data/AssetVariants.h"
#include "data/DataFileSource.h"
#include "data/DataLoader.h"
#include "framework/core/ITimeProvider.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/LocalAppStore.h"
#include "platform/base/Value.h"
#include "platform/di/SignalBus.h"
#include "purchases/PurchaseGranter.h"
#include "purchases/PurchaseHandler.h"
#include "purchases/framework/PurchaseProductCommand.h"
#include "purchases/framework/Purchases.h"
#include "rewards/IShards.h"
#include "rewards/RandomRewardBoxResolver.h"
#include "rewards/RewardSignalHandler.h"
#include "shop/AssetOfferCatalog.h"
#include "shop/DynamicPackController.h"
#include "shop/OfferSaveData.h"
#include "shop/PackSignals.h"
#include "shop/RandomShardResolver.h"
#include "support/FixedCollectionResolver.h"
#include "support/RecordStub.h"
#include "support/TempFolder.h"
#include "ui/SignalView.h"

namespace {

namespace P = Pebblefen;

// Stands still at 1,900,000,000 seconds, the same instant as kNow in milliseconds, so a row
// created at kNow has age zero for the handler.
class BenchClock final : public P::Framework::Core::ITimeProvider {
public:
    Engine::UtcTime Now() const override { return Engine::UtcTime(std::chrono::seconds(1'900'000'000)); }
    float GameTime() const override { return 0; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
    int ModifierMinutes() const override { return 0; }
};

// A player with no shards at all: the lists are empty, nothing is collected, and change callbacks
// are dropped.
class BenchShards final : public P::Rewards::IShards {
public:
    std::vector<ShardEntry> GetUncollectedShardsRange(int, int) const override { return {}; }
    Di::Subscription OnShardsChanged(std::function<void()>) override { return {}; }
    std::vector<ShardEntry> AllShards() const override { return {}; }
    bool IsCollected(const std::string&) const override { return false; }
    std::vector<ShardEntry> GetUncollectedShards(int) const override { return {}; }
    int GetSetProgress(const std::string&) const override { return 0; }
};

// Builds the pipeline once, then for each iteration adds a row and hands over a delivery that
// names it. Locals are destroyed in reverse order, so the files, the scheduler and the bus outlive
// what is built on them.
void BM_DeliveryToGranted(benchmark::State& state) {
    P::Data::FolderDataFileSource files(PF_CONTENT_DIR);
    P::Data::NoAssetVariants variants;
    P::Data::AchievementSet achievements = P::Data::LoadAchievementSet(files);
    auto loader = std::make_shared<P::Data::DataLoader>(files, variants, achievements);
    auto products = std::make_shared<CatalogData>(CatalogData::Read(files.ReadTree(CatalogData::Address)));
    TestSupport::TempFolder folder{"bench-delivery"};
    auto scheduler = std::make_shared<Async::Scheduler>();
    auto bus = std::make_shared<Di::SignalBus>("bench");
    // The benchmark itself subscribes to none of these signals, hence OptionalSubscriber on each
    // declaration.
    bus->DeclareSignal<PurchaseProductCommand::PurchaseSuccessSignal>().OptionalSubscriber();
    bus->DeclareSignal<PurchaseProductCommand::PurchaseFailedSignal>().OptionalSubscriber();
    bus->DeclareSignal<PurchaseProductCommand::PurchaseDeferredSignal>().OptionalSubscriber();
    bus->DeclareSignal<PurchaseHandler::PurchaseGrantedSignal>().OptionalSubscriber();
    bus->DeclareSignal<P::Rewards::RewardSignalHandler::GrantRewardSignal>().OptionalSubscriber();
    bus->DeclareSignal<P::Ui::SignalView::ShowViewSignal>().OptionalSubscriber();
    bus->DeclareSignal<P::Ui::SignalView::HideViewSignal>().OptionalSubscriber();
    bus->DeclareSignal<P::Ui::SignalView::CloseViewSignal>().OptionalSubscriber();
    auto record = std::make_shared<TestSupport::RecordStub<PlayerPurchases>>();
    record->record = Ledger();
    auto offers = std::make_shared<TestSupport::RecordStub<P::Shop::OfferSaveData>>();
    auto clock = std::make_shared<BenchClock>();
    auto store = std::make_shared<Backend::LocalAppStore>(*scheduler, Backend::LocalAppStore::GooglePlay, folder.Path(),
                                                          files.ReadTree("Data/IAP/StoreListings.yaml"));
    auto catalog = std::make_shared<P::Shop::AssetOfferCatalog>(loader);
    // Fills the catalog before the loop, so its loading is not counted in the first delivery.
    catalog->RefreshNow();
    auto shards = std::make_shared<P::Shop::RandomShardResolver>(
        offers, std::make_shared<BenchShards>(), std::make_shared<TestSupport::FixedCollectionResolver>());
    auto purchases = std::make_shared<Purchases>(
        products, record, store, scheduler, clock, Di::Optional<P::Framework::Core::IAnalyticsProvider>{},
        Di::Optional<P::Framework::Core::ITestSettings>{}, Di::Optional<P::Framework::Core::IExceptionHandler>{},
        Di::Optional<Engine::DeviceInfo>{});
    auto command = std::make_shared<PurchaseProductCommand>(
        purchases, bus, Di::Optional<P::Framework::Core::IAnalyticsProvider>{}, scheduler);
    auto granter =
        std::make_shared<PurchaseGranter>(bus, offers, loader, catalog, products, shards,
                                          std::make_shared<P::Rewards::RandomRewardBoxResolver>(loader, nullptr));
    auto handler = std::make_shared<PurchaseHandler>(bus, record, purchases, command, granter, scheduler, clock);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto row = PurchaseLedgerRow::Create(PendingPurchaseType::Offer, PurchaseData::Id::Bundle00999_1,
                                             "CollectorShopOffer", kNow, "Linux", "1");
        PurchaseDelivery delivery;
        delivery.Sku = PurchaseData::Id::Bundle00999_1;
        // Each delivery gets its own id, GPA.bench.0, GPA.bench.1 and so on. None equals a ledger
        // id such as GPA.0, so no delivery looks like an order already recorded.
        delivery.TransactionId = "GPA.bench." + std::to_string(n++);
        // The Id has to be copied before the row is moved into the ledger on the next line.
        delivery.LedgerId = row.Id;
        record->record.Rows().push_back(std::move(row));
        state.ResumeTiming();
        // No RunFrame follows, so the timing covers what HandleDelivery and Start do within this
        // call.
        auto done = scheduler->Start(handler->HandleDelivery(delivery));
        benchmark::DoNotOptimize(done.IsDone());
        state.PauseTiming();
        // Relies on the delivery leaving its row last, since pop_back removes whatever is at the
        // end.
        record->record.Rows().pop_back();  // the ledger stays at its 300 rows
        state.ResumeTiming();
    }
    handler->Dispose();
}
// In this unit the 0.5 ms goal reads as 500.
BENCHMARK(BM_DeliveryToGranted)->Unit(benchmark::kMicrosecond);

}  // namespace
