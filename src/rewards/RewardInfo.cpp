#include "rewards/RewardInfo.h"

#include <stdexcept>

#include "data/CurrencyData.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "platform/base/Log.h"
#include "rewards/CurrencyDataLookup.h"

namespace Pebblefen::Rewards {

namespace {
std::string Describe(const RewardData& r) {
    return ToString(r.Type) + " '" + r.Value + "' L" + std::to_string(r.Level) + " x" + std::to_string(r.Quantity);
}
}  // namespace

RewardInfo::RewardInfo(std::shared_ptr<GameData> gameData, std::shared_ptr<CurrencyData> currencies,
                       std::shared_ptr<IDataLoader> data, std::shared_ptr<CurrencyDataLookup> lookup)
    : gameData_(std::move(gameData)),
      currencies_(std::move(currencies)),
      data_(std::move(data)),
      lookup_(std::move(lookup)) {}

TileType RewardInfo::GetTileType(const RewardData& reward) {
    TileType type{};
    if (!TryParse(reward.Value, type)) throw std::invalid_argument("'" + reward.Value + "' is not an item type");
    return type;
}

std::string RewardInfo::GetRewardName(const RewardData& reward) const {
    switch (reward.Type) {
        case RewardType::BuildingUpgrade: {
            const RecipeData* recipe = gameData_->GetRecipe(reward.Value);
            return (recipe ? recipe->Name : reward.Value) + " Recipe";
        }
        case RewardType::CollectionShard: return std::to_string(reward.Level);
        default: return reward.Name;
    }
}

std::string RewardInfo::GetRewardNameTag(const RewardData& reward) const {
    TileType type{};
    if (reward.IsTile() && TryParse(reward.Value, type)) {
        try {
            if (reward.Type == RewardType::Tile) return data_->TileConfig().GetTileData(type, reward.Level).NameTag;
            return data_->CardPackConfig().GetPackData(type, reward.Level).NameTag;
        } catch (const std::exception&) {
            return reward.Name;
        }
    }
    if (reward.Type == RewardType::Currency) {
        const CurrencyData::Currency* entry = lookup_->GetData(reward.Currency);
        return entry ? entry->NameTag : reward.Name;
    }
    return reward.Name;
}

std::string RewardInfo::GetRewardAmount(const RewardData& reward) const {
    if (reward.IsTile()) return std::to_string(reward.Quantity);
    if (reward.Type == RewardType::CollectionShard) {
        std::string stars;
        for (int i = 0; i < reward.Level; ++i) stars += "<sprite index=3>";
        return stars;
    }
    return reward.Value;
}

std::string RewardInfo::CurrencyIcon(CurrencyType currency) const {
    const CurrencyData::Currency* entry = currencies_->Find(currency);
    return entry ? entry->Icon : std::string();
}

std::string RewardInfo::GetImmediateRewardSprite(const RewardData& reward) const {
    switch (reward.Type) {
        case RewardType::Xp: return gameData_->XpSprites.empty() ? std::string() : gameData_->XpSprites.front();
        case RewardType::Gold: return CurrencyIcon(CurrencyType::Coins);
        case RewardType::Research: return CurrencyIcon(CurrencyType::Research);
        case RewardType::Energy: return CurrencyIcon(CurrencyType::Energy);
        case RewardType::BuildingUpgrade: {
            const RecipeData* recipe = gameData_->GetRecipe(reward.Value);
            return recipe ? recipe->Sprite : std::string();
        }
        case RewardType::ResearchTome: return gameData_->LockedTome;
        case RewardType::Currency: {
            const CurrencyData::Currency* entry = lookup_->GetData(reward.Currency);
            return entry ? entry->Icon : std::string();
        }
        case RewardType::Decoration:
        case RewardType::CollectionShard: return {};
        case RewardType::Cosmetic:
            Engine::Log::Error("Cosmetic reward sprite is async.  Use GetRewardSpriteName instead.");
            return {};
        case RewardType::Tile:
        case RewardType::CardPack: break;
    }
    throw std::invalid_argument("Could not determine reward sprite for " + Describe(reward));
}

std::string RewardInfo::GetRewardSpriteOrPlaceholder(const RewardData& reward,
                                                     std::function<void(const std::string&)> onLoaded) const {
    if (reward.IsTile())
        return gameData_->GetMergeTileOrPlaceholder(GetTileType(reward), reward.Level, std::move(onLoaded));
    return GetImmediateRewardSprite(reward);
}

}  // namespace Pebblefen::Rewards
