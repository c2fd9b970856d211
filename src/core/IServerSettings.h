#pragma once
// The game's remote settings: every tunable value a feature reads, with its in-code default
// until the server's value has been activated. Each property reads the key named like itself
// (see Data/RemoteSettingsDefaults.yaml for every key's type, default and reader).
//
//   int gems = settings.StartingGemBalance();
//   int variant = settings.GetCachedValue<int>("TileConfigVariant");   // keys without a property
//
// A key's value is read once from the remote-config client and then kept until the next
// activation. Reading one key under two types before then throws SettingCastError; a value
// that does not read as its type (text in an integer key) throws to the caller and is not kept.
// Handlers of OnSettingsUpdated run on the main thread, in the order they were added, after
// each activation; the id an Add returns is what its Remove takes.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "core/SettingValue.h"

namespace Pebblefen::Scripts {

class IServerSettings {
public:
    using ListenerId = std::uint64_t;

    virtual ~IServerSettings() = default;

    // T is bool, int, float or std::string.
    template <class T>
    T GetCachedValue(std::string_view key) {
        static_assert(TeskCore::Util::IsReadableSetting<T>, "a setting is read as bool, int, float or std::string");
        return std::get<T>(ReadCachedValue(key, TeskCore::Util::SettingTypeOf<T>()));
    }
    // What GetCachedValue stands on: the value of `type` for the key, kept until the next
    // activation. The reference is valid until then.
    virtual const TeskCore::Util::SettingValue& ReadCachedValue(std::string_view key, TeskCore::Util::SettingType type) = 0;

