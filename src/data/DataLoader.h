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
#include <deque>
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
#include "data/DuelEventData.h"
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
#include "data/offers/OfferData.h"
#include "data/offers/OfferFamilyData.h"

namespace Pebblefen::Data {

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
    virtual const Data::DynamicOrderData& DynamicOrderData() const = 0;
    virtual void SetDynamicOrderData(Data::DynamicOrderData value) = 0;
    virtual const Data::CardPackEventData& CardPackEventData() const = 0;
    virtual void SetCardPackEventData(Data::CardPackEventData value) = 0;
    virtual const Data::BonusButtonEventData& BonusButtonEventData() const = 0;
    virtual void SetBonusButtonEventData(Data::BonusButtonEventData value) = 0;
    virtual const Data::ThriftShopEventData& ThriftShopEventData() const = 0;
    virtual void SetThriftShopEventData(Data::ThriftShopEventData value) = 0;
    virtual const Data::AvatarCustomizationData& AvatarCustomizationData() const = 0;
    virtual void SetAvatarCustomizationData(Data::AvatarCustomizationData value) = 0;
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
    // Achievement events by address, the bonus events their chains reach included; null when none.
    const EventDataBase* FindAchievementEvent(const std::string& name) const;
    bool IsLoaded() const { return loaded_; }

    // Definition texts.
    const ConfigData& Config() const override { return config_; }
    const TileConfigData& TileConfig() const override { return tileConfig_; }
    const ShopConfigData& ShopConfig() const override { return shopConfig_; }
    const UsernameConfigData& UsernameConfig() const override { return usernameConfig_; }
    const CardPackConfigData& CardPackConfig() const override { return cardPackConfig_; }
    const Data::AvatarCustomizationData& AvatarCustomizationData() const override { return avatar_; }
    void SetAvatarCustomizationData(Data::AvatarCustomizationData value) override { avatar_ = std::move(value); }

    // Definition assets, each the variant in force.
    const TaskRequirementOverrideData& TaskOverrides() const override { return taskOverrides_; }
    void SetTaskOverrides(TaskRequirementOverrideData value) override { taskOverrides_ = std::move(value); }
    const Data::DynamicOrderData& DynamicOrderData() const override { return dynamicOrders_; }
    void SetDynamicOrderData(Data::DynamicOrderData value) override { dynamicOrders_ = std::move(value); }
    const Data::OfferCatalog& OfferCatalog() const { return offerCatalog_; }
    const Data::RollingOfferCatalog& RollingOfferCatalog() const { return rollingOffers_; }
    const Data::ChoiceOfferCatalog& ChoiceOfferCatalog() const { return choiceOffers_; }
    const Data::GuaranteedShardOfferCatalog& GuaranteedShardOfferCatalog() const { return shardOffers_; }
    const Data::TipJarData& TipJarData() const { return tipJar_; }
    const Data::CommunityEventData& CommunityEventData() const { return communityEvent_; }
    const Data::PvpCommunityEventData& PvpCommunityEventData() const { return pvpEvent_; }
    const Data::CosmeticProgressionEventData& CosmeticProgressionEventData() const { return cosmeticEvent_; }
    const Data::EndgameEventData& EndgameEventData() const { return endgameEvent_; }
    const Data::CardPackEventData& CardPackEventData() const override { return cardPackEvent_; }
    void SetCardPackEventData(Data::CardPackEventData value) override { cardPackEvent_ = std::move(value); }
    const Data::BonusButtonEventData& BonusButtonEventData() const override { return bonusButton_; }
    void SetBonusButtonEventData(Data::BonusButtonEventData value) override { bonusButton_ = std::move(value); }
    const Data::ThriftShopEventData& ThriftShopEventData() const override { return thriftShop_; }
    void SetThriftShopEventData(Data::ThriftShopEventData value) override { thriftShop_ = std::move(value); }
    const Data::DuelEventData& DuelEventData() const { return duelEvent_; }
    const std::vector<EventDataBase>& AchievementEventData() const { return achievementEvents_; }
    const Data::GrandOpeningScheduleData& GrandOpeningScheduleData() const { return grandOpening_; }

    // The game data asset and the assets installers bind directly.
    const Data::GameData& GameData() const { return *gameData_; }
    Data::GameData& GameData() { return *gameData_; }
    const Data::CurrencyData& CurrencyData() const { return currencyData_; }
    const Data::CostumeData& CostumeData() const { return costumeData_; }
    const Data::CosmeticsData& CosmeticsData() const { return cosmeticsData_; }
    const Data::StickerBookData& StickerBookData() const { return stickerBook_; }
    const Data::WelcomeBackGiftCatalog& WelcomeBackGiftCatalog() const { return welcomeBack_; }
    const Data::CustomizationLayerData& CustomizationLayerData() const { return customizationLayers_; }
    const AtlasMappingData& MergeTilesAtlasMapping() const { return mergeTilesAtlas_; }
    const Data::CurrencyPackCatalog& CurrencyPackCatalog() const { return currencyPacks_; }
    const Data::TestIslandConfig& TestIslandConfig() const { return testIsland_; }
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
    void LinkBonusEvents();

    const IDataFileSource& files_;
    const IAssetVariants& variants_;
    const AchievementSet& achievements_;
    bool loaded_ = false;

    ConfigData config_;
    TileConfigData tileConfig_;
    ShopConfigData shopConfig_;
    UsernameConfigData usernameConfig_;
    CardPackConfigData cardPackConfig_;
    Data::AvatarCustomizationData avatar_;
    TaskRequirementOverrideData taskOverrides_;
    Data::DynamicOrderData dynamicOrders_;
    Data::OfferCatalog offerCatalog_;
    Data::RollingOfferCatalog rollingOffers_;
    Data::ChoiceOfferCatalog choiceOffers_;
    Data::GuaranteedShardOfferCatalog shardOffers_;
    Data::TipJarData tipJar_;
    Data::CommunityEventData communityEvent_;
    Data::PvpCommunityEventData pvpEvent_;
    Data::CosmeticProgressionEventData cosmeticEvent_;
    Data::EndgameEventData endgameEvent_;
    Data::CardPackEventData cardPackEvent_;
    Data::BonusButtonEventData bonusButton_;
    Data::ThriftShopEventData thriftShop_;
    Data::DuelEventData duelEvent_;
    std::vector<EventDataBase> achievementEvents_;
    std::deque<EventDataBase> bonusEvents_;  // stable: the events' bonus pointers lead here
    Data::GrandOpeningScheduleData grandOpening_;

    std::unique_ptr<Data::GameData> gameData_;
    Data::CurrencyData currencyData_;
    Data::CostumeData costumeData_;
    Data::CosmeticsData cosmeticsData_;
    Data::StickerBookData stickerBook_;
    Data::WelcomeBackGiftCatalog welcomeBack_;
    Data::CustomizationLayerData customizationLayers_;
    AtlasMappingData mergeTilesAtlas_;
    Data::CurrencyPackCatalog currencyPacks_;
    Data::TestIslandConfig testIsland_;
    std::vector<MergeGridConfig> gridConfigs_;

    std::vector<std::string> diagnostics_;
};

// Reads the achievement set ("AchievementSet") that the loader is given.
AchievementSet LoadAchievementSet(const IDataFileSource& files);

}  // namespace Pebblefen::Data
