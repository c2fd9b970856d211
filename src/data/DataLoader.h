#pragma once
// All static game definitions, loaded once from the content's definition files and read-only
// afterwards: the six YAML definition texts, the definition assets chosen among their variants,
// the game data asset and the definition assets that installers bind directly.
//
// File addresses: a YAML text "X" is "Data/Yaml/X.yaml"; a data asset "X" is "Data/X.yaml"
// ("Data/Sub/X" stays "Data/Sub/X.yaml").
//
// Loading runs in phases: read and parse every file, build and check each record, then resolve
// the references between records. Any failure throws with file, line and field; nothing is
// caught here. Keys that name no member do not stop the load; they are listed in Diagnostics().
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/AssetVariants.h"
#include "data/AvatarCustomizationData.h"
#include "data/CommunityEventData.h"
#include "data/ConfigData.h"
#include "data/CosmeticsData.h"
#include "data/CurrencyData.h"
#include "data/DataFileSource.h"
#include "data/DynamicOrderData.h"
#include "data/GameData.h"
#include "data/LinkedDefinitions.h"
#include "data/LiveEventData.h"
#include "data/MergeGridConfig.h"
#include "data/NpcData.h"
#include "data/ShopConfigData.h"
#include "data/StickerBookData.h"
#include "data/TaskRequirementOverrideData.h"
#include "data/TileConfigData.h"
#include "data/UsernameGenerator.h"

namespace Pebblefen {

// Several reference problems at once, one per line in what().
class DataLoadError : public std::runtime_error {
public:
    explicit DataLoadError(std::vector<std::string> problems);
    const std::vector<std::string>& Problems() const { return problems_; }

private:
    std::vector<std::string> problems_;
};

class IDataLoader {
public:
    virtual ~IDataLoader() = default;
    virtual const ConfigData& Config() const = 0;
    virtual const TileConfigData& TileConfig() const = 0;
    virtual const ShopConfigData& ShopConfig() const = 0;
    virtual const UsernameConfigData& UsernameConfig() const = 0;
    virtual const CardPackConfigData& CardPackConfig() const = 0;
    // Development tools replace these; the running game never does.
    virtual const TaskRequirementOverrideData& TaskOverrides() const = 0;
    virtual void SetTaskOverrides(TaskRequirementOverrideData value) = 0;
    virtual const Pebblefen::DynamicOrderData& DynamicOrderData() const = 0;
    virtual void SetDynamicOrderData(Pebblefen::DynamicOrderData value) = 0;
    virtual const Pebblefen::CardPackEventData& CardPackEventData() const = 0;
    virtual void SetCardPackEventData(Pebblefen::CardPackEventData value) = 0;
    virtual const Pebblefen::BonusButtonEventData& BonusButtonEventData() const = 0;
    virtual void SetBonusButtonEventData(Pebblefen::BonusButtonEventData value) = 0;
    virtual const Pebblefen::ThriftShopEventData& ThriftShopEventData() const = 0;
    virtual void SetThriftShopEventData(Pebblefen::ThriftShopEventData value) = 0;
    virtual const Pebblefen::AvatarCustomizationData& AvatarCustomizationData() const = 0;
    virtual void SetAvatarCustomizationData(Pebblefen::AvatarCustomizationData value) = 0;
};

class DataLoader final : public IDataLoader {
public:
    // Addresses of the definition files.
    static constexpr const char* kConfigPath = "Data/Yaml/Config.yaml";
    static constexpr const char* kMergeGridConfigsAddress = "MergeGridConfigs";
    static constexpr const char* kAchievementSetAddress = "AchievementSet";
    static std::string TextPath(const std::string& address);
    static std::string AssetPath(const std::string& address);

    // Keeps its sources (they must outlive the loader) and loads everything (see LoadAll).
    // Throws on the first failure; broken references are all reported together.
    DataLoader(const IDataFileSource& files, const IAssetVariants& variants, const AchievementSet& achievements);
    DataLoader(const DataLoader&) = delete;
    DataLoader& operator=(const DataLoader&) = delete;
    ~DataLoader() override;

    // Fills every property once; returns at once when already loaded.
    void LoadAll();
    // The achievement events: each base event once, in the variant that remote settings select;
    // an event that is itself a variant of another address is skipped.
    void LoadAchievementData();
    bool IsLoaded() const { return loaded_; }

    // Definition texts.
    const ConfigData& Config() const override { return config_; }
    const TileConfigData& TileConfig() const override { return tileConfig_; }
    const ShopConfigData& ShopConfig() const override { return shopConfig_; }
    const UsernameConfigData& UsernameConfig() const override { return usernameConfig_; }
    const CardPackConfigData& CardPackConfig() const override { return cardPackConfig_; }
    const Pebblefen::AvatarCustomizationData& AvatarCustomizationData() const override { return avatar_; }
    void SetAvatarCustomizationData(Pebblefen::AvatarCustomizationData value) override { avatar_ = std::move(value); }

