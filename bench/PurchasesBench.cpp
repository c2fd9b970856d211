// The purchase ledger: a ledger write (a row added and the whole record encoded, as each forced
// save of a step does) and the pruning at world start, on a long-playing spender's ledger of 300
// rows (250 Delivered, 30 Failed, 20 Pending), and a row found by its tag.
// Goals: the write under 2 ms, the pruning under 0.2 ms, the lookup under 20 µs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "purchases/framework/PlayerPurchases.h"

namespace {

using namespace Pebblefen::Purchases;
using Time = PlayerPurchases::Time;

const Time kNow = Time(std::chrono::milliseconds(1'900'000'000'000));

PlayerPurchases Ledger() {
    PlayerPurchases record;
    for (int i = 0; i < 300; ++i) {
        auto row = PurchaseLedgerRow::Create(PendingPurchaseType::Offer, PurchaseData::Id::Premium2, "StarterPack",
                                             kNow - std::chrono::hours(24 * (i % 60)), "Linux", "1.0.0");
        row.State = i < 250 ? PurchaseLedgerState::Delivered
                            : (i < 280 ? PurchaseLedgerState::Failed : PurchaseLedgerState::Pending);
        row.DeliveredUtc = row.CreatedUtc + std::chrono::minutes(1);
        row.TransactionId = "GPA." + std::to_string(i);
        row.ResolvedRewards = {{"Currency", "260", "Gems", 0, 1, 0, "Gems"}, {"Energy", "50", "Energy", 0, 1, 0, ""}};
        record.Rows().push_back(std::move(row));
        record.TransactionMap()["GPA." + std::to_string(i)] = PurchaseData::Id::Premium2;
    }
    return record;
}

void BM_LedgerWrite(benchmark::State& state) {
    const PlayerPurchases base = Ledger();
    for (auto _ : state) {
        state.PauseTiming();
        PlayerPurchases record = base;
        state.ResumeTiming();
        record.Rows().push_back(PurchaseLedgerRow::Create(PendingPurchaseType::Sku, PurchaseData::Id::Premium1,
                                                          std::nullopt, kNow, "Linux", "1"));
        nlohmann::json out = nlohmann::json::object();
        record.WriteFields(out);
        benchmark::DoNotOptimize(out.dump());
    }
}
BENCHMARK(BM_LedgerWrite)->Unit(benchmark::kMicrosecond);

void BM_LedgerPrune(benchmark::State& state) {
    const PlayerPurchases base = Ledger();
    for (auto _ : state) {
        state.PauseTiming();
        PlayerPurchases record = base;
        state.ResumeTiming();
        benchmark::DoNotOptimize(record.PruneLedger(kNow));
    }
}
BENCHMARK(BM_LedgerPrune)->Unit(benchmark::kMicrosecond);

void BM_LedgerFindByTag(benchmark::State& state) {
    PlayerPurchases record = Ledger();
    std::string tag = record.Rows().back().Id;
    for (auto& c : tag) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (auto _ : state) benchmark::DoNotOptimize(record.FindLedgerRow(tag));
}
BENCHMARK(BM_LedgerFindByTag)->Unit(benchmark::kMicrosecond);

}  // namespace
