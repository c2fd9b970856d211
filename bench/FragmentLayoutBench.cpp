// The card-pack popup's layout of a large open-all: every waiting pack joined to one row, the
// fragments laid out once per binding, grouped by pack (an icon and its fragments per group) or
// in a grid when the counts do not add up.
#include <benchmark/benchmark.h>

#include <vector>

#include "rewards/FragmentLayout.h"

namespace {

using Pebblefen::Rewards::FragmentLayout;

void BM_OpenAllByPack(benchmark::State& state) {
    const std::vector<int> packs(static_cast<std::size_t>(state.range(0)), 5);
    for (auto _ : state) benchmark::DoNotOptimize(FragmentLayout::ByPack(packs, {150, 150}));
    state.SetItemsProcessed(state.iterations() * state.range(0) * 5);
}
BENCHMARK(BM_OpenAllByPack)->Arg(2)->Arg(20)->Arg(100);

void BM_OpenAllGrid(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(FragmentLayout::Grid(static_cast<int>(state.range(0)), {150, 150}));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenAllGrid)->Arg(10)->Arg(100)->Arg(500);

}  // namespace
