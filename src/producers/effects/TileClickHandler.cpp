/*
 * Chooses which information window a clicked tile opens. Click tests the special kinds first, then
 * tiles with a producer, and falls back to the merge chain. Card packs, magic crates and other
 * producers go to the same view name, each with its own data type, while random reward boxes are
 * passed to their own handler. Each branch returns, so a click takes one path only.
 */
#include "producers/effects/TileClickHandler.h"

#include "core/ILocalizedTextProvider.h"
#include "data/DataLoader.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "producers/effects/MergeChainView.h"
#include "producers/effects/RandomRewardBoxHandler.h"
#include "producers/storage/IMergeResources.h"
#include "rewards/BoxContentsViewData.h"
#include "rewards/IShards.h"
#include "ui/SignalView.h"

namespace Pebblefen::Producers {

namespace {

// The data travels as std::any, so the receiver must cast to the exact type passed here; a cast to
// a base type would fail.
void Show(Di::SignalBus& signals, const char* view, std::any data) {
    signals.Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Named(view), .Data = std::move(data)});
}

}  // namespace

TileClickHandler::TileClickHandler(std::shared_ptr<Data::IDataLoader> dataLoader,
                                   Di::Optional<Core::ILocalizedTextProvider> texts,
                                   std::shared_ptr<Di::SignalBus> signals,
                                   std::shared_ptr<RandomRewardBoxHandler> boxHandler,
                                   Di::Optional<Rewards::IShards> shards,
                                   std::shared_ptr<IMergeResources> mergeResources)
    : dataLoader_(std::move(dataLoader)),
      texts_(std::move(texts)),
      signals_(std::move(signals)),
      boxHandler_(std::move(boxHandler)),
      shards_(std::move(shards)),
      mergeResources_(std::move(mergeResources)) {}

std::string TileClickHandler::Text(const std::string& key) const { return texts_ ? texts_->GetLocalString(key) : key; }

// The order matters: a magic crate or random reward box that has a producer would also match the
// general producer test, so both are handled before it. The seed is used for magic crates only.
void TileClickHandler::Click(Data::TileType type, int level, int seed) {
    if (Data::TileTypeExtensions::IsCardPack(type)) {
        const Data::CardPackConfigData& packs = dataLoader_->CardPackConfig();
        // Card packs are looked up in their own configuration, not the tile configuration. A
        // missing level is logged and opens nothing, with no fallback to the merge chain.
        if (!packs.HasLevel(type, level)) {
            Engine::Log::Error("[TileClickHandler] No card pack definition for " + ToString(type) + " level " +
                               std::to_string(level));
            return;
        }
        CardPackHandler(type, level, packs.GetPackData(type, level));
        return;
    }
    if (type == Data::TileType::MagicCrate) {
        MagicCrateHandler(type, level, seed);
        return;
    }
    if (type == Data::TileType::RandomRewardBox) {
        boxHandler_->Info(type, level);
        return;
    }
    const Data::TileConfigData& tiles = dataLoader_->TileConfig();
    // HasLevel must stay ahead of GetTileData so that an unknown level falls through to the merge
    // chain. A choice crate goes there too, even when it has a producer.
    if (type != Data::TileType::ChoiceCrate && tiles.HasLevel(type, level) && tiles.GetTileData(type, level).Producer) {
        ShowBoxContents(type, level);
        return;
    }
    ShowMergeChain(type, level);
}

void TileClickHandler::CardPackHandler(Data::TileType type, int level, const Data::CardPackData& pack) {
    Rewards::CardPackContentsViewData data;
    data.Title = Text(pack.NameTag);
    data.IconTileType = type;
    data.IconTileLevel = level;
    data.GuaranteedRarity = pack.GuaranteedRarity;
    data.PossibleCards = pack.PossibleCards;
    data.PackSize = pack.Size;
    // A new card is promised only if the pack asks for it and uncollected shards remain between 0
    // and the guaranteed rarity. With a rarity of 3 and an empty result for 0 to 3, the flag is
    // false; without a shards service it is false as well.
    data.GuaranteedNew =
        pack.GuaranteedNew && shards_ && !shards_->GetUncollectedShardsRange(0, pack.GuaranteedRarity).empty();
    Show(*signals_, Rewards::BoxContentsViewName, std::move(data));
}

void TileClickHandler::MagicCrateHandler(Data::TileType type, int level, int seed) {
    const Data::TileConfigData& tiles = dataLoader_->TileConfig();
    if (!tiles.HasLevel(type, level)) {
        ShowMergeChain(type, level);
        return;
    }
    const Data::TileData& crate = tiles.GetTileData(type, level);
    Rewards::MagicCrateContentsViewData data;
    data.Title = Text(crate.NameTag);
    data.Seed = seed;
    data.IconTileType = type;
    data.IconTileLevel = level;
    data.Producer = crate.Producer;
    const std::set<Data::TileType> available = mergeResources_->GetAvailableResources();
    // Walks the configured chains, not the available set, so the result follows the
    // configuration's order and an available kind without a chain is left out.
    for (const auto& [chainType, chain] : tiles.Tiles)
        if (available.count(chainType)) data.AvailableTiles.Insert(chainType, chain);
    Show(*signals_, Rewards::BoxContentsViewName, std::move(data));
}

void TileClickHandler::ShowBoxContents(Data::TileType type, int level) {
    // Relies on the caller having checked that this level exists, as Click does; a new caller must
    // do the same.
    const Data::TileData& tile = dataLoader_->TileConfig().GetTileData(type, level);
    Rewards::BoxContentsViewData data;
    data.Type = type;
    data.Level = level;
    data.Producer = tile.Producer;
    data.Title = Text(tile.NameTag);
    Show(*signals_, Rewards::BoxContentsViewName, std::move(data));
}

// Uses Show rather than ShowForOrderItem, so the window is not opened as one for an order item.
void TileClickHandler::ShowMergeChain(Data::TileType type, int level) { MergeChainView::Show(*signals_, type, level); }

}  // namespace Pebblefen::Producers
