// The decoration placer's two whole-map scans, which run on a tap (a mode switch) and must stay
// far inside one frame (16 ms): the nearest free cell of a large decoration zone (128 × 128 cells,
// every other cell holding a decoration, the free ones far from the point asked about) and the
// save of every decoration on it (8,192) into the island's record.
//
// Goals: the search below 2 ms and the save below 8 ms on the large zone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/DecorationCatalog.h"
#include "data/records/PlayerState.h"
#include "data/records/TilemapState.h"
#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Tilemap.h"
#include "support/RecordStub.h"
#include "world/decorations/DecorationPlacer.h"

namespace {

using namespace Pebblefen;

constexpr int kSide = 128;

struct LargeZone {
    LargeZone() {
        std::string rows;
        for (int y = 0; y < kSide; ++y) rows += std::string(y ? ", " : "") + "\"" + std::string(kSide, 'z') + "\"";
        const std::string yaml =
            "scene: Home\nobjects:\n  - name: Grid\n    components: [{type: TileGrid}]\n"
            "    children:\n      - name: Zone\n        components: [{type: Tilemap, rows: [" +
            rows +
            "], tiles: [\"z Zone\"]}]\n      - name: Decorations\n        components: "
            "[{type: Tilemap}, {type: DecorationPlacer, DecorationZone: Grid/Zone}]\n";
        runtime.Scenes().LoadSceneNow(Engine::ParseYaml(yaml, "Home.yaml"), "Home", Engine::LoadSceneMode::Additive);
        bus->DeclareSignal<World::DecorationPlacer::SetModeSignal>().OptionalSubscriber();
        bus->DeclareSignal<World::EditButtonSignal>().OptionalSubscriber();
        catalog->DecorationCategoryData.push_back({"Plants", ""});
        Data::DecorationData fern;
        fern.Name = "Deco-Fern";
        fern.Category = "Plants";
        fern.FrontTile = "Deco-Fern";
        catalog->Decorations.push_back(fern);
        placer = runtime.Scenes().FindByPath("Grid/Decorations")->GetComponent<World::DecorationPlacer>();
        placer->Construct(Di::All<World::DecorationMode>{}, tiles, player, catalog, bus);
        runtime.RunFrame(0.1);
        // Every other cell taken, and the whole lower half: the free cells lie far up.
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if ((x + y) % 2 == 0 || y < kSide / 2) placer->Map()->SetTile({x, y}, "Deco-Fern");
    }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("Bench");
    std::shared_ptr<Data::DecorationCatalog> catalog = std::make_shared<Data::DecorationCatalog>();
    std::shared_ptr<TestSupport::RecordStub<Data::TilemapState>> tiles =
        std::make_shared<TestSupport::RecordStub<Data::TilemapState>>();
    std::shared_ptr<TestSupport::RecordStub<Data::PlayerState>> player =
        std::make_shared<TestSupport::RecordStub<Data::PlayerState>>();
    World::DecorationPlacer* placer = nullptr;
};

void BM_DecorationNearestFreeCellOfALargeZone(benchmark::State& state) {
    LargeZone zone;
    for (auto _ : state) benchmark::DoNotOptimize(zone.placer->GetNearestDecorationSlot({0, 0}));
    state.counters["zone_cells"] = kSide * kSide;
}

void BM_DecorationSaveOfALargeZone(benchmark::State& state) {
    LargeZone zone;
    for (auto _ : state) zone.placer->SaveTiles();
    state.counters["saved"] = static_cast<double>(zone.tiles->record.DecorationsData.size());
}

}  // namespace

BENCHMARK(BM_DecorationNearestFreeCellOfALargeZone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecorationSaveOfALargeZone)->Unit(benchmark::kMillisecond);
