// The item windows' rebuilds over the shipped content in the game's user-interface scene: the
// merge-chain window re-centred on the longest chain (every level discovered, board counts on,
// each level's sprite and shop price asked, the rows and the producer strip written into the
// window's objects).
#include <benchmark/benchmark.h>

#include "board/BoardTestSupport.h"
#include "data/DataLoader.h"
#include "producers/ProducersInstall.h"
#include "producers/effects/MergeChainView.h"
#include "rewards/ITileClickHandler.h"

namespace {

using namespace BoardTest;
using Pebblefen::Producers::MergeChainView;

void BM_MergeChainRebuildLongestChain(benchmark::State& state) {
    BoardWorld w(nullptr, true, true);
    w.installUserInterface = [](Di::Container& c) {
        Pebblefen::Framework::Core::InstallSubsystem(Pebblefen::Producers::kSubsystem,
                                                     Pebblefen::Framework::Core::InstallLevel::UserInterface, c);
    };
    w.BoardWith({{-2, 2, "Coffee", 1}, {-1, 2, "Coffee", 1}, {0, 2, "ProducerCoffee", 2}});
    w.Start();
    const auto& tiles = w.global.Resolve<Pebblefen::Data::IDataLoader>()->TileConfig();
    Pebblefen::Data::TileType longest = Pebblefen::Data::TileType::None;
    std::size_t levels = 0;
    for (const auto& [type, chain] : tiles.Tiles)
        if (chain.size() > levels) {
            levels = chain.size();
            longest = type;
        }
    w.Player().MaxTileTypeLevel[longest] = static_cast<int>(levels) - 1;
    w.userInterface->Resolve<Pebblefen::Rewards::ITileClickHandler>()->Click(longest, 0, 0);
    w.Frames(20);
    auto views = w.uiScene->FindObjectsOfType<MergeChainView>(true);
    if (views.empty()) {
        state.SkipWithError("the merge chain did not open");
        return;
    }
    MergeChainView& view = *views.front();
    int level = 0;
    for (auto _ : state) {
        view.Rebuild(longest, level);
        level = (level + 1) % static_cast<int>(levels);
        benchmark::DoNotOptimize(view.MergeChainData.data());
    }
    state.SetLabel(Pebblefen::Data::ToString(longest) + ", " + std::to_string(levels) + " levels");
}
BENCHMARK(BM_MergeChainRebuildLongestChain)->Unit(benchmark::kMicrosecond);

}  // namespace
