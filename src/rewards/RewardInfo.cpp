/*
 * Answers each question about a reward, such as its name, amount or sprite, by branching on its
 * type and looking it up in the game data, currency tables, configs or catalogues. The methods
 * change no members, so they can be called in any order. GetRewardSpriteOrPlaceholder is the entry
 * for any reward: items go to the game data, which may deliver the sprite later, and the others to
 * GetImmediateRewardSprite. Missing entries mostly fall back to the reward's own text or an empty
 * sprite name, while an item value that cannot be parsed throws when its sprite is asked for.
 */
#include "rewards/RewardInfo.h"

#include <algorithm>
#include <stdexcept>

#include "data/AvatarCustomizationData.h"
#include "data/CurrencyData.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/records/CollectionState.h"
#include "platform/base/Log.h"
#include "rewards/CurrencyDataLookup.h"
#include "rewards/ICollectionResolver.h"

namespace Pebblefen::Rewards {

namespace {
// For the exception text: the type followed by, for example, 'Wood' L2 x3.
std::string Describe(const Data::RewardData& r) {
    return Data::ToString(r.Type) + " '" + r.Value + "' L" + std::to_string(r.Level) + " x" +
           std::to_string(r.Quantity);
}
}  // namespace

RewardInfo::RewardInfo(std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Data::CurrencyData> currencies,
                       std::shared_ptr<Data::IDataLoader> data, std::shared_ptr<CurrencyDataLookup> lookup,
                       Di::Optional<Data::DecorationCatalog> decorations, Di::Optional<ICollectionResolver> collections)
    : gameData_(std::move(gameData)),
      currencies_(std::move(currencies)),
      data_(std::move(data)),
      lookup_(std::move(lookup)),
      decorations_(decorations),
      collections_(std::move(collections)) {}

// RewardImage::ApplyRewardSprite catches exactly this exception type and shows no picture, so
// changing the type would let the error escape there.
Data::TileType RewardInfo::GetTileType(const Data::RewardData& reward) {
    Data::TileType type{};
    if (!Data::TryParse(reward.Value, type)) throw std::invalid_argument("'" + reward.Value + "' is not an item type");
    return type;
}

std::string RewardInfo::GetRewardName(const Data::RewardData& reward) const {
    switch (reward.Type) {
        case Data::RewardType::BuildingUpgrade: {
            const Data::RecipeData* recipe = gameData_->GetRecipe(reward.Value);
            // An unknown recipe falls back to the raw value: "Oven" without a recipe becomes "Oven
            // Recipe".
            return (recipe ? recipe->Name : reward.Value) + " Recipe";
        }
        case Data::RewardType::CollectionShard: return std::to_string(reward.Level);
        default: return reward.Name;
    }
}

// Parses the value itself instead of calling GetTileType, because a bad value should not throw
// here: it falls through to the reward's Name.
std::string RewardInfo::GetRewardNameTag(const Data::RewardData& reward) const {
    Data::TileType type{};
    if (reward.IsTile() && Data::TryParse(reward.Value, type)) {
        try {
            if (reward.Type == Data::RewardType::Tile)
                return data_->TileConfig().GetTileData(type, reward.Level).NameTag;
            // An item that is not of type Tile is looked up as a card pack.
            return data_->CardPackConfig().GetPackData(type, reward.Level).NameTag;
        } catch (const std::exception&) {
            // Covers a kind that parses but whose lookup throws, such as for a level the config
            // lacks.
            return reward.Name;
        }
    }
    if (reward.Type == Data::RewardType::Currency) {
        const Data::CurrencyData::Currency* entry = lookup_->GetData(reward.Currency);
        return entry ? entry->NameTag : reward.Name;
    }
    return reward.Name;
}

// Items show their Quantity and other rewards their Value text, so gold with value "150" gives
// "150". A level 3 shard gives three stars, and level 0 an empty text.
std::string RewardInfo::GetRewardAmount(const Data::RewardData& reward) const {
    if (reward.IsTile()) return std::to_string(reward.Quantity);
    if (reward.Type == Data::RewardType::CollectionShard) {
        // One star per level, drawn from the interface font (its texts carry no inline pictures).
        std::string stars;
        for (int i = 0; i < reward.Level; ++i) stars += "\u2605";
        return stars;
    }
    return reward.Value;
}

std::string RewardInfo::CurrencyIcon(Data::CurrencyType currency) const {
    const Data::CurrencyData::Currency* entry = currencies_->Find(currency);
    return entry ? entry->Icon : std::string();
}

// Each case returns except Tile and CardPack, which break to the throw at the end. A type added
// without a case would end there too.
std::string RewardInfo::GetImmediateRewardSprite(const Data::RewardData& reward) const {
    switch (reward.Type) {
        // The first sprite stands for all XP rewards; the empty test is needed because front() on
        // an empty vector is undefined.
        case Data::RewardType::Xp: return gameData_->XpSprites.empty() ? std::string() : gameData_->XpSprites.front();
        case Data::RewardType::Gold: return CurrencyIcon(Data::CurrencyType::Coins);
        case Data::RewardType::Research: return CurrencyIcon(Data::CurrencyType::Research);
        case Data::RewardType::Energy: return CurrencyIcon(Data::CurrencyType::Energy);
        case Data::RewardType::BuildingUpgrade: {
            const Data::RecipeData* recipe = gameData_->GetRecipe(reward.Value);
            return recipe ? recipe->Sprite : std::string();
        }
        case Data::RewardType::ResearchTome: return gameData_->LockedTome;
        case Data::RewardType::Currency: {
            const Data::CurrencyData::Currency* entry = lookup_->GetData(reward.Currency);
            return entry ? entry->Icon : std::string();
        }
        case Data::RewardType::Decoration:
            if (!decorations_) return {};
            try {
                // A name the catalogue lacks is turned into an error log and an empty sprite, so
                // one bad reward does not stop the caller.
                return decorations_->DecorationPreviewSprite(reward.Value);
            } catch (const std::out_of_range& e) {
                Engine::Log::Error(std::string("[RewardInfo] ") + e.what());
                return {};
            }
        case Data::RewardType::CollectionShard: {
            // The shard's piece picture in the current collection; none for a shard it lacks.
            const Data::CollectionData* current = collections_ ? collections_->Current() : nullptr;
            const Data::CollectionShardData* shard = nullptr;
            // The order matters: the collection must exist before its set is looked up, and shard
            // is read only after TryGetShard has succeeded.
            if (!current || !current->FindSet(Data::CollectionState::GetSetId(reward.Value)) ||
                !current->TryGetShard(reward.Value, shard))
                return {};
            return shard->IncompleteSprite;
        }
        case Data::RewardType::Cosmetic: return CosmeticPartSprite(reward.Value);
        case Data::RewardType::Tile:
        case Data::RewardType::CardPack: break;
    }
    throw std::invalid_argument("Could not determine reward sprite for " + Describe(reward));
}

// Searches the categories first and takes the first item with a PreviewIcon. An item without one
// does not end the search: the remaining categories are tried, then the two id lists. A part
// "Hat1" with no icon but listed in Enabled gives "Atlas/Avatar/Hat1". An empty id skips the
// search and ends at the warning.
std::string RewardInfo::CosmeticPartSprite(const std::string& partId) const {
    if (data_ && !partId.empty()) {
        const Data::AvatarCustomizationData& avatar = data_->AvatarCustomizationData();
        for (const auto& [name, category] : avatar.Cosmetics) {
            if (!category.Items) continue;
            const auto* item = category.Items->Find(partId);
            if (item && !item->PreviewIcon.empty()) return item->PreviewIcon;
        }
        const auto listed = [&partId](const std::vector<std::string>& ids) {
            return std::find(ids.begin(), ids.end(), partId) != ids.end();
        };
        if (listed(avatar.Enabled) || listed(avatar.Entitlements)) return std::string(AvatarAtlas) + partId;
    }
    Engine::Log::Warning("[RewardInfo] The cosmetic part '" + partId + "' has no picture");
    return {};
}

// For a reward that is not an item, onLoaded is dropped without a call and the returned name is
// final, so callers must use the return value and not wait for the callback. For an item,
// GetTileType can throw before anything is requested.
std::string RewardInfo::GetRewardSpriteOrPlaceholder(const Data::RewardData& reward,
                                                     std::function<void(const std::string&)> onLoaded) const {
    if (reward.IsTile())
        return gameData_->GetMergeTileOrPlaceholder(GetTileType(reward), reward.Level, std::move(onLoaded));
    return GetImmediateRewardSprite(reward);
}

}  // namespace Pebblefen::Rewards
