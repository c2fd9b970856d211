// The container's request paths and the signal bus's delivery.
#include <benchmark/benchmark.h>

#include "platform/di/Container.h"

namespace {

struct IRewardGranter {
    virtual ~IRewardGranter() = default;
};
struct RewardGranter : IRewardGranter {};
struct ICurrencyTracker {
    virtual ~ICurrencyTracker() = default;
};
struct CurrencyTracker : ICurrencyTracker {};
struct OrderService {
    using Deps = Di::Deps<IRewardGranter, ICurrencyTracker, Di::Optional<IRewardGranter>>;
    OrderService(std::shared_ptr<IRewardGranter> g, std::shared_ptr<ICurrencyTracker> c, Di::Optional<IRewardGranter>)
        : granter(std::move(g)), currency(std::move(c)) {}
    std::shared_ptr<IRewardGranter> granter;
    std::shared_ptr<ICurrencyTracker> currency;
};
struct TileUpdateSignal {
    int cell = 0;
};
struct MergeGrid {
    struct GridUpdatedSignal {
        int cell = 0;
    };
};

// A container with a realistic number of bindings around the one asked for.
template <int N>
struct Filler {};
template <int... Ns>
void Fill(Di::Container& c, std::integer_sequence<int, Ns...>) {
    (c.Bind<Filler<Ns>>(), ...);
}

// An already-built single served by the requester's own container.
void BM_ResolveService(benchmark::State& state) {
    Di::Container c("Bench");
    Fill(c, std::make_integer_sequence<int, 100>{});
    c.Bind<IRewardGranter>().To<RewardGranter>();
    c.Start();
    c.Resolve<IRewardGranter>();
    for (auto _ : state) benchmark::DoNotOptimize(c.Resolve<IRewardGranter>());
}
BENCHMARK(BM_ResolveService);

// The same, bound three levels up (app-wide -> preload -> user interface -> game start).
void BM_ResolveServiceFromAncestor(benchmark::State& state) {
    Di::Container app("App");
    app.Bind<IRewardGranter>().To<RewardGranter>();
    Di::Container preload("Preload", &app);
    Fill(preload, std::make_integer_sequence<int, 100>{});
    Di::Container ui("UserInterface", &preload);
    Di::Container game("GameStart", &ui);
    game.Resolve<IRewardGranter>();
    for (auto _ : state) benchmark::DoNotOptimize(game.Resolve<IRewardGranter>());
}
BENCHMARK(BM_ResolveServiceFromAncestor);

// A transient with three dependencies built on every request.
void BM_ResolveTransientWithDeps(benchmark::State& state) {
    Di::Container c("Bench");
    c.Bind<IRewardGranter>().To<RewardGranter>();
    c.Bind<ICurrencyTracker>().To<CurrencyTracker>();
    c.Bind<OrderService>().AsTransient();
    for (auto _ : state) benchmark::DoNotOptimize(c.Resolve<OrderService>());
}
BENCHMARK(BM_ResolveTransientWithDeps);

// One firing heard by `range(0)` subscribers.
void BM_FireSignal(benchmark::State& state) {
    Di::Container c("Bench");
    c.DeclareSignal<TileUpdateSignal>();
    long sum = 0;
    std::vector<Di::Subscription> subs;
    for (int i = 0; i < state.range(0); ++i)
        subs.push_back(c.Bus().Subscribe<TileUpdateSignal>([&](const TileUpdateSignal& s) { sum += s.cell; }));
    for (auto _ : state) c.Bus().Fire(TileUpdateSignal{1});
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FireSignal)->Arg(1)->Arg(30);

// The game's case: a nested signal declared among the global level's ~250, fired two scene
// levels below it, heard by one subscriber.
void BM_FireSignalDeclaredAbove(benchmark::State& state) {
    Di::Container preload("Preload");
    [&]<int... Ns>(std::integer_sequence<int, Ns...>) { (preload.DeclareSignal<Filler<Ns>>(), ...); }
    (std::make_integer_sequence<int, 250>{});
    preload.DeclareSignal<MergeGrid::GridUpdatedSignal>();
    Di::Container ui("UserInterface", &preload);
    Di::Container game("GameStart", &ui);
    long sum = 0;
    auto sub =
        ui.Bus().Subscribe<MergeGrid::GridUpdatedSignal>([&](const MergeGrid::GridUpdatedSignal& s) { sum += s.cell; });
    for (auto _ : state) game.Bus().Fire(MergeGrid::GridUpdatedSignal{1});
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_FireSignalDeclaredAbove);

// A container's start: 100 lazy bindings around 60 hooked services, each needing the one bound
// after it, so the start builds and initialises them last first (as large as the game's
// largest container, the preload scene's).
template <int N>
struct Chained : Di::IInitializable {
    using Deps = Di::Deps<Chained<N + 1>>;
    explicit Chained(std::shared_ptr<Chained<N + 1>>) {}
    void Initialize() override {}
};
template <>
struct Chained<60> : Di::IInitializable {
    void Initialize() override {}
};
void BM_StartContainer(benchmark::State& state) {
    for (auto _ : state) {
        Di::Container c("Preload");
        Fill(c, std::make_integer_sequence<int, 100>{});
        [&]<int... Ns>(std::integer_sequence<int, Ns...>) { (c.BindInterfacesAndSelfTo<Chained<Ns>>(), ...); }
        (std::make_integer_sequence<int, 61>{});
        c.Start();
    }
}
BENCHMARK(BM_StartContainer);

}  // namespace
