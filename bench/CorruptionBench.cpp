// The island's slime texture painted at load, which must fit in one frame (16 ms): an island the
// size of the home island slimed in every cell (25 zones of 8 × 8 cells), and the whole square
// the texture can show (64 zones of 32 × 32 cells, 65,536 texels).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/TileGrid.h"
#include "world/zones/CorruptionMap.h"

namespace {

// A grid at `origin` with side × side zones of `cells` × `cells` cells, each with debris left.
std::string Island(int side, int cells, float origin) {
    std::string yaml = "scene: Island1\nobjects:\n  - name: MainGrid\n    tag: MainGrid\n    position: [" +
                       std::to_string(origin) + ", " + std::to_string(origin) +
                       "]\n    components: [{type: TileGrid, cellSize: [1, 1]}]\n    children:\n";
    const float half = static_cast<float>(cells) / 2;
    const std::string nodes = "[[-" + std::to_string(half) + ", " + std::to_string(half) + "], [" +
                              std::to_string(half) + ", " + std::to_string(half) + "], [" + std::to_string(half) +
                              ", -" + std::to_string(half) + "], [-" + std::to_string(half) + ", -" +
                              std::to_string(half) + "]]";
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            yaml += "      - name: Zone" + std::to_string(x) + "_" + std::to_string(y) + "\n        position: [" +
                    std::to_string(x * cells + half) + ", " + std::to_string(y * cells + half) +
                    "]\n        components: [{type: CorruptionZone}, {type: Polyline, nodes: " + nodes +
                    "}, {type: DebrisGroup, DebrisCount: 6}]\n";
    return yaml;
}

void PaintIsland(benchmark::State& state, int side, int cells, float origin) {
    Engine::ManualClock clock;
    auto runtime = std::make_shared<Engine::Runtime>(clock);
    runtime->Scenes().LoadSceneNow(Engine::ParseYaml(Island(side, cells, origin), "Island1.yaml"), "Island1",
                                   Engine::LoadSceneMode::Additive);
    Pebblefen::World::CorruptionMap map(runtime);
    for (auto _ : state) {
        map.Generate();
        benchmark::DoNotOptimize(map.Texture());
    }
    state.counters["slimed_cells"] = static_cast<double>(map.GridPositions().size());
}

void BM_CorruptionHomeIslandFullySlimed(benchmark::State& state) { PaintIsland(state, 5, 8, -20); }
void BM_CorruptionWholeTextureSlimed(benchmark::State& state) { PaintIsland(state, 8, 32, -128); }

}  // namespace

BENCHMARK(BM_CorruptionHomeIslandFullySlimed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CorruptionWholeTextureSlimed)->Unit(benchmark::kMillisecond);
