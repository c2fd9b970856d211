// Loading every shipped definition: read, parse, build and cross-check.
#include <benchmark/benchmark.h>

#include "data/DataLoader.h"

namespace {

void BM_LoadContent(benchmark::State& state) {
    Pebblefen::FolderDataFileSource files(PF_CONTENT_DIR);
    Pebblefen::NoAssetVariants variants;
    Pebblefen::AchievementSet achievements = Pebblefen::LoadAchievementSet(files);
    for (auto _ : state) {
        Pebblefen::DataLoader loader(files, variants, achievements);
        benchmark::DoNotOptimize(loader.TileConfig().Tiles.size());
    }
}
BENCHMARK(BM_LoadContent)->Unit(benchmark::kMillisecond);

}  // namespace
