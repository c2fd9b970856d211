#include "data/records/RecordJson.h"

namespace Pebblefen::RecordJson {

Json ToRecordJson(const ProducerData::RequiredRechargeItem& v) {
    Json j = Json::object();
    Put(j, "Type", v.Type);
    Put(j, "Level", v.Level);
    return j;
}
void FromRecordJson(const Json& j, ProducerData::RequiredRechargeItem& v) {
    Get(j, "Type", v.Type);
    Get(j, "Level", v.Level);
}

Json ToRecordJson(const ProducerData::ProducedItem& v) {
    Json j = Json::object();
    Put(j, "Type", v.Type);
    Put(j, "Level", v.Level);
    Put(j, "Amount", v.Amount);
    Put(j, "Currency", v.Currency);
    Put(j, "CurrencyAmount", v.CurrencyAmount);
    Put(j, "Weight", v.Weight);
    Put(j, "Seed", v.Seed);
    Put(j, "IsTrapped", v.IsTrapped);
    Put(j, "IsBoxed", v.IsBoxed);
    return j;
}
void FromRecordJson(const Json& j, ProducerData::ProducedItem& v) {
    Get(j, "Type", v.Type);
    Get(j, "Level", v.Level);
    Get(j, "Amount", v.Amount);
    Get(j, "Currency", v.Currency);
    Get(j, "CurrencyAmount", v.CurrencyAmount);
    Get(j, "Weight", v.Weight);
    Get(j, "Seed", v.Seed);
    Get(j, "IsTrapped", v.IsTrapped);
    Get(j, "IsBoxed", v.IsBoxed);
}

Json ToRecordJson(const ProducerState& v) {
    Json j = Json::object();
    Put(j, "Supply", v.Supply);
    Put(j, "LastRechargeStartTime", v.LastRechargeStartTime);
    Put(j, "UnlockStatus", v.UnlockStatus);
    Put(j, "UnlockStartTime", v.UnlockStartTime);
    Put(j, "ForageCount", v.ForageCount);
    Put(j, "RequiredRechargeItems", v.RequiredRechargeItems);
    Put(j, "SelectorState", v.SelectorState);
    Put(j, "PowerLevel", v.PowerLevel);
    Put(j, "Seed", v.Seed);
    return j;
}
void FromRecordJson(const Json& j, ProducerState& v) {
    Get(j, "Supply", v.Supply);
    Get(j, "LastRechargeStartTime", v.LastRechargeStartTime);
    Get(j, "UnlockStatus", v.UnlockStatus);
    Get(j, "UnlockStartTime", v.UnlockStartTime);
    Get(j, "ForageCount", v.ForageCount);
    Get(j, "RequiredRechargeItems", v.RequiredRechargeItems);
    Get(j, "SelectorState", v.SelectorState);
    Get(j, "PowerLevel", v.PowerLevel);
    Get(j, "Seed", v.Seed);
}

Json ToRecordJson(const Scripts::Data::AvatarState& v) {
    Json j = Json::object();
    Put(j, "AvatarPartSelections", v.AvatarPartSelections);
    Put(j, "AvatarColorSelections", v.AvatarColorSelections);
    Put(j, "AvatarBackground", v.AvatarBackground);
    return j;
}
void FromRecordJson(const Json& j, Scripts::Data::AvatarState& v) {
    Get(j, "AvatarPartSelections", v.AvatarPartSelections);
    Get(j, "AvatarColorSelections", v.AvatarColorSelections);
    Get(j, "AvatarBackground", v.AvatarBackground);
}

Json ToRecordJson(const SocialUser& v) {
    Json j = Json::object();
    Put(j, "Username", v.Username);
    Put(j, "AvatarId", v.AvatarId);
    Put(j, "AvatarBackgroundId", v.AvatarBackgroundId);
    Put(j, "Created", v.Created);
    Put(j, "Updated", v.Updated);
    Put(j, "PseudoId", v.PseudoId);
    Put(j, "InstallId", v.InstallId);
    Put(j, "Avatar", v.Avatar);
    Put(j, "UpdatedLocal", v.UpdatedLocal);
    Put(j, "IsExpired", v.IsExpired);
    return j;
}
void FromRecordJson(const Json& j, SocialUser& v) {
    Get(j, "Username", v.Username);
    Get(j, "AvatarId", v.AvatarId);
    Get(j, "AvatarBackgroundId", v.AvatarBackgroundId);
    Get(j, "Created", v.Created);
    Get(j, "Updated", v.Updated);
    Get(j, "PseudoId", v.PseudoId);
    Get(j, "InstallId", v.InstallId);
    Get(j, "Avatar", v.Avatar);
    Get(j, "UpdatedLocal", v.UpdatedLocal);
    Get(j, "IsExpired", v.IsExpired);
}

Json ToRecordJson(const BadgeRecord& v) {
    Json j = Json::object();
    Put(j, "Value", v.Value);
    Put(j, "Created", v.Created);
    return j;
}
void FromRecordJson(const Json& j, BadgeRecord& v) {
    Get(j, "Value", v.Value);
    Get(j, "Created", v.Created);
}

Json ToRecordJson(const SocialProfile& v) {
    Json j = Json::object();
    Put(j, "Username", v.Username);
    Put(j, "AvatarId", v.AvatarId);
    Put(j, "AvatarBackgroundId", v.AvatarBackgroundId);
    Put(j, "Created", v.Created);
    Put(j, "Updated", v.Updated);
    Put(j, "XpLevel", v.XpLevel);
    Put(j, "Badges", v.Badges);
    Put(j, "Stats", v.Stats);
    Put(j, "Likes", v.Likes);
    Put(j, "FriendCode", v.FriendCode);
    Put(j, "Avatar", v.Avatar);
    return j;
}
void FromRecordJson(const Json& j, SocialProfile& v) {
    Get(j, "Username", v.Username);
    Get(j, "AvatarId", v.AvatarId);
    Get(j, "AvatarBackgroundId", v.AvatarBackgroundId);
    Get(j, "Created", v.Created);
    Get(j, "Updated", v.Updated);
    Get(j, "XpLevel", v.XpLevel);
    Get(j, "Badges", v.Badges);
    Get(j, "Stats", v.Stats);
    Get(j, "Likes", v.Likes);
    Get(j, "FriendCode", v.FriendCode);
    Get(j, "Avatar", v.Avatar);
}

Json ToRecordJson(const PendingExploration& v) {
    Json j = Json::object();
    Put(j, "PendingCompletionDate", v.PendingCompletionDate);
    Put(j, "NotificationId", v.NotificationId);
    return j;
}
void FromRecordJson(const Json& j, PendingExploration& v) {
    Get(j, "PendingCompletionDate", v.PendingCompletionDate);
    Get(j, "NotificationId", v.NotificationId);
}

Json ToRecordJson(const CraftingRecipeState& v) {
    Json j = Json::object();
    Put(j, "IsActive", v.IsActive);
    Put(j, "RecipeId", v.RecipeId);
    Put(j, "TimeRemainingSeconds", v.TimeRemainingSeconds);
    return j;
}
void FromRecordJson(const Json& j, CraftingRecipeState& v) {
    Get(j, "IsActive", v.IsActive);
    Get(j, "RecipeId", v.RecipeId);
    Get(j, "TimeRemainingSeconds", v.TimeRemainingSeconds);
}

Json ToRecordJson(const CraftingBuildingState& v) {
    Json j = Json::object();
    Put(j, "Level", v.Level);
    Put(j, "ProductionQueue", v.ProductionQueue);
    Put(j, "UnlockedRecipes", v.UnlockedRecipes);
    Put(j, "AvailableRecipes", v.AvailableRecipes);
    return j;
}
void FromRecordJson(const Json& j, CraftingBuildingState& v) {
    Get(j, "Level", v.Level);
    Get(j, "ProductionQueue", v.ProductionQueue);
    Get(j, "UnlockedRecipes", v.UnlockedRecipes);
    Get(j, "AvailableRecipes", v.AvailableRecipes);
}

Json ToRecordJson(const ShopItemState& v) {
    Json j = Json::object();
    Put(j, "Qty", v.Qty);
    Put(j, "Cost", v.Cost);
    Put(j, "Currency", v.Currency);
    return j;
}
void FromRecordJson(const Json& j, ShopItemState& v) {
    Get(j, "Qty", v.Qty);
    Get(j, "Cost", v.Cost);
    Get(j, "Currency", v.Currency);
}

Json ToRecordJson(const GeneralStoreState& v) {
    Json j = Json::object();
    Put(j, "LastSaveTime", v.LastSaveTime);
    Put(j, "Version", v.Version);
    Put(j, "Level", v.Level);
    Put(j, "ShopProducerState", v.ShopProducerState);
    Put(j, "Inventory", v.Inventory);
    Put(j, "LastRefresh", v.LastRefresh);
    Put(j, "FlashSaleLastRefresh", v.FlashSaleLastRefresh);
    Put(j, "LastOpen", v.LastOpen);
    return j;
}
void FromRecordJson(const Json& j, GeneralStoreState& v) {
    Get(j, "LastSaveTime", v.LastSaveTime);
    Get(j, "Version", v.Version);
    Get(j, "Level", v.Level);
    Get(j, "ShopProducerState", v.ShopProducerState);
    Get(j, "Inventory", v.Inventory);
    Get(j, "LastRefresh", v.LastRefresh);
    Get(j, "FlashSaleLastRefresh", v.FlashSaleLastRefresh);
    Get(j, "LastOpen", v.LastOpen);
}

Json ToRecordJson(const Scripts::Data::TaskRequirementState& v) {
    Json j = Json::object();
    Put(j, "Type", v.Type);
    Put(j, "Level", v.Level);
    Put(j, "QtyNeeded", v.QtyNeeded);
    return j;
}
void FromRecordJson(const Json& j, Scripts::Data::TaskRequirementState& v) {
    Get(j, "Type", v.Type);
    Get(j, "Level", v.Level);
    Get(j, "QtyNeeded", v.QtyNeeded);
}

Json ToRecordJson(const Float2& v) { return {{"x", v.x}, {"y", v.y}}; }
void FromRecordJson(const Json& j, Float2& v) {
    Get(j, "x", v.x);
    Get(j, "y", v.y);
}

Json ToRecordJson(const RewardData& v) {
    Json j = Json::object();
    Put(j, "Name", v.Name);
    Put(j, "Description", v.Description);
    Put(j, "Type", v.Type);
    Put(j, "Value", v.Value);
    Put(j, "Currency", v.Currency);
    Put(j, "Level", v.Level);
    Put(j, "Quantity", v.Quantity);
    Put(j, "Seed", v.Seed);
    Put(j, "IconScale", v.IconScale);
    Put(j, "PreviewSprite", v.PreviewSprite);
    Put(j, "SocialAvatarId", v.SocialAvatarId);
    Put(j, "SocialAvatarBackgroundId", v.SocialAvatarBackgroundId);
    Put(j, "DisplayOnly", v.DisplayOnly);
    return j;
}
void FromRecordJson(const Json& j, RewardData& v) {
    Get(j, "Name", v.Name);
    Get(j, "Description", v.Description);
    Get(j, "Type", v.Type);
    Get(j, "Value", v.Value);
    Get(j, "Currency", v.Currency);
    Get(j, "Level", v.Level);
    Get(j, "Quantity", v.Quantity);
    Get(j, "Seed", v.Seed);
    Get(j, "IconScale", v.IconScale);
    Get(j, "PreviewSprite", v.PreviewSprite);
    Get(j, "SocialAvatarId", v.SocialAvatarId);
    Get(j, "SocialAvatarBackgroundId", v.SocialAvatarBackgroundId);
    Get(j, "DisplayOnly", v.DisplayOnly);
}

Json ToRecordJson(const Vector3& v) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
void FromRecordJson(const Json& j, Vector3& v) {
    Get(j, "x", v.x);
    Get(j, "y", v.y);
    Get(j, "z", v.z);
}

Json ToRecordJson(const Vector3Int& v) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
void FromRecordJson(const Json& j, Vector3Int& v) {
    Get(j, "x", v.x);
    Get(j, "y", v.y);
    Get(j, "z", v.z);
}

Json ToRecordJson(const Data::TilemapState::TileState& v) {
    Json j = Json::object();
    Put(j, "Id", v.Id());
    Put(j, "FrontBack", v.FrontBack());
    Put(j, "Flip", v.Flip());
    return j;
}
void FromRecordJson(const Json& j, Data::TilemapState::TileState& v) {
    std::string id = v.Id();
    bool frontBack = v.FrontBack();
    bool flip = v.Flip();
    Get(j, "Id", id);
    Get(j, "FrontBack", frontBack);
    Get(j, "Flip", flip);
    v = Data::TilemapState::TileState(std::move(id), frontBack, flip);
}

Json ToRecordJson(const MergeTileData& v) {
    Json j = Json::object();
    Put(j, "Type", v.Type);
    Put(j, "Level", v.Level);
    Put(j, "Tag", v.Tag);
    Put(j, "IsTrapped", v.IsTrapped);
    Put(j, "IsBoxed", v.IsBoxed);
    Put(j, "IsPermanent", v.IsPermanent);
    Put(j, "ActivatedBuffId", v.ActivatedBuffId);
    Put(j, "BubbleSpawnTime", v.BubbleSpawnTime);
    Put(j, "Hitpoints", v.Hitpoints);
    Put(j, "MaxHitpoints", v.MaxHitpoints);
    Put(j, "SocialAvatarBackgroundId", v.SocialAvatarBackgroundId);
    Put(j, "SocialAvatarId", v.SocialAvatarId);
    Put(j, "Seed", v.Seed);
    Put(j, "ProducerState", v.ProducerState);
    return j;
}
void FromRecordJson(const Json& j, MergeTileData& v) {
    Get(j, "Type", v.Type);
    Get(j, "Level", v.Level);
    Get(j, "Tag", v.Tag);
    Get(j, "IsTrapped", v.IsTrapped);
    Get(j, "IsBoxed", v.IsBoxed);
    Get(j, "IsPermanent", v.IsPermanent);
    Get(j, "ActivatedBuffId", v.ActivatedBuffId);
    Get(j, "BubbleSpawnTime", v.BubbleSpawnTime);
    Get(j, "Hitpoints", v.Hitpoints);
    Get(j, "MaxHitpoints", v.MaxHitpoints);
    Get(j, "SocialAvatarBackgroundId", v.SocialAvatarBackgroundId);
    Get(j, "SocialAvatarId", v.SocialAvatarId);
    Get(j, "Seed", v.Seed);
    Get(j, "ProducerState", v.ProducerState);
}

Json ToRecordJson(const RewardQueueItem& v) {
    Json j = Json::object();
    Put(j, "Type", v.Type);
    Put(j, "Level", v.Level);
    Put(j, "SocialAvatarBackgroundId", v.SocialAvatarBackgroundId);
    Put(j, "SocialAvatarId", v.SocialAvatarId);
    Put(j, "Seed", v.Seed);
    Put(j, "Id", v.Id);
    return j;
}
void FromRecordJson(const Json& j, RewardQueueItem& v) {
    Get(j, "Type", v.Type);
    Get(j, "Level", v.Level);
    Get(j, "SocialAvatarBackgroundId", v.SocialAvatarBackgroundId);
    Get(j, "SocialAvatarId", v.SocialAvatarId);
    Get(j, "Seed", v.Seed);
    Get(j, "Id", v.Id);
}

// The board's cells keep their order, so the board is written as an object in cell order.
Json ToRecordJson(const MergeGridData& v) {
    Json j = Json::object();
    Put(j, "IsShrinePuzzle", v.IsShrinePuzzle);
    Put(j, "ShouldSeedGrid", v.ShouldSeedGrid);
    Json cells = Json::array();
    for (const auto& [pos, tile] : v.MergeGrid) cells.push_back(Json::array({KeyText(pos), ToRecordJson(tile)}));
    j["MergeGrid"] = std::move(cells);
    Put(j, "RewardQueue", v.RewardQueue);
    Put(j, "IsCompleted", v.IsCompleted);
    return j;
}
void FromRecordJson(const Json& j, MergeGridData& v) {
    Get(j, "IsShrinePuzzle", v.IsShrinePuzzle);
    Get(j, "ShouldSeedGrid", v.ShouldSeedGrid);
    if (auto it = j.find("MergeGrid"); it != j.end()) {
        if (!it->is_array()) Wrong("MergeGrid", "a list of cells");
        MergeGridData read;
        for (const auto& cell : *it) {
            if (!cell.is_array() || cell.size() != 2 || !cell[0].is_string())
                Wrong("MergeGrid", "[\"x,y,z\", item] pairs");
            MergeTileData tile;
            Read(cell[1], tile, "MergeGrid");
            // A cell written twice is a damaged file: the first item stays, as a board holds one
            // item per cell.
            if (!read.MergeGrid.Insert(ParseKey<GridPos>(cell[0].get<std::string>(), "MergeGrid"), std::move(tile)))
                Wrong("MergeGrid", "each cell once");
        }
        v.MergeGrid = std::move(read.MergeGrid);
    }
    Get(j, "RewardQueue", v.RewardQueue);
    Get(j, "IsCompleted", v.IsCompleted);
}

Json ToRecordJson(const Scripts::Data::MergeInventoryState& v) {
    Json j = Json::object();
    Put(j, "SlotsAvailable", v.SlotsAvailable);
    Put(j, "Contents", v.Contents);
    Put(j, "DeprecatedProducers", v.DeprecatedProducers);
    Put(j, "PendingRetirements", v.PendingRetirements);
    Put(j, "CleanupShown", v.CleanupShown);
    Put(j, "DeprecationCleanupTime", v.DeprecationCleanupTime);
    Put(j, "PendingDeprecationRetirements", v.PendingDeprecationRetirements);
    Put(j, "PendingDeprecationLeftovers", v.PendingDeprecationLeftovers);
    return j;
}
void FromRecordJson(const Json& j, Scripts::Data::MergeInventoryState& v) {
    Get(j, "SlotsAvailable", v.SlotsAvailable);
    Get(j, "Contents", v.Contents);
    Get(j, "DeprecatedProducers", v.DeprecatedProducers);
    Get(j, "PendingRetirements", v.PendingRetirements);
    Get(j, "CleanupShown", v.CleanupShown);
    Get(j, "DeprecationCleanupTime", v.DeprecationCleanupTime);
    Get(j, "PendingDeprecationRetirements", v.PendingDeprecationRetirements);
    Get(j, "PendingDeprecationLeftovers", v.PendingDeprecationLeftovers);
}

Json ToRecordJson(const Scripts::Data::ItemCacheState::CachePosition& v) {
    Json j = Json::object();
    Put(j, "WorldId", v.WorldId);
    Put(j, "Cell", v.Cell);
    return j;
}
void FromRecordJson(const Json& j, Scripts::Data::ItemCacheState::CachePosition& v) {
    Get(j, "WorldId", v.WorldId);
    Get(j, "Cell", v.Cell);
}

Json ToRecordJson(const ItemEffect& v) {
    Json j = Json::object();
    Put(j, "durationInSeconds", v.durationInSeconds);
    Put(j, "statType", v.statType);
    Put(j, "multiplier", v.multiplier);
    Put(j, "sprite", v.sprite);
    Put(j, "description", v.description);
    return j;
}
void FromRecordJson(const Json& j, ItemEffect& v) {
    Get(j, "durationInSeconds", v.durationInSeconds);
    Get(j, "statType", v.statType);
    Get(j, "multiplier", v.multiplier);
    Get(j, "sprite", v.sprite);
    Get(j, "description", v.description);
}

}  // namespace Pebblefen::RecordJson
