// The board services that run with the board: the health check's per-frame tick on a full main
// board (constant work: one count read and three sums; goal well under 1 us), the snapshot it
// sends with its stockpiles, and the producer check at a world load on a full save (the shipped
// story with every task done, a full board, full storage and a long reward queue; goal 1 ms).
#include <benchmark/benchmark.h>

#include "board/BoardHealth.h"
#include "board/BoardTestSupport.h"
#include "board/ProducerValidator.h"
#include "data/DataFileSource.h"
#include "data/DataLoader.h"
#include "data/StoryDataAsset.h"
#include "data/records/TaskState.h"

namespace {

using namespace BoardTest;

std::vector<Item> FullBoard(const char* producer, const char* item) {
    std::vector<Item> items;
    int i = 0;
    for (Cell c : AllCells()) {
        items.push_back({c.x, c.y, i % 9 == 0 ? producer : item, i % 9 == 0 ? 0 : i % 3});
        ++i;
    }
    return items;
}

// The open main board, every cell taken, and its health check.
struct HealthBoard {
    HealthBoard() {
        w.BoardWith(FullBoard("ProducerStone", "Wood"));
        w.Start();
        health = w.game->Resolve<Pebblefen::Board::BoardHealth>();
    }
    BoardWorld w;
    std::shared_ptr<Pebblefen::Board::BoardHealth> health;
};

void BM_HealthTickOnTheMainBoard(benchmark::State& state) {
    HealthBoard b;
    for (auto _ : state) b.health->Tick();
    benchmark::DoNotOptimize(b.health->WindowSeconds());
}
BENCHMARK(BM_HealthTickOnTheMainBoard)->Unit(benchmark::kNanosecond);

void BM_HealthSnapshotWithStockpiles(benchmark::State& state) {
    HealthBoard b;
    for (auto _ : state) {
        state.PauseTiming();
        b.w.Frames(25, 1.0);  // a window long enough to report
        b.w.analytics->sent.clear();
        state.ResumeTiming();
        b.health->TrySnapshot("Pause", true);
    }
}
BENCHMARK(BM_HealthSnapshotWithStockpiles)->Unit(benchmark::kMicrosecond)->Iterations(50);

// The shipped story, read once.
std::shared_ptr<Pebblefen::Data::IStoryDataLoader> ShippedStory() {
    struct Pack {
        Pebblefen::Data::FolderDataFileSource files{PF_CONTENT_DIR};
        Pebblefen::Data::FixedAssetVariants variants;
        Pebblefen::Data::AchievementSet achievements = Pebblefen::Data::LoadAchievementSet(files);
        Pebblefen::Data::DataLoader loader{files, variants, achievements};
        std::shared_ptr<Pebblefen::Data::StoryDataAsset> story;
        Pack() {
            loader.LoadAll();
            story =
                std::make_shared<Pebblefen::Data::StoryDataAsset>(Pebblefen::Data::StoryDataAsset::Load(files, loader));
        }
    };
    static const Pack pack;
    return pack.story;
}

void BM_ProducerCheckOnAFullSave(benchmark::State& state) {
    BoardWorld w({}, true);
    auto story = ShippedStory();
    w.installGame = [&](Di::Container& c) {
        c.Bind<Pebblefen::Data::IStoryDataLoader>().FromInstance(story);
        auto& tasks = w.global.Resolve<Pebblefen::Framework::Data::ISaveManager<Pebblefen::Data::TaskState>>()->Data();
        int i = 0;
        for (const auto* event : story->StoryEvents()) {
            if (i++ % 2)
                tasks.CompletedTasksHash.insert(event->TaskId());
            else
                tasks.TaskRewardsGranted[event->TaskId()] = {true, true, true};
        }
        auto& inventory = w.Record().MergeInventoryState;
        for (int s = 0; s < 32; ++s) {
            Pebblefen::Data::MergeTileData entry;
            entry.Type = s % 2 ? TileType::ProducerBaking : TileType::Coffee;
            entry.Level = s % 3;
            inventory.Contents.push_back(entry);
        }
        for (int q = 0; q < 40; ++q) w.Saved().RewardQueue.push_back({TileType::Coffee, q % 4, -1, -1, 0, ""});
    };
    w.BoardWith(FullBoard("ProducerCoffee", "Coffee"));
    w.Start();
    auto validator = w.game->Resolve<Pebblefen::Board::ProducerValidator>();
    for (auto _ : state) benchmark::DoNotOptimize(validator->FindMissingProducers());
    state.counters["tasks"] = static_cast<double>(story->StoryEvents().size());
}
BENCHMARK(BM_ProducerCheckOnAFullSave)->Unit(benchmark::kMicrosecond);

}  // namespace
