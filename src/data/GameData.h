#pragma once
// The game data asset ("GameData"): the art lists and small definition tables of the game, with
// a few lookups over them and the access point for item sprites. Read-only after loading, except
// for the animated loading icon.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/CollectionData.h"
#include "data/CraftBuildingData.h"
#include "data/DataTypes.h"
#include "data/DialogCharacter.h"
#include "data/LegacyItemData.h"
#include "data/LinkedDefinitions.h"
#include "data/MerchantOrderData.h"
#include "data/NpcData.h"
#include "data/ProducerData.h"
#include "data/RewardData.h"
#include "data/TileData.h"
#include "platform/base/Value.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Image;
class SpriteRenderer;
}  // namespace Engine
namespace Pebblefen::Framework::Ui {
class SpriteTargetBinder;
}  // namespace Pebblefen::Framework::Ui

namespace Pebblefen::Data {

// The framework's part: privacy policy and environment.
struct BaseGameData {
    std::string PrivacyPolicyUrl;
    Engine::Value EnvironmentConfig;  // read by the environment configuration
    bool UseLocalBundles = false;
    std::string AssetBundleLocation;
};

struct ExperienceLevelData {
    int XpRequired = 0;  // experience needed to finish the level
    std::vector<RewardData> Rewards;
    int MaxOrderRewardValue = 0;  // carried
};

// A pair of world map tiles: the enabled form and the disabled form, by tile name.
struct ToggleTile {
    std::string Enabled;
    std::string Disabled;
};

struct TabInfo {
    std::string TabId;
    std::string Icon;
};

// Where item sprites come from: the sprite atlas loader. Sprites are named by text here.
class IMergeTileSprites {
public:
    virtual ~IMergeTileSprites() = default;
    // The cached sprite for (type, level), or empty.
    virtual std::string GetCachedMergeTile(TileType type, int level) const = 0;
    // Loads the sprite by its item key; `onLoaded` gets it (empty on failure), possibly later.
    virtual void LoadMergeTileSpriteAsync(TileType type, int level,
                                          std::function<void(const std::string&)> onLoaded) = 0;
};

class GameData : public BaseGameData {
public:
    using SpriteCallback = std::function<void(const std::string&)>;

    Engine::Value DynamicSpriteAnimation;  // settings of streamed world sprites
    Engine::Value DynamicSpriteAtlasMap;
    std::vector<MergeTileSetMetadata> MergeTileSetsMetadata;
    std::vector<ToggleTile> ToggleTiles;
    std::string StaticLoadingIcon;
    std::string LoadingSpinnerSheet;
    int LoadingSpinnerColumns = 4;
    int LoadingSpinnerFrameCount = 16;
    float LoadingSpinnerFps = 16.0f;
    std::vector<CraftBuildingData> CraftBuildings;
    ResearchTiersData ResearchTiers;
    std::string LockedTome;
    std::vector<MerchantOrderData> OrderCatalog;
    // The one order the debug order switch adds after the next finished order.
    MerchantOrderData DebugOrder;
    std::string DefaultMerchantPortrait;
    std::vector<ExperienceLevelData> ExperienceLevels;  // indexed by level number
    ExperienceLevelData DefaultExperienceLevel;         // every level past the table
    std::vector<std::string> XpSprites;
    std::string BaseTrophy;
    std::vector<Data::NpcData> NpcData;
    std::string DefaultPortrait;
    std::vector<CollectionData> AvailableCollections;
    std::vector<BuffData> Buffs;
    std::string LoyaltyOn, LoyaltyOff, LoyaltyPrize;
    std::vector<std::string> EnergyBoostIcons;  // indexed by energy boost level; 0 = none
    std::vector<std::string> EnergyBoostInfoPanelHeaders;
    std::string AvatarPrefab;
    std::vector<MerchantOrderData> AvatarPresets;
    std::string EmptyCosmeticIcon;
    float PathAdjustment = 0;
    std::vector<RgbaColor> PathPulseColors;
    bool RepeatPathPulse = false;
    int PathPulseRepeatInterval = 0;
    RgbaColor PathColor;
    std::vector<std::string> CloudSprites;
    int ActiveShaderIndex = 0;
    std::vector<std::string> CorruptionShaders;
    std::string CorruptionMaterial;
    std::vector<ProducerAssetData> ProducerAssets;
    std::string Shop;  // gift (shop) icon
    std::string DefaultTaskIcon, AppUpdateIcon, NotificationIcon, UnreadDialogIcon, DefaultTabSecondaryIcon;
    std::vector<TabInfo> TabRegistry;
    std::string DebugImageButtonPrefab;
    std::vector<BaseItemData> Items;  // legacy items

