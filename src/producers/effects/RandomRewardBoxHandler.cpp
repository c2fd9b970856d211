/*
 * Turns the produced items of one tile level into display rows and fires the signal that opens a
 * window with them. Info calls Build, which looks up the tile, has GroupItems split its items and
 * CreateReward make one row from each group. No state is kept between calls. The text, game and
 * currency services may be null, but the data loader and the signal bus must be set.
 */
#include "producers/effects/RandomRewardBoxHandler.h"

#include <algorithm>

#include "core/ILocalizedTextProvider.h"
#include "data/CurrencyData.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "platform/di/SignalBus.h"
#include "producers/WeightedGroupedTileSelector.h"
#include "rewards/RandomRewardsView.h"
#include "ui/SignalView.h"

namespace Pebblefen::Producers {

RandomRewardBoxHandler::RandomRewardBoxHandler(std::shared_ptr<Di::SignalBus> signals,
                                               std::shared_ptr<Data::IDataLoader> dataLoader,
                                               Di::Optional<Core::ILocalizedTextProvider> texts,
                                               std::shared_ptr<Data::GameData> gameData,
                                               std::shared_ptr<Data::CurrencyData> currencyData)
    : signals_(std::move(signals)),
      dataLoader_(std::move(dataLoader)),
      texts_(std::move(texts)),
      gameData_(std::move(gameData)),
      currencyData_(std::move(currencyData)) {}

// A vector searched from the front, not a map, keeps the groups in order of first appearance:
// items with keys A, B, A give the group of both A items, then the group of B.
std::vector<RandomRewardBoxHandler::Group> RandomRewardBoxHandler::GroupItems(
    const std::vector<Data::ProducerData::ProducedItem>& items) {
    std::vector<std::pair<std::string, Group>> groups;
    for (const auto& item : items) {
        std::string key = WeightedGroupedTileSelector::GroupKey(item);
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; });
        // Insert returns an iterator to the new group, so the push_back below works for new and
        // existing groups alike, even if the vector has reallocated. The key is moved away here
        // and must not be read afterwards.
        if (it == groups.end()) it = groups.insert(groups.end(), {std::move(key), {}});
        it->second.push_back(item);
    }
    std::vector<Group> result;
    result.reserve(groups.size());
    for (auto& entry : groups) result.push_back(std::move(entry.second));
    return result;
}

// Both bounds start from the first item, so no artificial limits are needed. The amount function
// runs several times per item and must return the same value each time. Amounts 3 and 3 give "3",
// not "3-3".
std::string RandomRewardBoxHandler::GetRangeString(
    const Group& group, const std::function<int(const Data::ProducerData::ProducedItem&)>& amount) {
    if (group.empty()) return "0";
    int lo = amount(group.front()), hi = lo;
    for (const auto& item : group) {
        lo = std::min(lo, amount(item));
        hi = std::max(hi, amount(item));
    }
    return lo == hi ? std::to_string(lo) : std::to_string(lo) + "-" + std::to_string(hi);
}

std::string RandomRewardBoxHandler::GetTileRangeString(const Group& group) {
    return GetRangeString(group, [](const Data::ProducerData::ProducedItem& i) { return i.Amount; });
}

std::string RandomRewardBoxHandler::GetCurrencyRangeString(const Group& group) {
    return GetRangeString(group, [](const Data::ProducerData::ProducedItem& i) { return i.CurrencyAmount; });
}

// Kind, reward data and icon come from the first item alone, which relies on the group sharing one
// key; the range and Items cover the whole group. An empty group yields a default row, though
// GroupItems never makes one.
Rewards::RandomRewardsData::Item RandomRewardBoxHandler::CreateReward(const Group& group) const {
    Rewards::RandomRewardsData::Item item;
    if (group.empty()) return item;
    const auto& first = group.front();
    item.RewardData = first.GetRewardData();
    // Type None marks a currency item, whose range is read from CurrencyAmount instead of Amount.
    // A currency that is not found still gets its row, with an empty icon.
    if (first.Type == Data::TileType::None) {
        item.RewardType = Data::RewardType::Currency;
        const Data::CurrencyData::Currency* currency = currencyData_ ? currencyData_->Find(first.Currency) : nullptr;
        item.Icon = currency ? currency->Icon : std::string();
        item.Range = GetCurrencyRangeString(group);
    } else {
        item.RewardType = Data::RewardType::Tile;
        item.Icon = gameData_ ? gameData_->LoadingIcon() : std::string();
        item.Range = GetTileRangeString(group);
    }
    item.Items = group;
    return item;
}

// The type and level are set before the checks, so each early return still carries them. An
// unknown level returns no title and no rows; a known level without produced items returns a title
// only.
Rewards::RandomRewardsData RandomRewardBoxHandler::Build(Data::TileType type, int level) const {
    Rewards::RandomRewardsData data;
    data.IconTileType = type;
    data.IconTileLevel = level;
    const auto& tiles = dataLoader_->TileConfig();
    if (!tiles.HasLevel(type, level)) return data;
    const Data::TileData& tile = tiles.GetTileData(type, level);
    data.Title = texts_ ? texts_->GetLocalString(tile.NameTag) : tile.NameTag;
    if (!tile.Producer || !tile.Producer->ProducedItems) return data;
    for (const Group& group : GroupItems(*tile.Producer->ProducedItems))
        data.RandomRewards.push_back(CreateReward(group));
    return data;
}

// The signal fires even when Build found no rows.
void RandomRewardBoxHandler::Info(Data::TileType type, int level) {
    signals_->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<Rewards::RandomRewardsView>(),
                                                  .Data = Build(type, level)});
}

}  // namespace Pebblefen::Producers
