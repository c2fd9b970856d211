// Loading every shipped definition: read, parse, build and cross-check.
#include <benchmark/benchmark.h>

#include "data/DataLoader.h"

namespace {

// Times a fresh DataLoader in each iteration, up to the first read of its tile configuration. The
// file source, variants and achievement set are made once beforehand and stay outside the figure.
void BM_LoadContent(benchmark::State& state) {
    Pebblefen::Data::FolderDataFileSource files(PF_CONTENT_DIR);
    Pebblefen::Data::NoAssetVariants variants;
    Pebblefen::Data::AchievementSet achievements = Pebblefen::Data::LoadAchievementSet(files);
    for (auto _ : state) {
        Pebblefen::Data::DataLoader loader(files, variants, achievements);
        benchmark::DoNotOptimize(loader.TileConfig().Tiles.size());
    }
}
BENCHMARK(BM_LoadContent)->Unit(benchmark::kMillisecond);

}  // namespace