    // The animated icon when one is set, else the still one.
    const std::string& LoadingIcon() const {
        return animatedLoadingIcon_.empty() ? StaticLoadingIcon : animatedLoadingIcon_;
    }
    const std::string& StaticLoadingIconSprite() const { return StaticLoadingIcon; }
    // Sets the animated icon, or clears it with an empty name.
    void SetAnimatedLoadingIcon(const std::string& sprite) { animatedLoadingIcon_ = sprite; }

    // ExperienceLevels[level] below the table's length, else DefaultExperienceLevel.
    const ExperienceLevelData& GetExperienceLevel(int level) const;
    // Throws std::invalid_argument "No character matching {0} was found in the GameData.NpcData
    // list" or "No mood matching {0} was found in the GameData.NpcData portrait definitions".
    const PortraitData& GetPortrait(DialogCharacter character, DialogMood mood) const;
    // The chain's metadata, or null.
    const MergeTileSetMetadata* GetTileSetMetadata(TileType type) const;
    const MergeTileSetMetadata* GetTileSet(TileType type) const { return GetTileSetMetadata(type); }
    // The chain's highest level index, or -1 when it has no metadata.
    int GetMaxMergeLevel(TileType type) const;
    // The first recipe with that id over every crafting building in list order, or null.
    const RecipeData* GetRecipe(const std::string& recipeName) const;
    // Matched by tile name; null when no pair matches.
    const std::string* GetEnabledTile(const std::string& disabledTile) const;
    const std::string* GetDisabledTile(const std::string& buildingTile) const;
    // Throws std::invalid_argument "No definition found for item {0}".
    const BaseItemData& GetItemDefinition(ItemId itemId) const;
    std::vector<const BaseItemData*> GetItemDefinitions(LegacyItemKind kind) const;

    // Item sprites come only from the atlas loader, which exists once the UI has started.
    void SetMergeTileSprites(IMergeTileSprites* sprites) { sprites_ = sprites; }
    // The process's one sprite binder (the app-wide container's), so that the latest request for
    // an image wins whether it came through the game data or not. Without one the game data
    // makes its own on first use.
    void SetSpriteTargets(std::shared_ptr<Framework::Ui::SpriteTargetBinder> binder) {
        spriteTargets_ = std::move(binder);
    }
    // At once when cached (or with no sprite when there is no atlas loader yet); otherwise when
    // the sprite arrives.
    void GetMergeTileAsync(TileType type, int level, SpriteCallback onLoaded) const;
    // A sprite delivered during the call is returned and `onLoaded` is not called; otherwise the
    // loading icon is returned and `onLoaded` gets the sprite when it arrives (never an empty one).
    std::string GetMergeTileOrPlaceholder(TileType type, int level, SpriteCallback onLoaded) const;
    // Shows the loading icon on the image (or world sprite) at once and the item's sprite when it
    // arrives, unless a newer request for the same target came meanwhile or someone else set its
    // sprite. An item the atlases have no sprite for (the atlas loader reports the missing key)
    // keeps the loading icon. `onApplied` hears each sprite put on the target, the icon first.
    void SetMergeTile(const Engine::Ref<Engine::Image>& target, TileType type, int level,
                      SpriteCallback onApplied = {}) const;
    void SetMergeTile(const Engine::Ref<Engine::SpriteRenderer>& target, TileType type, int level,
                      SpriteCallback onApplied = {}) const;
    // Synchronous lookups cannot work with atlases that load later: always throws
    // std::logic_error, naming SetMergeTile and GetMergeTileOrPlaceholder instead.
    [[noreturn]] std::string GetMergeTile(TileType type, int level) const;

private:
    Framework::Ui::SpriteTargetBinder& SpriteTargets() const;

    std::string animatedLoadingIcon_;
    IMergeTileSprites* sprites_ = nullptr;
    // Made on the first SetMergeTile; shared by copies of the asset.
    mutable std::shared_ptr<Framework::Ui::SpriteTargetBinder> spriteTargets_;
};

}  // namespace Pebblefen::Data
