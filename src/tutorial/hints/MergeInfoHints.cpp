/*
 * Answers a highlight signal by animating the board tiles that can produce the requested type. The
 * work narrows in two stages: SourceTypes collects candidate types from the configuration, then
 * Yields checks each matching tile at its actual level. Nothing happens unless the merge area is
 * active and the grid exists.
 */
#include "tutorial/hints/MergeInfoHints.h"

#include <vector>

#include "board/IMergeTile.h"
#include "board/Later.h"
#include "board/MergeArea.h"
#include "board/MergeGrid.h"
#include "board/TileEffects.h"
#include "data/DataLoader.h"
#include "data/TileConfigData.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "producers/effects/MergeChainView.h"

namespace Pebblefen::Tutorial {

using HighlightSourcesSignal = Producers::MergeChainView::HighlightSourcesSignal;

MergeInfoHints::MergeInfoHints(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::IDataLoader> dataLoader,
                               Di::Optional<Board::Later<Board::MergeGrid>> mergeGrid,
                               Di::Optional<Board::MergeArea> mergeArea, Di::Optional<Board::TileEffects> effects)
    : signals_(std::move(signals)),
      dataLoader_(std::move(dataLoader)),
      mergeGrid_(mergeGrid.Shared()),
      mergeArea_(mergeArea.Shared()),
      effects_(effects.Shared()) {}

void MergeInfoHints::Initialize() {
    // Subscribes only where the signal is declared. The handler captures a raw `this`, so the
    // subscription must not outlive this object; Dispose resets it.
    if (signals_->IsDeclared<HighlightSourcesSignal>())
        highlight_ = signals_->Subscribe<HighlightSourcesSignal>(
            [this](const HighlightSourcesSignal& s) { HighlightSources(s.Type); });
}

void MergeInfoHints::Dispose() { highlight_ = {}; }

// Yields are pooled over all producer levels of a root's chain, so one level able to make `type`
// admits the root and everything the chain yields. If root A yields B and C, asking for C gives A,
// B and C. This set is deliberately wider than the answer, and HighlightSources filters it by
// level.
std::set<Data::TileType> MergeInfoHints::SourceTypes(const Data::TileConfigData& tiles, Data::TileType type) {
    std::set<Data::TileType> sources;
    for (const auto& [root, chain] : tiles.Tiles) {
        if (chain.empty() || !tiles.IsRootProducer(root)) continue;
        std::set<Data::TileType> yields;
        for (const auto& level : chain)
            if (level.Producer) tiles.GetProducedTypes(level, yields);
        if (!yields.count(type)) continue;
        sources.insert(root);
        sources.insert(yields.begin(), yields.end());
    }
    return sources;
}

bool MergeInfoHints::Yields(const Data::TileConfigData& tiles, Data::TileType source, int level, Data::TileType type) {
    const auto* chain = tiles.FindChain(source);
    // Levels index the chain from zero: a chain of three accepts 0 to 2, and anything else yields
    // nothing.
    if (!chain || level < 0 || level >= static_cast<int>(chain->size())) return false;
    const auto& data = (*chain)[static_cast<std::size_t>(level)];
    if (!data.Producer) return false;
    std::set<Data::TileType> yields;
    return tiles.GetProducedTypes(data, yields).count(type) > 0;
}

int MergeInfoHints::HighlightSources(Data::TileType type) {
    auto* area = mergeArea_ ? mergeArea_->Owner() : nullptr;
    auto* grid = mergeGrid_ ? mergeGrid_->Get() : nullptr;
    if (!area || !area->ActiveInHierarchy() || !grid) return 0;
    const auto& tiles = dataLoader_->TileConfig();
    const auto sources = SourceTypes(tiles, type);
    if (sources.empty()) return 0;
    std::vector<std::shared_ptr<Board::IMergeTile>> found;
    grid->GetMatchingTiles(found, [&](Board::IMergeTile& t) {
        // The cheap set lookup comes before Yields, which builds a new set for each tile. Yields
        // is still needed, because a type can qualify through a higher level than this tile has
        // reached.
        return !t.IsBubbled() && sources.count(t.Type()) && Yields(tiles, t.Type(), t.Level(), type);
    });
    for (const auto& tile : found) {
        tile->Animate();
        // A tile without effects support, or a game without the effects service, still gets the
        // animation and still counts in the result.
        if (auto* effects = dynamic_cast<Board::IEffectsTile*>(tile.get()); effects && effects_)
            effects_->Play(*effects, Board::TileEffects::SmallSparkle, true);
    }
    return static_cast<int>(found.size());
}

}  // namespace Pebblefen::Tutorial
