// Costs of the event schedule's queries over a feed of the game's size (24 records, 20 configs,
// an achievement event with a three-step bonus chain and completions to walk):
//   BM_GetActiveEvents          a refreshing typed query on a fresh cache (no backend call):
//                               the lock, the fresh test and the walk. Goal: under 20 us.
//   BM_GetActiveResolvedEvents  the same for resolved events: pruning, bonus chains. Goal: under 40 us.
//   BM_TryGetActiveConfig       the immediate query the views ask every second. Goal: under 2 us.
//   BM_ActiveEventIds           what the view loader and the rewards read. Goal: under 2 us.
//   BM_ManyCallersOneFetch/N    N callers at once over a stale cache: one backend call for all,
//                               the frames that resume them included. Goal: 100 under 2 ms.
#include <benchmark/benchmark.h>

#include <deque>

#include "events/ScheduleWorld.h"

namespace {

using namespace Pebblefen;
using namespace EventsTest;

struct Feed {
    Feed() {
        for (int i = 0; i < 16; ++i) {
            duels.emplace_back().CachedName = "Duel" + std::to_string(i);
            w.schedule.RegisterEventConfig(&duels.back());
        }
        chain.resize(4);
        for (int i = 0; i < 4; ++i) {
            chain[i].CachedName = "Track" + std::to_string(i);
            if (i < 3) chain[i].BonusEventConfig = &chain[i + 1];
        }
        w.schedule.RegisterEventConfig(&chain[0]);
        std::vector<ActiveEventRecord> records;
        for (int i = 0; i < 20; ++i)
            records.push_back(Record("Duel" + std::to_string(i % 16) + "__w" + std::to_string(i)));
        for (int i = 0; i < 4; ++i) records.push_back(Record("Track0__s" + std::to_string(i)));
        w.feed.Set(records);
        w.feed.delay = 0;
        w.state.record.CompletedEffectiveInstanceIds = {"Track0__s1", "Track1__s1", "Track2__s1", "Track0__s2"};
        w.Await(w.schedule.GetActiveEvents<Data::DuelEventData>());
    }
    ScheduleWorld w;
    std::deque<Data::DuelEventData> duels;
    std::vector<Data::EventDataBase> chain;
};

void BM_GetActiveEvents(benchmark::State& state) {
    Feed f;
    for (auto _ : state) benchmark::DoNotOptimize(f.w.Await(f.w.schedule.GetActiveEvents<Data::DuelEventData>()));
    if (f.w.feed.names.size() != 1) state.SkipWithError("the fresh cache called the backend");
}
BENCHMARK(BM_GetActiveEvents);

void BM_GetActiveResolvedEvents(benchmark::State& state) {
    Feed f;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.w.Await(f.w.schedule.GetActiveResolvedEvents<Data::EventDataBase>()));
}
BENCHMARK(BM_GetActiveResolvedEvents);

void BM_TryGetActiveConfig(benchmark::State& state) {
    Feed f;
    for (auto _ : state) benchmark::DoNotOptimize(f.w.schedule.TryGetActiveConfig<Data::EventDataBase>(kStart));
}
BENCHMARK(BM_TryGetActiveConfig);

void BM_ActiveEventIds(benchmark::State& state) {
    Feed f;
    for (auto _ : state) benchmark::DoNotOptimize(f.w.schedule.ActiveEventIds());
}
BENCHMARK(BM_ActiveEventIds);

void BM_ManyCallersOneFetch(benchmark::State& state) {
    Feed f;
    const auto callers = static_cast<int>(state.range(0));
    for (auto _ : state) {
        f.w.schedule.InvalidateCache();
        const auto before = f.w.feed.names.size();
        std::vector<Async::Handle<std::vector<ActiveEventRecord>>> handles;
        for (int i = 0; i < callers; ++i)
            handles.push_back(f.w.scheduler.Start(f.w.schedule.GetActiveEvents<Data::DuelEventData>()));
        for (auto& h : handles) f.w.RunUntilDone(h);
        if (f.w.feed.names.size() != before + 1) state.SkipWithError("more than one backend call");
    }
}
BENCHMARK(BM_ManyCallersOneFetch)->Arg(10)->Arg(100);

}  // namespace
