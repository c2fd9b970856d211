// The trail of footprints rebuilt every frame: the fox at one end of a long walk (an L of 79
// cells round a 40 x 40 walkable box, so the route is searched over its 1,600 cells), the trail
// re-searched, re-cut into cells and re-laid from the footprint pool each frame. Goal: under
// 0.5 ms a frame and no allocation once the pool and the search's lists have grown
// ("allocs_per_frame", the heap allocations of the whole process per frame, counted by this
// program's operator new).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "data/GameData.h"
#include "platform/base/Clock.h"
#include "platform/di/MemoryPool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/NavigationGrid.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/TileGrid.h"
#include "platform/ui/WorldTransform.h"
#include "support/HeapCount.h"
#include "world/avatar/FoxController.h"
#include "world/path/FootprintEffect.h"
#include "world/path/PathRenderer.h"

namespace {

using Pebblefen::World::FootprintEffect;
using Pebblefen::World::FoxController;
using Pebblefen::World::PathRenderer;

struct TrailWorld {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.Scenes().CreateScene("GameStart");
    Engine::GameObject& ground = scene.CreateObject("MainGrid");
    Engine::GameObject& footprints = scene.CreateObject("Footprints");
    Engine::GameObject& fox = scene.CreateObject("Fox");
    Engine::GameObject& trail = scene.CreateObject("PathRenderer");
    std::shared_ptr<FootprintEffect::Pool> pool;
    PathRenderer* renderer = nullptr;

    TrailWorld() {
        ground.tag = "MainGrid";
        ground.AddComponent<Engine::TileGrid>();
        auto& navigation = ground.AddComponent<Engine::NavigationGrid>();
        navigation.walkable = {{0, 0, 39, 0}, {39, 0, 39, 39}, {0, 5, 30, 39}};
        auto& controller = fox.AddComponent<FoxController>();
        controller.SetNavigation(&navigation);
        fox.GetTransform().localPosition = {0.5f, 0.5f};
        pool = std::make_shared<FootprintEffect::Pool>(
            [this] {
                auto& object = scene.CreateObject("FootprintEffect");
                object.SetParent(&footprints);
                object.AddComponent<Engine::SpriteRenderer>();
                object.AddComponent<FootprintEffect>();
                return Di::Pooled<FootprintEffect>{object.GetComponentShared<FootprintEffect>(), object.SelfRef(),
                                                   true};
            },
            FootprintEffect::InitialSize);
        auto data = std::make_shared<Pebblefen::Data::GameData>();
        data->PathPulseColors = {{1, 1, 1, 1}, {1, 0.9f, 0.5f, 1}};
        data->RepeatPathPulse = true;
        data->PathPulseRepeatInterval = 3;
        renderer = &trail.AddComponent<PathRenderer>();
        renderer->Construct(data, controller.SelfRef<FoxController>().Lock(), pool);
        renderer->DrawPathTo({39.5f, 39.5f});
    }
};

void BM_TrailFrame(benchmark::State& state) {
    TrailWorld world;
    for (int i = 0; i < 3; ++i) world.renderer->LateUpdate();  // the pool and the lists grow
    const std::uint64_t before = PfBench::HeapAllocations();
    for (auto _ : state) {
        world.renderer->LateUpdate();
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(PfBench::HeapAllocations() - before) /
                                                            static_cast<double>(state.iterations()));
    state.counters["footprints"] = static_cast<double>(world.renderer->Footprints().size());
}
BENCHMARK(BM_TrailFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
