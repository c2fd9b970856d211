/*
 * Rolls a small set of distinct tiles once, keeps it in the producer's saved state and lets the
 * player pick from it. RemainingItems makes the roll on first use, and later calls return the same
 * choices. The picking Select only looks up that stored list, so it finds nothing until
 * RemainingItems has run. Tile types wanted by orders come first, and fallback types fill the
 * places left.
 */
#include "producers/ChoiceCrateTileSelector.h"

#include <algorithm>

#include "data/RandomUtil.h"
#include "data/records/ProducerState.h"
#include "framework/core/ListExtensions.h"
#include "platform/base/Log.h"

namespace Pebblefen::Producers {

ChoiceCrateTileSelector::ChoiceCrateTileSelector(std::shared_ptr<Data::ProducerState> state,
                                                 const Data::ProducerData& data,
                                                 std::function<std::vector<Data::TileType>()> getOrderTileTypes,
                                                 std::function<std::vector<Data::TileType>()> getFallbackTileTypes,
                                                 std::function<int(Data::TileType)> getMaxLevel,
                                                 std::shared_ptr<IRandomSource> random)
    : state_(std::move(state)),
      levelWeights_(data.ChoiceLevelWeights),
      getOrderTileTypes_(std::move(getOrderTileTypes)),
      getFallbackTileTypes_(std::move(getFallbackTileTypes)),
      getMaxLevel_(std::move(getMaxLevel)),
      random_(std::move(random)) {}

// An empty list counts as not rolled, so a roll that found no valid type is tried again at the
// next RemainingItems.
bool ChoiceCrateTileSelector::HasRolled(const Data::ProducerState& state) {
    return state.SelectorState && !state.SelectorState->empty();
}

std::vector<ITileSelector::Item> ChoiceCrateTileSelector::RemainingItems() {
    if (!HasRolled(*state_)) state_->SelectorState = BuildChoices();
    return *state_->SelectorState;
}

std::optional<ITileSelector::Item> ChoiceCrateTileSelector::Select() {
    throw std::logic_error("A Choice Crate only produces the tile the player picks");
}

std::optional<ITileSelector::Item> ChoiceCrateTileSelector::Select(Data::TileType type, int level) {
    if (!state_->SelectorState) return std::nullopt;
    for (const Item& choice : *state_->SelectorState)
        if (choice.Type == type && choice.Level == level) return choice;
    // The match is returned without being removed, so the stored choices stay as they were.
    return std::nullopt;
}

std::vector<ITileSelector::Item> ChoiceCrateTileSelector::BuildChoices() {
    // A negative maximum level marks a type that cannot be offered; it also keeps the level cap
    // below from going under 0.
    auto valid = [this](Data::TileType type) { return getMaxLevel_(type) >= 0; };
    std::vector<Data::TileType> types;
    for (Data::TileType type : getOrderTileTypes_())
        if (valid(type) && std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
    // Shuffled before the cut, so that which order types survive is random when there are more
    // than kChoices.
    Framework::Core::ListExtensions::Shuffle(types, *random_);
    if (types.size() > kChoices) types.resize(kChoices);

    if (types.size() < kChoices) {
        std::vector<Data::TileType> fallback;
        for (Data::TileType type : getFallbackTileTypes_())
            if (valid(type) && std::find(types.begin(), types.end(), type) == types.end() &&
                std::find(fallback.begin(), fallback.end(), type) == fallback.end())
                fallback.push_back(type);
        Framework::Core::ListExtensions::Shuffle(fallback, *random_);
        // May still end with fewer than kChoices when both sources run out of distinct valid
        // types.
        for (std::size_t i = 0; i < fallback.size() && types.size() < kChoices; ++i) types.push_back(fallback[i]);
    }

    std::vector<Item> choices;
    for (Data::TileType type : types) {
        Item item;
        item.Type = type;
        // A roll above what the type has is lowered to its top level: a rolled 4 with a maximum of
        // 2 offers level 2.
        item.Level = std::min(RollLevel(), getMaxLevel_(type));
        item.Weight = 1;
        item.Amount = 1;
        choices.push_back(item);
    }
    return choices;
}

int ChoiceCrateTileSelector::RollLevel() {
    // Entries with no positive weight are dropped first, so the draw never sees an empty or
    // zero-weight list.
    std::vector<Data::ProducerData::ChoiceLevelWeight> weights;
    std::copy_if(levelWeights_.begin(), levelWeights_.end(), std::back_inserter(weights),
                 [](const auto& w) { return w.Weight > 0; });
    if (weights.empty()) {
        Engine::Log::Error("Choice Crate has no ChoiceLevelWeights; offering level 0 tiles");
        return 0;
    }
    return Data::RandomUtil::GetRandomItem(
               weights, [](const auto& w) { return w.Weight; }, *random_)
        .Level;
}

}  // namespace Pebblefen::Producers
