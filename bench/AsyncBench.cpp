// Costs of the async layer: awaiting tasks that finish at once, starting chains, and one frame
// with many chains waiting.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/async/Scheduler.h"

namespace {

// Finishes without ever suspending, which leaves only the cost of the coroutine and its await.
Async::Task<int> One() { co_return 1; }

Async::Task<long> AwaitMany(int n) {
    long sum = 0;
    for (int i = 0; i < n; ++i) sum += co_await One();
    co_return sum;
}

void BM_AwaitSynchronousTask(benchmark::State& state) {
    Async::Scheduler s;
    // The result is read straight after Start with no frame run, which works because nothing in
    // the chain waits; each iteration sums 1000 ones.
    for (auto _ : state) benchmark::DoNotOptimize(s.Start(AwaitMany(1000)).Result());
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_AwaitSynchronousTask);

// Never returns, so the number of waiting chains stays constant from frame to frame.
Async::Task<void> Forever(Async::Scheduler& s) {
    for (;;) co_await s.NextFrame();
}

void BM_FrameWithWaitingChains(benchmark::State& state) {
    Async::Scheduler s;
    const auto chains = state.range(0);
    for (int64_t i = 0; i < chains; ++i) s.Start(Forever(s));
    Async::FrameTime t;
    for (auto _ : state) {
        // Both clocks and the frame number advance together, as in a steady 60 frames per second.
        t.gameTime += 1.0 / 60;
        t.realTime += 1.0 / 60;
        ++t.frame;
        s.RunFrame(t);
    }
    state.SetItemsProcessed(state.iterations() * chains);
}
BENCHMARK(BM_FrameWithWaitingChains)->Arg(100)->Arg(10000);

Async::Task<void> Waits(Async::Scheduler& s) { co_await s.NextFrame(); }

void BM_StartChain(benchmark::State& state) {
    Async::Scheduler s;
    std::vector<Async::Handle<void>> handles;
    // Clearing keeps the capacity, so the vector does not reallocate in any iteration.
    handles.reserve(1000);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) handles.push_back(s.Start(Waits(s)));
        // Each chain waits for one frame only, so this single frame lets the batch finish before
        // its handles are dropped.
        s.RunFrame({});
        handles.clear();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_StartChain);

}  // namespace