    // Definition assets, each the variant in force.
    const TaskRequirementOverrideData& TaskOverrides() const override { return taskOverrides_; }
    void SetTaskOverrides(TaskRequirementOverrideData value) override { taskOverrides_ = std::move(value); }
    const Pebblefen::DynamicOrderData& DynamicOrderData() const override { return dynamicOrders_; }
    void SetDynamicOrderData(Pebblefen::DynamicOrderData value) override { dynamicOrders_ = std::move(value); }
    const Pebblefen::OfferCatalog& OfferCatalog() const { return offerCatalog_; }
    const Pebblefen::RollingOfferCatalog& RollingOfferCatalog() const { return rollingOffers_; }
    const Pebblefen::ChoiceOfferCatalog& ChoiceOfferCatalog() const { return choiceOffers_; }
    const Pebblefen::GuaranteedShardOfferCatalog& GuaranteedShardOfferCatalog() const { return shardOffers_; }
    const Pebblefen::TipJarData& TipJarData() const { return tipJar_; }
    const Pebblefen::CommunityEventData& CommunityEventData() const { return communityEvent_; }
    const Pebblefen::PvpCommunityEventData& PvpCommunityEventData() const { return pvpEvent_; }
    const Pebblefen::CosmeticProgressionEventData& CosmeticProgressionEventData() const { return cosmeticEvent_; }
    const Pebblefen::EndgameEventData& EndgameEventData() const { return endgameEvent_; }
    const Pebblefen::CardPackEventData& CardPackEventData() const override { return cardPackEvent_; }
    void SetCardPackEventData(Pebblefen::CardPackEventData value) override { cardPackEvent_ = std::move(value); }
    const Pebblefen::BonusButtonEventData& BonusButtonEventData() const override { return bonusButton_; }
    void SetBonusButtonEventData(Pebblefen::BonusButtonEventData value) override { bonusButton_ = std::move(value); }
    const Pebblefen::ThriftShopEventData& ThriftShopEventData() const override { return thriftShop_; }
    void SetThriftShopEventData(Pebblefen::ThriftShopEventData value) override { thriftShop_ = std::move(value); }
    const Pebblefen::DuelEventData& DuelEventData() const { return duelEvent_; }
    const std::vector<EventDataBase>& AchievementEventData() const { return achievementEvents_; }
    const Pebblefen::GrandOpeningScheduleData& GrandOpeningScheduleData() const { return grandOpening_; }

    // The game data asset and the assets installers bind directly.
    const Pebblefen::GameData& GameData() const { return *gameData_; }
    Pebblefen::GameData& GameData() { return *gameData_; }
    const Pebblefen::CurrencyData& CurrencyData() const { return currencyData_; }
    const Pebblefen::CostumeData& CostumeData() const { return costumeData_; }
    const Pebblefen::CosmeticsData& CosmeticsData() const { return cosmeticsData_; }
    const Pebblefen::StickerBookData& StickerBookData() const { return stickerBook_; }
    const Pebblefen::WelcomeBackGiftCatalog& WelcomeBackGiftCatalog() const { return welcomeBack_; }
    const Pebblefen::CustomizationLayerData& CustomizationLayerData() const { return customizationLayers_; }
    const AtlasMappingData& MergeTilesAtlasMapping() const { return mergeTilesAtlas_; }
    const Pebblefen::CurrencyPackCatalog& CurrencyPackCatalog() const { return currencyPacks_; }
    const Pebblefen::TestIslandConfig& TestIslandConfig() const { return testIsland_; }
    // The boards: the main board "Inventory" and every shrine puzzle.
    const std::vector<MergeGridConfig>& GridConfigs() const { return gridConfigs_; }
    // Null when no board has that identifier.
    const MergeGridConfig* FindGridConfig(const std::string& identifier) const;

    // Keys that named no member, as "file:line: field 'x': not a member of T".
    const std::vector<std::string>& Diagnostics() const { return diagnostics_; }

private:
    struct Pending;
    void ReadFiles(Pending& pending);
    void BuildRecords(Pending& pending);
    void ResolveReferences(Pending& pending);

    const IDataFileSource& files_;
    const IAssetVariants& variants_;
    const AchievementSet& achievements_;
    bool loaded_ = false;

    ConfigData config_;
    TileConfigData tileConfig_;
    ShopConfigData shopConfig_;
    UsernameConfigData usernameConfig_;
    CardPackConfigData cardPackConfig_;
    Pebblefen::AvatarCustomizationData avatar_;
    TaskRequirementOverrideData taskOverrides_;
    Pebblefen::DynamicOrderData dynamicOrders_;
    Pebblefen::OfferCatalog offerCatalog_;
    Pebblefen::RollingOfferCatalog rollingOffers_;
    Pebblefen::ChoiceOfferCatalog choiceOffers_;
    Pebblefen::GuaranteedShardOfferCatalog shardOffers_;
    Pebblefen::TipJarData tipJar_;
    Pebblefen::CommunityEventData communityEvent_;
    Pebblefen::PvpCommunityEventData pvpEvent_;
    Pebblefen::CosmeticProgressionEventData cosmeticEvent_;
    Pebblefen::EndgameEventData endgameEvent_;
    Pebblefen::CardPackEventData cardPackEvent_;
    Pebblefen::BonusButtonEventData bonusButton_;
    Pebblefen::ThriftShopEventData thriftShop_;
    Pebblefen::DuelEventData duelEvent_;
    std::vector<EventDataBase> achievementEvents_;
    Pebblefen::GrandOpeningScheduleData grandOpening_;

    std::unique_ptr<Pebblefen::GameData> gameData_;
    Pebblefen::CurrencyData currencyData_;
    Pebblefen::CostumeData costumeData_;
    Pebblefen::CosmeticsData cosmeticsData_;
    Pebblefen::StickerBookData stickerBook_;
    Pebblefen::WelcomeBackGiftCatalog welcomeBack_;
    Pebblefen::CustomizationLayerData customizationLayers_;
    AtlasMappingData mergeTilesAtlas_;
    Pebblefen::CurrencyPackCatalog currencyPacks_;
    Pebblefen::TestIslandConfig testIsland_;
    std::vector<MergeGridConfig> gridConfigs_;

    std::vector<std::string> diagnostics_;
};

// Reads the achievement set ("AchievementSet") that the loader is given.
AchievementSet LoadAchievementSet(const IDataFileSource& files);

}  // namespace Pebblefen