    // Days of the rolling spending window of the offer requirements.
    virtual int RollingLtvDays() = 0;
    // True from the first activation on (whether or not that fetch reached the server).
    virtual bool IsReady() const = 0;
    virtual ListenerId AddOnSettingsUpdated(std::function<void(IServerSettings&)> handler) = 0;
    virtual void RemoveOnSettingsUpdated(ListenerId id) = 0;
    // No in-code default: 0 until the server sends one.
    virtual int GemCostWelcomeBack() = 0;
    virtual int StartingGemBalance() = 0;
    virtual int StartingEnergyBalance() = 0;
    // No in-code default: empty until the server sends one.
    virtual std::string RewardedButtonLayouts() = 0;
    virtual std::string MovePromptText() = 0;
    virtual std::string ShowOnScreenStick() = 0;
    virtual bool RemoteCommands() = 0;
    virtual bool ItemCachesEnabled() = 0;
    virtual int ItemCachesMinCompletedIslands() = 0;
    virtual int ItemCacheCooldownInMinutes() = 0;
    virtual int OrderRefreshInMinutes() = 0;
    virtual int EnergyCostInitial() = 0;
    virtual int EnergyCostMax() = 0;
    // The key holds a whole number; served as a float.
    virtual float EnergyCostMultiplier() = 0;
    virtual int EnergyRegenCap() = 0;
    virtual int EnergyRegenIntervalSeconds() = 0;
    virtual int FreeEnergyRefreshes() = 0;
    virtual int FreeProducerRefreshes() = 0;
    // Version lists ("1.0.0:0,2.0.0:0"): read them with GetSettingForVersion.
    virtual std::string AssetVariant() = 0;
    virtual std::string AssetVersion() = 0;
    virtual int MinimumLevelForXpDrop() = 0;
    virtual int CloudSaveIntervalMinutes() = 0;
    virtual bool CloudSaveEnabled() = 0;
    virtual bool CloudRestoreEnabled() = 0;
    // The value for playerVersion in a version list ("1.0.0:0,2.0.0:9"), matched as a whole
    // string; defaultValue when the list is empty, has no such version or does not parse (that
    // last case is logged as an error). Never throws.
    virtual std::string GetSettingForVersion(std::string_view setting, std::string_view playerVersion,
                                             std::string_view defaultValue) = 0;
    // A comma-separated list of name:value pairs as a map. Nothing is trimmed; text after a
    // second ':' is dropped. Throws SettingFormatError for a piece without ':' or a name listed
    // twice.
    virtual std::map<std::string, std::string> ParseSetting(std::string_view setting) = 0;
    virtual bool CheckForAssetUpdates() = 0;
    virtual int AchievementsMinimumPlayerLevel() = 0;
    virtual std::string MovementType() = 0;
    virtual bool ShowEnergyOnInteractionPoints() = 0;
    virtual int AdWatchEnergyRefillAmount() = 0;
    virtual int AdWatchEnergyRefillDailyMax() = 0;
    // Placement:task-id pairs (read with ParseSetting): the task after which each ad opens.
    virtual std::string AdWatchTaskTriggers() = 0;
    virtual int AdWatchProducerRushDailyMax() = 0;
    virtual int AdWatchProducerRushGemThreshold() = 0;
    virtual int AdWatchBubblePopDailyMax() = 0;
    virtual int AdWatchBubblePopGemThreshold() = 0;
    virtual int AdWatchRefreshShopDailyMax() = 0;
    virtual std::string AdventuresVariant() = 0;
    virtual std::string DynamicOrdersTaskTrigger() = 0;
    virtual std::string SocialFeedOrderTrigger() = 0;
    virtual bool IdentityEnabled() = 0;
    // The power-merge rules are fixed: true, 4, false and "Both", whatever the keys hold.
    virtual bool IsPowerMergeEnabled() = 0;
    virtual int PowerMergeThreshold() = 0;
    virtual bool IsAutoPowerMerge() = 0;
    virtual std::string PowerMergeType() = 0;
    virtual bool IsTipJarEnabled() = 0;
    virtual bool IsDialogEnabled() = 0;
    virtual bool IsSocialEnabled() = 0;
    virtual bool IsGrandOpeningEnabled() = 0;
    virtual std::string GrandOpeningTaskTrigger() = 0;
    virtual bool GrandOpeningExclusiveEvents() = 0;
    virtual bool GrandOpeningWindDownHorizon() = 0;
    virtual bool IsOrderErrorPanicEnabled() = 0;
    virtual std::string CommunityEventTrigger() = 0;
    virtual std::string CommunityEventMergeCurrencyStrategy() = 0;
    // Level:amount pairs.
    virtual std::string CommunityEventDeterministicCurrencyByLevel() = 0;
    virtual int CommunityEventLinearMinLevel() = 0;
    virtual int CommunityEventLinearScalingFactor() = 0;
    virtual std::string CollectionsTrigger() = 0;
    virtual std::string CardPackEventTrigger() = 0;
    virtual std::string BonusButtonEventTrigger() = 0;
    virtual std::string CosmeticProgressionEventTrigger() = 0;
    virtual float OrderPointMultiplier() = 0;
    virtual float EndgamePointMultiplier() = 0;
    virtual float CosmeticProgressionPointMultiplier() = 0;
    virtual float CosmeticProgressionPointConversion() = 0;
    virtual float RewardTrackTileMultiplier() = 0;
    // Name:value pairs (read with ParseSetting).
    virtual std::string BoardHealthSettings() = 0;
    // Event-kind:task-id pairs.
    virtual std::string EventTaskTriggers() = 0;
    // Name:true/false pairs.
    virtual std::string OnboardingImprovements() = 0;
    virtual float BubbleSpawnChance() = 0;
    virtual float ProducerEventTileSpawnChance() = 0;
    virtual int EnergyBoostUnlockLevel() = 0;
    virtual int EnergyBoostUnlockLevel2() = 0;
    // Task ids; empty: none.
    virtual std::string LastNarrativeTask() = 0;
    virtual std::string FirstNoNarrativeTask() = 0;
    virtual std::string CloudSavePromptTrigger() = 0;
    virtual bool IsDiscordEnabled() = 0;
    virtual bool IsCollectionHistoryEnabled() = 0;
    virtual bool IsEmailLinkEnabled() = 0;
    virtual std::string DiscordUrl() = 0;
    virtual std::string NewsUnlockTask() = 0;
    virtual int CloudSaveTimeoutSeconds() = 0;
    virtual bool ServerDateWarning() = 0;
    virtual std::string ShopHintTaskTrigger() = 0;
    virtual bool FirebaseDependencyCheck() = 0;
    virtual float BootLoadingPriorityChance() = 0;
    virtual float BootGcCollectChance() = 0;
    virtual bool AutoRepairProducers() = 0;
    virtual bool AutoRepairRetirement() = 0;
    virtual bool UseRetirementCleanup() = 0;
    virtual bool AutomaticRetirement() = 0;
    // Comma-separated weights of the requirement counts of generated orders ("60,25,15").
    virtual std::string DynamicOrderRequirementWeights() = 0;
    virtual int StickerBookGemRewardAmount() = 0;
    virtual std::string StickerBookTaskTrigger() = 0;
    virtual bool IsSuggestedFriendsEnabled() = 0;
    virtual bool IsPrestigeCollectionAvailable() = 0;
    virtual float BonusButtonEventPercentage() = 0;
    virtual bool IsPitySystemEnabled() = 0;
    virtual int ProfileLikeCooldownHours() = 0;
    virtual int MaxSavedFriends() = 0;
    virtual bool IsProfileLikeFeedEnabled() = 0;
    virtual std::string ThriftShopEventTrigger() = 0;
    virtual float ThriftShopPointMultiplier() = 0;
    virtual float DuelPointScale() = 0;
    virtual float DuelPointExponent() = 0;
    virtual bool DuelAutoStartNextRound() = 0;
    virtual bool DuelRematchStaleLoss() = 0;
    virtual int ThriftShopRefreshIntervalHours() = 0;
    virtual std::string ThriftShopCurrency() = 0;
};

}  // namespace Pebblefen::Scripts
