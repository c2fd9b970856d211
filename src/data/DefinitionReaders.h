/*
 * Declares the overload set through which nested records are read. When a member, list element or
 * map value is a record, ReadValue builds a RecordReader for its node and calls the Read overload
 * for that type, which pulls the members out by key and may in turn reach further overloads. The
 * ReadableRecord concept accepts a type only if such an overload can be found, so a declaration
 * must be visible wherever the type is first read. Unknown keys are reported after Read returns,
 * when that reader is destroyed.
 */
#pragma once
// The readers of every definition record (loader internals). Each reads the record's members
// from the mapping in `r` and registers the checks of its references to other records.
#include "data/AvatarCustomizationData.h"
#include "data/CommunityEventData.h"
#include "data/ConfigData.h"
#include "data/CosmeticsData.h"
#include "data/CraftBuildingData.h"
#include "data/CurrencyData.h"
#include "data/DefinitionReader.h"
#include "data/DuelEventData.h"
#include "data/DynamicOrderData.h"
#include "data/GameData.h"
#include "data/LiveEventData.h"
#include "data/MergeGridConfig.h"
#include "data/ShopConfigData.h"
#include "data/StickerBookData.h"
#include "data/TaskRequirementOverrideData.h"
#include "data/TileConfigData.h"
#include "data/UsernameGenerator.h"

