// The finder arrows' per-frame step: the fifteen arrows of the home island over a camera, some
// out at the border (their targets off screen, so each frame places and turns them), some
// parked (hidden, or their targets on screen). Goal: under 20 µs a frame for all of them, and no
// allocation ("allocs_per_frame", the heap allocations of the whole process per frame, counted by
// this program's operator new). The arrows' kind here answers its hidden test from a flag; the
// task kind asks its marker and the focus besides.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/WorldTransform.h"
#include "support/HeapCount.h"
#include "tasks/world/FinderArrow.h"

namespace {

class BenchArrow final : public Pebblefen::Tasks::FinderArrow<Engine::GameObject> {
public:
    bool hidden = false;
    bool IsHidden() override { return hidden; }
    Engine::Vec2 GetPosition() override {
        auto* target = Target.Get();
        return target ? Engine::WorldPositionOf(*target) : Engine::Vec2{};
    }
    void Click() override {}
    std::shared_ptr<Engine::Sprite> ButtonSprite() override { return nullptr; }
};

struct ArrowsWorld {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.Scenes().CreateScene("GameHub");
    Engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    std::vector<BenchArrow*> arrows;

    ArrowsWorld() {
        cameraObject.tag = "MainCamera";
        auto& camera = cameraObject.AddComponent<Engine::Camera>();
        camera.orthographicSize = 9.6f;
        camera.SetPixelSize({1080, 1920});
        for (int i = 0; i < 15; ++i) {
            auto& target = scene.CreateObject("Task" + std::to_string(i));
            // Ten far off screen all around, five on screen.
            const float angle = static_cast<float>(i) * 0.7f;
            const float distance = i < 10 ? 30.0f : 2.0f;
            target.GetTransform().localPosition = {distance * std::cos(angle), distance * std::sin(angle)};
            auto& arrowObject = scene.CreateObject("Arrow" + std::to_string(i));
            auto& sprite = scene.CreateObject("Sprite" + std::to_string(i));
            sprite.SetParent(&arrowObject);
            auto& icon = scene.CreateObject("Icon" + std::to_string(i));
            icon.SetParent(&arrowObject);
            auto& arrow = arrowObject.AddComponent<BenchArrow>();
            arrow.Target = target.SelfRef();
            arrow.ArrowSprite = sprite.SelfRef();
            arrow.Icon = icon.AddComponent<Engine::Image>().SelfRef<Engine::Image>();
            arrow.hidden = i % 5 == 4;  // a few hidden
            arrows.push_back(&arrow);
        }
        runtime.RunFrame(0.02);  // the arrows start, find the camera and settle
    }
    void Step() {
        for (auto* arrow : arrows) arrow->Step();
    }
};

void BM_FinderArrowsFrame(benchmark::State& state) {
    ArrowsWorld world;
    world.Step();
    const std::uint64_t before = PfBench::HeapAllocations();
    for (auto _ : state) {
        world.Step();
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(PfBench::HeapAllocations() - before) /
                                                            static_cast<double>(state.iterations()));
    state.counters["arrows"] = static_cast<double>(world.arrows.size());
}
BENCHMARK(BM_FinderArrowsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
