// One frame of the loop with many ticking components.
#include <benchmark/benchmark.h>

#include "platform/engine/Runtime.h"

namespace {

struct Ticker : Engine::Component {
    double acc = 0;
    // Reading the time through the component's own runtime makes that lookup part of each tick's
    // measured cost.
    void Update() override { acc += GetRuntime().GetTime().deltaTime; }
};

void BM_FrameWithTickingComponents(benchmark::State& state) {
    Engine::ManualClock clock;
    Engine::Runtime runtime(clock);
    auto& scene = runtime.Scenes().CreateScene("Bench");
    // A realistic shape: a few parents with many children each.
    const int count = static_cast<int>(state.range(0));
    // Whole groups only: 1000 gives 20 parents of 50 children. The argument must be a multiple of
    // 50 for the items reported below to equal the tickers built.
    for (int p = 0; p < count / 50; ++p) {
        auto& parent = scene.CreateObject("Group" + std::to_string(p));
        for (int c = 0; c < 50; ++c) {
            auto child = Engine::GameObject::Create("Item" + std::to_string(c));
            child->AddComponent<Ticker>();
            child->SetParent(&parent);
        }
    }
    // One frame runs before timing, which keeps first-frame work out of the result.
    runtime.RunFrame(1.0 / 60);
    for (auto _ : state) runtime.RunFrame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithTickingComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
