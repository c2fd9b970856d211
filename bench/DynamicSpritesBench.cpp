// The streamed world sprites' late frame work over 2,000 renderers spread over a 200 x 200 unit
// world: a still camera (judged every fifth frame only) and a camera panning every frame (each
// frame judged, atlases loaded and freed as it goes). Loads complete at once.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/IAssetLoads.h"
#include "framework/ui/SpriteAtlas.h"
#include "platform/base/Value.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Camera.h"
#include "platform/ui/SpriteRenderer.h"
#include "ui/DynamicSpriteManager.h"
#include "ui/DynamicSpriteRenderer.h"

namespace {

using Pebblefen::Framework::Ui::AssetOperation;
using Pebblefen::Framework::Ui::SpriteAtlas;

// Every atlas load succeeds at once with one small atlas.
class InstantLoads final : public Pebblefen::Framework::Ui::IAssetLoads {
public:
    // The operation is already completed with the atlas when it is returned, so no frame passes
    // between asking and having. The asset type is ignored and the address only starts the
    // operation: all sixteen atlas names get the same shared atlas.
    AssetOperation Load(const std::string& address, const Pebblefen::Framework::Ui::AssetType&) override {
        auto op = AssetOperation::Start(address);
        op.Succeed(std::type_index(typeid(SpriteAtlas)), atlas_);
        return op;
    }
    std::vector<std::string> Locations(const std::string&, const Pebblefen::Framework::Ui::AssetType&) override {
        return {};
    }

private:
    // The one frame covers the whole 16 x 16 texture, hence 256 pixels. Its name has to stay equal
    // to the `SpriteName` that `World` gives its renderers.
    std::shared_ptr<SpriteAtlas> atlas_ = SpriteAtlas::FromFrames(
        Engine::ParseYaml("frames:\n  Tree: {rect: [0, 0, 16, 16]}\n", "bench.atlas.yaml"),
        Engine::Texture::FromPixels(16, 16, std::vector<std::uint32_t>(256, 0x448844FFu)), "bench");
};

// A shared pointer that owns nothing: its deleter is empty, so dropping the last copy leaves the
// object alone. The object must outlive any use through the pointer.
template <class T>
std::shared_ptr<T> Lend(T& object) {
    return std::shared_ptr<T>(&object, [](T*) {});
}

// Members initialise in the order declared: the clock comes before the runtime that takes it, and
// the runtime and loads before the manager that is lent both.
struct World {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    InstantLoads loads;
    std::shared_ptr<Pebblefen::Ui::DynamicSpriteManager> manager =
        std::make_shared<Pebblefen::Ui::DynamicSpriteManager>(Lend(runtime),
                                                              Lend<Pebblefen::Framework::Ui::IAssetLoads>(loads));
    std::shared_ptr<Pebblefen::Ui::DynamicSpriteAtlasMap> map =
        std::make_shared<Pebblefen::Ui::DynamicSpriteAtlasMap>();
    Engine::Camera* camera = nullptr;

    explicit World(int count) {
        auto& scene = runtime.Scenes().CreateScene("Bench");
        // Sixteen streams, one per 50 x 50 block of the world.
        for (int i = 0; i < 16; ++i) {
            // The three lists grow together, so "Block5", "WorldCluster_5" and index 5 share one
            // position.
            map->AtlasNames.push_back("WorldCluster_" + std::to_string(i));
            map->Ids.push_back("Block" + std::to_string(i));
            map->AtlasIndices.push_back(i);
        }
        auto& cam = scene.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        camera = &cam.AddComponent<Engine::Camera>();
        camera->orthographicSize = 9.6f;
        for (int i = 0; i < count; ++i) {
            // Both coordinates are whole numbers from -100 to 99 and repeat after 200 sprites, so
            // 2,000 sprites stand ten to a position. Sprite 3 gets 111 - 100 = 11 and 73 - 100 =
            // -27.
            const float x = static_cast<float>((i * 37) % 200) - 100, y = static_cast<float>((i * 91) % 200) - 100;
            auto& o = scene.CreateObject("Sprite" + std::to_string(i));
            o.GetTransform().localPosition = {x, y};
            o.AddComponent<Engine::SpriteRenderer>();
            auto& r = o.AddComponent<Pebblefen::Ui::DynamicSpriteRenderer>();
            // Shifting by 100 gives 0 to 199, so column and row are 0 to 3 and the block is 0 to
            // 15, matching the ids in the map. Sprite 3: column 2, row 1, block 6.
            const int block = static_cast<int>((x + 100) / 50) + 4 * static_cast<int>((y + 100) / 50);
            r.StreamId = "Block" + std::to_string(block);
            r.SpriteName = "Tree";
            r.OnEnable();
            r.Construct(manager, map, {});
        }
        // The first frame runs here, outside the measured loops.
        Frame();
    }
    void Frame() {
        runtime.RunFrame(1.0 / 60);
        manager->LateTick();
    }
};

void BM_StreamedSpritesStillCamera(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    for (auto _ : state) world.Frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StreamedSpritesStillCamera)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_StreamedSpritesMovingCamera(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    float x = 0;
    for (auto _ : state) {
        x += 0.25f;
        // The camera jumps back from the right end to the left, so after the first wrap a sweep
        // takes 641 frames, with y between -40 and 40.
        if (x > 80) x = -80;
        world.camera->Owner()->GetTransform().localPosition = {x, x / 2};
        world.Frame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StreamedSpritesMovingCamera)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