namespace Pebblefen::Data {

// Rewards, currencies and items.
void Read(RecordReader& r, RewardData& out);
void Read(RecordReader& r, ConsumeData& out);
void Read(RecordReader& r, CurrencyData& out);
// A nested type has its own overload because each element gets a RecordReader of its own, so its
// keys are matched against that type alone and not against the enclosing record.
void Read(RecordReader& r, CurrencyData::Currency& out);
void Read(RecordReader& r, TaskRequirement& out);

// Item chains.
void Read(RecordReader& r, ProducerData& out);
void Read(RecordReader& r, ProducerData::ProducedItem& out);
void Read(RecordReader& r, ProducerData::ProducedItemSet& out);
void Read(RecordReader& r, ProducerData::ChoiceLevelWeight& out);
void Read(RecordReader& r, ProducerData::ExhaustionItem& out);
void Read(RecordReader& r, ProducerData::RequiredRechargeItem& out);
void Read(RecordReader& r, ProducerAssetData& out);
void Read(RecordReader& r, TileData& out);
void Read(RecordReader& r, BubbleData& out);
void Read(RecordReader& r, MergeTileSetMetadata& out);
void Read(RecordReader& r, TileConfigData& out);
void Read(RecordReader& r, CardPackData& out);
void Read(RecordReader& r, CardPackData::PossibleCard& out);
void Read(RecordReader& r, CardPackConfigData& out);

// Shops.
void Read(RecordReader& r, ShopConfigData& out);
// The signature does not tell which keys may be absent. That is decided in each body: Field leaves
// the member as it was, Required throws.
void Read(RecordReader& r, ShopDefinition& out);
void Read(RecordReader& r, ShopCategoryDefinition& out);
void Read(RecordReader& r, ShopItemDefinition& out);
void Read(RecordReader& r, ShopProducerDefinition& out);
void Read(RecordReader& r, ShopPackCategoryDefinition& out);
void Read(RecordReader& r, ShopPackDefinition& out);
void Read(RecordReader& r, CurrencyPackCatalog& out);
void Read(RecordReader& r, CurrencyPackData& out);

// Boards.
void Read(RecordReader& r, GridEntry& out);
void Read(RecordReader& r, MergeGridConfig& out);

// Tasks, islands, crafting and research.
void Read(RecordReader& r, TaskRequirementOverrideData& out);
// A record held in an OrderedMap is not passed to its reader when its entry is null: a default
// record is stored and checks made inside Read do not run for it. A vector refuses a null entry
// instead.
void Read(RecordReader& r, TaskRequirementOverrideData::TaskCostOverride& out);
void Read(RecordReader& r, IslandData& out);
void Read(RecordReader& r, RecipeData& out);
void Read(RecordReader& r, CraftBuildingData& out);
void Read(RecordReader& r, ResearchItemData& out);
void Read(RecordReader& r, ResearchTier& out);
void Read(RecordReader& r, ResearchTiersData& out);
void Read(RecordReader& r, BuffData& out);

// Orders, characters and costumes.
void Read(RecordReader& r, MerchantOrderData& out);
// Fails when two slots share an id, which can be tested only after the overload below has read
// them all.
void Read(RecordReader& r, DynamicOrderData& out);
// Id must be present and not empty, and neither QueueSize nor EnqueueTimeInMinutes may be
// negative. Other absent members keep their defaults.
void Read(RecordReader& r, DynamicOrderData::SlotEntry& out);
void Read(RecordReader& r, PortraitData& out);
void Read(RecordReader& r, NpcData& out);
void Read(RecordReader& r, CostumeData& out);

// Avatar and cosmetics.
void Read(RecordReader& r, AvatarCustomizationData& out);
void Read(RecordReader& r, CosmeticCategory& out);
void Read(RecordReader& r, CosmeticItem& out);
void Read(RecordReader& r, VariantDefinition& out);
void Read(RecordReader& r, PaletteVariantDefinition& out);
void Read(RecordReader& r, CosmeticsData& out);
void Read(RecordReader& r, CosmeticEntry& out);
void Read(RecordReader& r, PaletteVariantDisplay& out);
void Read(RecordReader& r, AtlasMappingData& out);
void Read(RecordReader& r, CustomizationLayerData& out);
void Read(RecordReader& r, TransformData& out);

// Events, sticker book and welcome-back gift.
void Read(RecordReader& r, CommunityRewardItem& out);
void Read(RecordReader& r, CommunityEventData& out);
void Read(RecordReader& r, PvpCommunityEventData& out);
void Read(RecordReader& r, EndgameEventData& out);
// No member is required: a tier without FromRound applies from round 1, and one without a prize
// list pays nothing for that place.
void Read(RecordReader& r, DuelPrizeTier& out);
void Read(RecordReader& r, DuelPersonalReward& out);
// Does not read CachedName, so the asset's name has to be set apart from the mapping.
void Read(RecordReader& r, DuelEventData& out);
void Read(RecordReader& r, BonusButtonEventData& out);
void Read(RecordReader& r, CosmeticProgressionEventData& out);
void Read(RecordReader& r, CosmeticProgressionEventData::LevelEntry& out);
void Read(RecordReader& r, CosmeticProgressionEventData::ItemEntry& out);
void Read(RecordReader& r, ThriftShopEventData& out);
void Read(RecordReader& r, ThriftShopSlot& out);
void Read(RecordReader& r, GrandOpeningScheduleData& out);
void Read(RecordReader& r, GrandOpeningEventRow& out);
void Read(RecordReader& r, StickerBookData& out);
void Read(RecordReader& r, StickerBookData::CategoryEntry& out);
void Read(RecordReader& r, WelcomeBackGiftCatalog& out);

// Names, legacy configuration and the game data asset.
void Read(RecordReader& r, UsernameConfigData& out);
void Read(RecordReader& r, ConfigData& out);
void Read(RecordReader& r, StockpileBuildingDefinition& out);
void Read(RecordReader& r, MaterialBuildingDefinition& out);
void Read(RecordReader& r, ResearchDefinition& out);
void Read(RecordReader& r, LandDefinition& out);
void Read(RecordReader& r, TestIslandConfig& out);
void Read(RecordReader& r, BaseItemData& out);
void Read(RecordReader& r, ItemEffect& out);
void Read(RecordReader& r, ExperienceLevelData& out);
void Read(RecordReader& r, ToggleTile& out);
void Read(RecordReader& r, TabInfo& out);
void Read(RecordReader& r, GameData& out);
// An overload on a base type also accepts a derived object. A derived record without an overload
// of its own would be read through the base one, leaving its added members untouched and their
// keys reported as unknown.
void Read(RecordReader& r, EventDataBase& out);
void Read(RecordReader& r, AchievementSet& out);
// Returns a shared, read-only object instead of filling one, so the ReadValue templates do not
// find it; code that reads achievements has to call it for each node.
std::shared_ptr<const AchievementDataBase> ReadAchievement(const Engine::Value& node, LoadContext& context);

// Assets owned by other features: only the name and the record as written.
void ReadLinkedAsset(const Engine::Value& node, const std::string& assetName, DefinitionAsset& out);

// Shared reference checks.
// Problem text when (type, level) is no level of an item chain or card pack; empty otherwise.
std::string CheckItemLevel(const DataLoader& d, TileType type, int level);
// Problem text when `type` has no chain in the tile configuration.
std::string CheckChain(const DataLoader& d, TileType type);

}  // namespace Pebblefen::Data
