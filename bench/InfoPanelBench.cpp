// The information panel's one-second refresh: the strip refilled for a selected item whose
// numbers change with time (a bubble counting down, an unlocking chest, an empty producer, an
// energy producer), in the game's own scene with its text tables. Goal: well under a frame
// (100 us), since it runs once a second on the main thread.
#include <benchmark/benchmark.h>

#include <chrono>

#include "board/BoardTestSupport.h"
#include "board/MergeInfoPanel.h"
#include "data/records/ProducerState.h"
#include "framework/core/ITimeProvider.h"

namespace {

using namespace BoardTest;

void BM_PanelRefresh(benchmark::State& state) {
    BoardWorld w(nullptr, true, true);
    w.BoardWith(
        {Bubbled({0, 0, "Coffee", 2}), {1, 0, "Chest", 0}, {-1, 0, "ProducerCoffee", 1}, {-2, 0, "ProducerCoffee", 0}});
    w.Start();
    auto& panel = *w.game->Resolve<Pebblefen::Board::MergeInfoPanel>();
    const auto now = std::chrono::floor<std::chrono::milliseconds>(
        w.global.Resolve<Pebblefen::Framework::Core::ITimeProvider>()->Now());
    auto* chest = w.TileAt({1, 0})->ProducerState();
    chest->UnlockStatus = Pebblefen::Data::ProducerState::UnlockStatusType::Unlocking;
    chest->UnlockStartTime = now;
    auto* empty = w.TileAt({-1, 0})->ProducerState();
    empty->Supply = 0;
    empty->LastRechargeStartTime = now;
    const Cell cell[] = {{0, 0}, {1, 0}, {-1, 0}, {-2, 0}};
    w.TileAt(cell[state.range(0)])->HighlightSelf(true);
    for (auto _ : state) {
        panel.RefreshDisplay();
        benchmark::DoNotOptimize(panel.Content().Description.size());
    }
}
// 0 a bubble, 1 an unlocking chest, 2 an empty producer (the rush view), 3 an energy producer.
BENCHMARK(BM_PanelRefresh)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
