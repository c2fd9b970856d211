/*
 * Builds a shuffled pile of tiles from value bands and hands them out one by one. Nothing is built
 * until the first Select or RemainingItems, and Initialize asks the callback for the available
 * tiles at that moment. One random source, seeded afresh for each build, picks the contents; the
 * injected one only sets the order. Select builds the pile again when it runs out.
 */
#include "producers/MagicTileSelector.h"

#include <cstdint>
#include <set>

#include "data/RandomUtil.h"
#include "framework/core/ListExtensions.h"

namespace Pebblefen::Producers {

MagicTileSelector::MagicTileSelector(int seed, const Data::ProducerData& data,
                                     std::function<AvailableTiles()> getAvailableTiles,
                                     std::shared_ptr<Engine::IRandomSource> random)
    : seed_(seed),
      bands_(data.ProducedItemSets.value_or(std::vector<Data::ProducerData::ProducedItemSet>{})),
      getAvailableTiles_(std::move(getAvailableTiles)),
      random_(std::move(random)) {}

void MagicTileSelector::Initialize() {
    selector_.clear();
    const AvailableTiles available = getAvailableTiles_();
    Engine::SeededRandom seeded(static_cast<std::uint32_t>(seed_));
    std::set<std::pair<Data::TileType, int>> used;
    for (const auto& band : bands_) {
        std::vector<std::pair<Data::TileType, int>> candidates;
        for (const auto& [type, levels] : available) {
            for (const Data::TileData& level : *levels) {
                const int value = level.OrderRewardValue;
                // Both band ends are inclusive, but a value below 1 is left out even when the
                // band's minimum would admit it.
                if (value < 1 || value < band.ValueMin || value > band.ValueMax) continue;
                if (used.contains({type, level.Level})) continue;
                candidates.emplace_back(type, level.Level);
            }
        }
        if (candidates.empty() || band.ItemCount < 1) continue;
        for (int n = 0; n < band.ItemCount && !candidates.empty(); ++n) {
            // The draw is by index, so the order of the available chains and levels is part of the
            // result: reordering them changes what a seed gives.
            const int i = seeded.Range(0, static_cast<int>(candidates.size()));
            const auto picked = candidates[static_cast<std::size_t>(i)];
            // Erasing keeps draws distinct within the band, as the used set does across bands. A
            // band that asks for 5 with 3 candidates yields 3.
            candidates.erase(candidates.begin() + i);
            used.insert(picked);
            Item item;
            item.Type = picked.first;
            item.Level = picked.second;
            item.Amount = 1;
            item.Weight = band.Weight;
            for (int copy = 0; copy < band.Weight; ++copy) selector_.push_back(item);
        }
    }
    nextItem_ = 0;
    built_ = true;
    Framework::Core::ListExtensions::Shuffle(selector_, *random_);
}

std::vector<ITileSelector::Item> MagicTileSelector::RemainingItems() {
    // The list is the whole pile, including entries Select already gave.
    if (!built_ || selector_.empty()) Initialize();
    return selector_;
}

std::optional<ITileSelector::Item> MagicTileSelector::Select() {
    if (!built_ || nextItem_ >= selector_.size()) Initialize();
    if (selector_.empty()) throw TileSelectorError("Magic tile selector has no available tiles");
    return selector_[nextItem_++];
}

std::optional<ITileSelector::Item> MagicTileSelector::Select(Data::TileType, int) {
    throw std::logic_error("A magic crate does not pick a given tile");
}

}  // namespace Pebblefen::Producers
