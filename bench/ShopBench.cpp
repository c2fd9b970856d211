// The shop's steady costs: building what a shop shows (BuildShopData, which also restocks) for
// every shipped shop, the general store's minute tick (the item availability it re-checks and
// fires) and the home-screen slots' minute tick (three slots re-picking through their filters).
// Both run on the shop tests' worlds over the shipped definitions.
// Goals: one shop built under 1 ms and under 2000 allocations; the store's minute tick under
// 0.2 ms; the slots' minute tick under 0.1 ms.
#include <benchmark/benchmark.h>

#include "ShopWorld.h"
#include "SlotTestWorld.h"
#include "support/HeapCount.h"

namespace {

using namespace ShopTest;

void CountAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(PfBench::HeapAllocations() - before),
                                                  benchmark::Counter::kAvgIterations);
}

// Every shipped shop in turn, one per iteration.
void BM_BuildShopData(benchmark::State& state) {
    ShopWorld world;
    std::vector<BuildingId> shops;
    for (const auto& [id, shop] : world.data->ShopConfig().Shops) shops.push_back(id);
    for (BuildingId id : shops) world.Controller().TryInitShopState(id);
    std::size_t i = 0;
    std::size_t items = 0;
    const std::uint64_t before = PfBench::HeapAllocations();
    for (auto _ : state) {
        Shop::ShopData data = world.Controller().BuildShopData(shops[i++ % shops.size()]);
        items += data.ShopCategoryItems.size();
        benchmark::DoNotOptimize(data);
    }
    CountAllocations(state, before);
    state.counters["shops"] = static_cast<double>(shops.size());
    benchmark::DoNotOptimize(items);
}
BENCHMARK(BM_BuildShopData);

// The general store's minute tick, its stock built.
void BM_ShopMinuteTick(benchmark::State& state) {
    ShopWorld world;
    world.Build();
    const std::uint64_t before = PfBench::HeapAllocations();
    for (auto _ : state) {
        world.Controller().UpdateGeneralStoreItemAvailability();
        world.availability.clear();
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_ShopMinuteTick);

// The home-screen slots' minute tick: the slot controllers re-pick on the game clock.
void BM_SlotsMinuteTick(benchmark::State& state) {
    SlotWorld world;
    world.Home();
    const std::uint64_t before = PfBench::HeapAllocations();
    for (auto _ : state) {
        world.clock.Advance(60);
        world.intervals->OneMinute();
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_SlotsMinuteTick);

}  // namespace
