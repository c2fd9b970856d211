/*
 * Opens a random reward box into the rewards inside it. The overload taking a reward parses its
 * value into a tile type and passes that on with the level; the typed overload finds the
 * definition's producer and turns the selector source's remaining items into rewards.
 */
#include "rewards/RandomRewardBoxResolver.h"

#include <stdexcept>

#include "data/DataLoader.h"
#include "data/TileConfigData.h"
#include "rewards/IBoxSelectorSource.h"

namespace Pebblefen::Rewards {

RandomRewardBoxResolver::RandomRewardBoxResolver(std::shared_ptr<Data::IDataLoader> dataLoader,
                                                 std::shared_ptr<IBoxSelectorSource> selectors)
    : dataLoader_(std::move(dataLoader)), selectors_(std::move(selectors)) {}

bool RandomRewardBoxResolver::IsBox(const Data::RewardData& reward) {
    return reward.IsTile() && reward.Value == BoxValue;
}

std::vector<Data::RewardData> RandomRewardBoxResolver::Roll(const Data::RewardData& box) {
    Data::TileType type{};
    if (!Data::TryParse(box.Value, type)) return {};
    return Roll(type, box.Level);
}

std::vector<Data::RewardData> RandomRewardBoxResolver::Roll(Data::TileType type, int level) {
    const Data::TileData& data = dataLoader_->TileConfig().GetTileData(type, level);
    // Checked before the selector source, so a definition without a producer gives
    // invalid_argument even when no source is bound.
    if (!data.Producer)
        throw std::invalid_argument("The box " + Data::ToString(type) + " level " + std::to_string(level) +
                                    " has no producer");
    if (!selectors_) throw std::logic_error("No selector source is bound to roll " + Data::ToString(type));
    std::vector<Data::RewardData> contents;
    for (const auto& item : selectors_->RemainingItems(*data.Producer)) {
        // Type None marks a currency, counted in CurrencyAmount: a None item with CurrencyAmount
        // 50 and Amount 0 is kept, a tile with Amount 0 is dropped.
        const int amount = item.Type == Data::TileType::None ? item.CurrencyAmount : item.Amount;
        if (amount == 0) continue;
        contents.push_back(item.GetRewardData());
    }
    return contents;
}

}  // namespace Pebblefen::Rewards
