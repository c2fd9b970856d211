// The board's hot paths: one merge from the drop to the save request (goal 50 us), one frame
// of a full board with 63 tiles, two of them producers (goal 1 ms), a refresh of the board's
// counts, the merge hint's search over a full board, and one frame with twenty reward particles
// flying to the balance bar.
#include <benchmark/benchmark.h>

#include "board/BoardTestSupport.h"
#include "board/MergeGridCountCache.h"
#include "board/MergeGridVfx.h"
#include "board/MergePromptAnimation.h"
#include "rewards/ITileParticles.h"
#include "rewards/RewardSignals.h"

namespace {

using namespace BoardTest;

// One merge: the dragged item is over its equal and the finger lets go. Timed from the release
// to the board's save request (the merge, its signals, the counts and the record).
void BM_MergeDropToSaveRequest(benchmark::State& state) {
    BoardWorld w;
    w.BoardWith({{-2, 1, "ProducerWood", 0}, {1, -3, "ProducerWood", 1}});
    w.Start();
    for (auto _ : state) {
        state.PauseTiming();
        w.Board().PlaceNewTile({.Type = TileType::Wood, .Level = 2}, w.Board().CellCenter({0, 0}));
        w.Board().PlaceNewTile({.Type = TileType::Wood, .Level = 2}, w.Board().CellCenter({0, 1}));
        w.Press({0, 0});
        w.MoveTo({0, 1});
        w.Frames(2);
        auto* dragged = w.SingleAt({0, 0});
        state.ResumeTiming();
        dragged->Release();
        state.PauseTiming();
        if (w.Describe({0, 1}) != "Wood 3") {
            state.SkipWithError("the drop did not merge");
            break;
        }
        w.Release();
        w.Board().DeleteAll(TileType::Wood);
        w.Frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MergeDropToSaveRequest)->Unit(benchmark::kMicrosecond)->Iterations(300);

std::vector<Item> FullBoard() {
    std::vector<Item> items{{-2, 1, "ProducerWood", 0}, {1, -3, "ProducerWood", 1}};
    int i = 0;
    for (Cell c : AllCells()) {
        if ((c == Cell{-2, 1}) || (c == Cell{1, -3})) continue;
        Item item{c.x, c.y, i % 2 ? "Wood" : "Stone", i % 3};
        if (i % 11 == 0) item.boxed = true;
        items.push_back(item);
        ++i;
    }
    return items;
}

// One frame of the open board with every cell taken (each tile's per-frame steps, the board's,
// the input and the tweens; drawing not included).
void BM_FrameWith63TilesAndTwoProducers(benchmark::State& state) {
    BoardWorld w;
    w.BoardWith(FullBoard());
    w.Start();
    w.Settle();
    for (auto _ : state) w.Frames(1);
    state.SetItemsProcessed(state.iterations() * 63);
}
BENCHMARK(BM_FrameWith63TilesAndTwoProducers)->Unit(benchmark::kMicrosecond);

void BM_CountsRefresh(benchmark::State& state) {
    BoardWorld w;
    w.BoardWith(FullBoard());
    w.Start();
    auto cache = w.global.Resolve<Pebblefen::Board::MergeGridCountCache>();
    for (auto _ : state) cache->Refresh(w.Board().Tiles());
}
BENCHMARK(BM_CountsRefresh)->Unit(benchmark::kMicrosecond);

// The idle hint's search over a full board: 63 tiles, most with equal partners.
void BM_MergeHintSearchFullBoard(benchmark::State& state) {
    BoardWorld w;
    w.BoardWith(FullBoard());
    w.Start();
    auto hint = w.game->Resolve<Pebblefen::Board::MergePromptAnimation>();
    for (auto _ : state) {
        hint->RefreshPair();
        benchmark::DoNotOptimize(hint->FirstTile());
    }
    if (!hint->FirstTile()) state.SkipWithError("no pair found");
}
BENCHMARK(BM_MergeHintSearchFullBoard)->Unit(benchmark::kMicrosecond);
// One frame of the open board while twenty currency particles fly to the gem counter (their
// tweens, the board effects' check of each flight, the board's own frame; drawing not included).
void BM_FrameWithTwentyFlyingParticles(benchmark::State& state) {
    BoardWorld w(nullptr, true, true);
    w.BoardWith({{-2, 1, "ProducerWood", 0}});
    w.Start();
    auto particles = w.userInterface->Resolve<Pebblefen::Rewards::ITileParticles>();
    Pebblefen::Data::RewardData gems;
    gems.Type = Pebblefen::Data::RewardType::Currency;
    gems.Currency = Pebblefen::Data::CurrencyType::Gems;
    gems.Value = "1";
    int landed = 0;
    for (int i = 0; i < 20; ++i)
        w.global.Bus().Fire(Pebblefen::Rewards::SendCurrencySignal{
            Pebblefen::Data::ConsumeData::ConsumeType::Gem,
            particles->Spawn(gems, "", {static_cast<float>(20 + i * 25), 800}, 1), [&] { ++landed; }, 1e6f});
    w.Frames(2);
    for (auto _ : state) w.Frames(1);
    if (w.game->Resolve<Pebblefen::Board::MergeGridVfx>()->FlightsInTheAir() != 20 || landed != 0)
        state.SkipWithError("the particles did not stay in the air");
}
BENCHMARK(BM_FrameWithTwentyFlyingParticles)->Unit(benchmark::kMicrosecond);

}  // namespace
