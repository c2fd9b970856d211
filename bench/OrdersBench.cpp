// The order road's costly steps: the random generator's value table rebuilt on its worker (the
// worker's time, and the longest main-thread frame while it runs, which must stay a frame's
// budget), the table's refresh alone, and the frame in which a served order is settled (its items
// taken, coins and items paid, the order removed and the list rebuilt, in one save commit).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "orders/generation/IDynamicOrderGenerator.h"
#include "orders/generation/RandomOrderGenerator.h"
#include "tasks/orders/OrdersWorld.h"

namespace {

using namespace OrdersTest;
using namespace Pebblefen::Orders;
using Clock = std::chrono::steady_clock;

std::shared_ptr<RandomOrderGenerator> RandomGenerator(OrdersWorld& w) {
    for (const auto& g : w.w.island->ResolveAll<IDynamicOrderGenerator>())
        if (auto random = std::dynamic_pointer_cast<RandomOrderGenerator>(g)) return random;
    return nullptr;
}

std::vector<Item> Producers() {
    return {{-5, 5, "ProducerCoffee", 2}, {-4, 5, "ProducerBaking", 1}, {-3, 5, "ProducerGroceries", 2}};
}

// A producer appears on the board (or goes): the table is rebuilt on the worker while the game
// goes on frame by frame until the new table is installed.
void BM_ValueCacheRebuild(benchmark::State& state) {
    OrdersWorld w;
    w.Start(Producers());
    auto random = RandomGenerator(w);
    double workerSeconds = 0, longestFrame = 0;
    int frames = 0;
    bool present = false;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (present)
            w.w.Board().DeleteAll(Pebblefen::Data::TileType::ProducerCacao);
        else
            w.w.Board().PlaceNewTile({.Type = Pebblefen::Data::TileType::ProducerCacao, .Level = 0});
        present = !present;
        if (!random->IsRebuilding()) {
            state.SkipWithError("the producer change started no rebuild");
            break;
        }
        while (random->IsRebuilding()) {
            const auto frameStart = Clock::now();
            w.w.Frames(1);
            longestFrame = std::max(longestFrame, std::chrono::duration<double>(Clock::now() - frameStart).count());
            ++frames;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        workerSeconds += random->LastRebuildSeconds();
    }
    state.counters["worker_us"] = benchmark::Counter(workerSeconds * 1e6 / static_cast<double>(state.iterations()));
    state.counters["longest_frame_us"] = benchmark::Counter(longestFrame * 1e6);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ValueCacheRebuild)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(100);

// The table's refresh alone, as the worker runs it, over the shipped tile configuration and the
// producers of a mid-game board.
void BM_ValueCacheRefresh(benchmark::State& state) {
    OrdersWorld w;
    w.Start(Producers());
    const auto& config = w.Loader().TileConfig();
    RandomOrderGeneratorCache::ProducerMap producers;
    for (auto [type, level] : {std::pair{Pebblefen::Data::TileType::ProducerCoffee, 2},
                               {Pebblefen::Data::TileType::ProducerBaking, 1},
                               {Pebblefen::Data::TileType::ProducerGroceries, 2},
                               {Pebblefen::Data::TileType::ProducerCacao, 0}})
        producers[type] = &config.GetTileData(type, level);
    for (auto _ : state) {
        RandomOrderGeneratorCache cache;
        cache.Refresh(config, producers);
        benchmark::DoNotOptimize(cache.Keys().size());
    }
}
BENCHMARK(BM_ValueCacheRefresh)->Unit(benchmark::kMicrosecond);

// The frame in which a served two-item order is settled and the list rebuilt; an idle frame of
// the same world for comparison.
void BM_ServeSettleFrame(benchmark::State& state) {
    const char* id = "Cafe-Zone01-01Cafe-006Breakfast";
    OrdersWorld w;
    w.beforeIsland = [&] {
        w.Orders().IsInitialized = true;
        w.Orders().OrderQueue = {id};
    };
    w.Start(Producers());
    const auto entry = w.Orders().ActiveOrders.at(id);
    double idle = 0;
    for (auto _ : state) {
        w.Orders().ActiveOrders[id] = entry;
        w.w.Board().PlaceNewTile({.Type = Pebblefen::Data::TileType::Coffee, .Level = 2});
        w.w.Board().PlaceNewTile({.Type = Pebblefen::Data::TileType::BakedGoods, .Level = 2});
        w.w.global.Bus().Fire(ServeOrderSignal{w.Wrapper(id)});
        w.w.Frames(50);
        const auto idleStart = Clock::now();
        w.w.Frames(1);
        idle += std::chrono::duration<double>(Clock::now() - idleStart).count();
        // The longest frame until the serve has ended is the one that settled it.
        double longest = 0;
        while (w.Service().IsInProgress(id)) {
            const auto frameStart = Clock::now();
            w.w.Frames(1);
            longest = std::max(longest, std::chrono::duration<double>(Clock::now() - frameStart).count());
        }
        state.SetIterationTime(longest);
    }
    state.counters["idle_frame_us"] = benchmark::Counter(idle * 1e6 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ServeSettleFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
