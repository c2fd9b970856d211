// The island's small living things on a full island: the frame on which the butterfly and the
// seed pod spawners both run their five-second check over 400 spots each (a 64 x 64 spot map,
// every spot's view test, the cap already reached so nothing is made), and the item cache
// spawner asks the locator for the island's cache (ten completed islands, the deal already done).
// Goal: under 10 µs for that frame and no allocation once the lists have grown ("allocs_per_frame",
// the heap allocations of the whole process per frame, counted by the benchmarks' shared operator new).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "data/records/ItemCacheState.h"
#include "data/records/PlayerState.h"
#include "framework/core/ITimeProvider.h"
#include "platform/base/Clock.h"
#include "platform/base/RandomSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Tilemap.h"
#include "support/HeapCount.h"
#include "support/RecordStub.h"
#include "world/spawners/Butterfly.h"
#include "world/spawners/ButterflySpawner.h"
#include "world/spawners/IItemCacheSettings.h"
#include "world/spawners/ItemCacheLocator.h"
#include "world/spawners/SeedPod.h"
#include "world/spawners/SeedPodSpawner.h"

namespace {

using namespace Pebblefen;

class Time final : public Framework::Core::ITimeProvider {
public:
    Engine::UtcTime Now() const override { return now; }
    float GameTime() const override { return 0; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
    int ModifierMinutes() const override { return 0; }
    Engine::UtcTime now = Engine::UtcTime(std::chrono::seconds(1'800'000'000));
};

class Settings final : public World::IItemCacheSettings {
public:
    bool ItemCachesEnabled() override { return true; }
    int ItemCachesMinCompletedIslands() override { return 3; }
    int ItemCacheCooldownInMinutes() override { return 240; }
};

struct Island {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.Scenes().CreateScene("GameHub");
    std::shared_ptr<Time> time = std::make_shared<Time>();
    std::shared_ptr<Engine::SeededRandom> random = std::make_shared<Engine::SeededRandom>(7);
    Engine::Tilemap* map = nullptr;
    World::ButterflySpawner* butterflies = nullptr;
    World::SeedPodSpawner* pods = nullptr;
    std::shared_ptr<TestSupport::RecordStub<Data::ItemCacheState>> caches =
        std::make_shared<TestSupport::RecordStub<Data::ItemCacheState>>();
    std::shared_ptr<TestSupport::RecordStub<Data::PlayerState>> player =
        std::make_shared<TestSupport::RecordStub<Data::PlayerState>>();
    std::shared_ptr<Engine::ManualClock> device = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<World::ItemCacheLocator> locator;

    Island() {
        map = &scene.CreateObject("Spots").AddComponent<Engine::Tilemap>();
        // Every fifth cell of a 64 x 64 map alternates butterfly and seed pod spots.
        for (int y = -32; y < 32; ++y)
            for (int x = -32; x < 32; ++x)
                if ((x + 64 * y) % 5 == 0) map->SetTile({x, y}, (x + y) % 2 ? "ButterflySpot" : "SeedPodSpot");
        auto& camera = scene.CreateObject("Camera").AddComponent<Engine::Camera>();
        auto butterflyFactory = std::make_shared<World::ButterflySpawner::ItemFactory>(
            [this](Engine::Cell cell, Engine::Vec2 world) -> std::shared_ptr<World::Butterfly> {
                auto& object = scene.CreateObject("Butterfly");
                object.AddComponent<World::Butterfly>();
                auto item = object.GetComponentShared<World::Butterfly>();
                item->OnSpawned(cell, world);
                return item;
            });
        auto podFactory = std::make_shared<World::SeedPodSpawner::ItemFactory>(
            [this](Engine::Cell cell, Engine::Vec2 world) -> std::shared_ptr<World::SeedPod> {
                auto& object = scene.CreateObject("SeedPod");
                object.AddComponent<World::SeedPod>();
                auto item = object.GetComponentShared<World::SeedPod>();
                item->OnSpawned(cell, world);
                return item;
            });
        butterflies = &scene.CreateObject("ButterflySpawner").AddComponent<World::ButterflySpawner>();
        butterflies->Construct(time, random, butterflyFactory);
        pods = &scene.CreateObject("SeedPodSpawner").AddComponent<World::SeedPodSpawner>();
        pods->Construct(time, random, podFactory);
        for (World::BaseRandomWorldSpawner* spawner : {static_cast<World::BaseRandomWorldSpawner*>(butterflies),
                                                       static_cast<World::BaseRandomWorldSpawner*>(pods)}) {
            spawner->TileMap = map->SelfRef<Engine::Tilemap>();
            spawner->MaxSpawns = 3;
            spawner->SetCamera(&camera);
        }
        butterflies->TileMapPropName = "ButterflySpot";
        pods->TileMapPropName = "SeedPodSpot";
        butterflies->FindSpawnPositions();
        pods->FindSpawnPositions();
        for (int i = 0; i < 10; ++i) player->record.CompletedIslands.push_back("Island" + std::to_string(i));
        locator =
            std::make_shared<World::ItemCacheLocator>(caches, player, std::make_shared<Settings>(), device, random);
    }
};

void BM_SpawnerChecks(benchmark::State& state) {
    Island island;
    // The first checks fill both spawners up, the first ask deals the caches.
    island.butterflies->CheckRespawn();
    island.pods->CheckRespawn();
    const std::string world = "Island3";
    island.caches->record.Positions = {{"Island3", {4, 5, 0}}, {"Island7", {1, 2, 0}}, {"Island9", {6, 1, 0}}};
    const std::uint64_t before = PfBench::HeapAllocations();
    for (auto _ : state) {
        island.butterflies->CheckRespawn();
        island.pods->CheckRespawn();
        auto cache = island.locator->GetCache(world);
        benchmark::DoNotOptimize(cache);
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(PfBench::HeapAllocations() - before) /
                                                            static_cast<double>(state.iterations()));
    state.counters["spots"] =
        static_cast<double>(island.butterflies->SpawnPositions().size() + island.pods->SpawnPositions().size());
}
BENCHMARK(BM_SpawnerChecks)->Unit(benchmark::kMicrosecond);

}  // namespace
