#include "rewards/RandomRewardBoxResolver.h"

#include <stdexcept>

#include "data/DataLoader.h"
#include "data/TileConfigData.h"
#include "rewards/IBoxSelectorSource.h"

namespace Pebblefen::Rewards {

RandomRewardBoxResolver::RandomRewardBoxResolver(std::shared_ptr<IDataLoader> dataLoader,
                                                 Di::Optional<IBoxSelectorSource> selectors)
    : dataLoader_(std::move(dataLoader)), selectors_(std::move(selectors)) {}

bool RandomRewardBoxResolver::IsBox(const RewardData& reward) { return reward.IsTile() && reward.Value == BoxValue; }

std::vector<RewardData> RandomRewardBoxResolver::Roll(const RewardData& box) {
    TileType type{};
    if (!TryParse(box.Value, type)) return {};
    return Roll(type, box.Level);
}

std::vector<RewardData> RandomRewardBoxResolver::Roll(TileType type, int level) {
    const TileData& data = dataLoader_->TileConfig().GetTileData(type, level);
    if (!data.Producer)
        throw std::invalid_argument("The box " + ToString(type) + " level " + std::to_string(level) +
                                    " has no producer");
    if (!selectors_) throw std::logic_error("No selector source is bound to roll " + ToString(type));
    std::vector<RewardData> contents;
    for (const auto& item : selectors_->RemainingItems(*data.Producer)) {
        const int amount = item.Type == TileType::None ? item.CurrencyAmount : item.Amount;
        if (amount == 0) continue;
        contents.push_back(item.GetRewardData());
    }
    return contents;
}

}  // namespace Pebblefen::Rewards
