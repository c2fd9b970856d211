// The statistic increment that every merge raises ("MergeTile", +1, no forced save: the signal on
// the bus, the updater's add, the achievements on the statistic looked up and named in the
// refresh signal), over the shipped achievement set (content's "AchievementSet", read by the data
// loader) and over 500 achievements on that one statistic; and the completion check that runs
// before each throttled save (every running achievement's progress against its target, none
// reached), over the same two sets: the shipped set with what runs after switching on (the merge
// chain's first link and the rolled dailies and weeklies), the 500 all running.
// Goal: an increment under 50 µs with 500 achievements on its statistic (it runs on every merge,
// so well under a frame) and no allocation per increment once warmed ("allocs_per_increment");
// the completion check under 100 µs with 500 running ("allocs_per_check": none once warmed).
// The heap allocations are the whole process's, counted by the benchmarks' shared operator new.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "achievements/AchievementWorld.h"
#include "data/DataFileSource.h"
#include "data/DataLoader.h"
#include "support/HeapCount.h"

namespace {

using namespace AchievementsTest;

Data::AchievementList ShippedSet(int& daily, int& weekly) {
    Data::FolderDataFileSource files(PF_CONTENT_DIR);
    Data::AchievementSet set = Data::LoadAchievementSet(files);
    daily = set.DailyRefreshLimit;
    weekly = set.WeeklyRefreshLimit;
    return set.Achievements;
}

Data::AchievementList FiveHundredOnMerges() {
    Data::AchievementList list;
    for (int i = 0; i < 500; ++i)
        list.push_back(Long("Merges" + std::to_string(1000 + i), "MergeTile", 1'000'000'000 + i));
    return list;
}

// The world switched on, its recorders of what was fired let go (they would grow per increment),
// and a first increment and check made so the memoized lists and the statistic exist.
std::unique_ptr<AchievementWorld> Enabled(Data::AchievementList achievements, int daily, int weekly) {
    auto world = std::make_unique<AchievementWorld>(std::move(achievements), daily, weekly);
    world->Enable();
    world->refreshes = {};
    world->completions = {};
    world->rolls = {};
    world->Increment("MergeTile");
    world->tracker->ProcessActiveAchievements(world->State());
    return world;
}

std::unique_ptr<AchievementWorld> World(bool shipped) {
    if (!shipped) return Enabled(FiveHundredOnMerges(), 3, 2);
    int daily = 0, weekly = 0;
    auto list = ShippedSet(daily, weekly);
    return Enabled(std::move(list), daily, weekly);
}

void Report(benchmark::State& state, AchievementWorld& world, std::uint64_t before, const char* allocs) {
    state.counters[allocs] = benchmark::Counter(static_cast<double>(PfBench::HeapAllocations() - before) /
                                                static_cast<double>(state.iterations()));
    state.counters["on_stat"] = static_cast<double>(world.setCache->ForStatId("MergeTile").size());
    state.counters["running"] = static_cast<double>(world.tracker->ActiveAchievements().size());
}

void BM_IncrementLongStat(benchmark::State& state) {
    auto world = World(state.range(0) == 0);
    AchievementStateUpdater::Signal::IncrementLongStat merge;
    merge.Id = "MergeTile";
    const std::uint64_t before = PfBench::HeapAllocations();
    for (auto _ : state) {
        world->bus.Fire(merge);
        benchmark::ClobberMemory();
    }
    Report(state, *world, before, "allocs_per_increment");
}
BENCHMARK(BM_IncrementLongStat)->ArgName("achievements_500")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CompletionCheck(benchmark::State& state) {
    auto world = World(state.range(0) == 0);
    const std::uint64_t before = PfBench::HeapAllocations();
    for (auto _ : state) {
        world->tracker->ProcessActiveAchievements(world->State());
        benchmark::ClobberMemory();
    }
    Report(state, *world, before, "allocs_per_check");
}
BENCHMARK(BM_CompletionCheck)->ArgName("achievements_500")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
