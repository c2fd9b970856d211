#pragma once
// The one source of tunable values for the whole game: the in-code defaults of
// Data/RemoteSettingsDefaults.yaml, overridden by the values fetched from the remote-config
// service once they are activated.
//
//   wake      hand the defaults to the client, then fetch (and again on every resume)
//   fetch     one at a time ("Already fetching" otherwise); when it ends, successful or not,
//             its values wait for activation
//   check     every second of game time: activate waiting values, empty the read cache, mark
//             the service ready, then raise OnSettingsUpdated and OnCoreSettingsUpdated
//
// The check always books the next one, whatever happens during it: an activation that fails
// is logged, ends that fetch (so the next resume fetches again) and still leaves the service
// ready; a handler that throws is logged and the handlers after it still run. The poll timer
// lives on the timer manager of the scene that was active when it was booked; when that scene
// goes, the next fetch books a new one, so an app-wide instance keeps activating after the
// boot scene is replaced.
//
// A component on an object of its own, made eagerly by its container (once per container that
// binds it, each with its own cache, flags and poll; all share the one remote-config client):
//   Container.BindInterfacesAndSelfTo<TeskCore::Util::FirebaseServerSettings>().FromNewComponentOnNewObject().NonLazy();
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ISingularServerSettings.h"
#include "core/IServerSettings.h"
#include "core/RemoteSettingsDefaults.h"
#include "core/SettingValue.h"
#include "core/framework/EventHandlers.h"
#include "core/framework/ICoreServerSettings.h"
#include "core/framework/IOfferServerSettings.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"

namespace Async {
class Scheduler;
}
namespace Backend {
class RemoteConfigBackend;
}
namespace Engine {
class Timer;
class Timers;
}  // namespace Engine
namespace Tesk::Core {
class IApplicationLifecycle;
}

namespace TeskCore::Util {

class FirebaseServerSettings final : public Engine::Component,
                                     public Pebblefen::Scripts::IServerSettings,
                                     public Tesk::Core::Data::ICoreServerSettings,
                                     public Packs::IOfferServerSettings,
                                     public Pebblefen::External::Singular::ISingularServerSettings {
public:
    using Interfaces = Di::Interfaces<Pebblefen::Scripts::IServerSettings, Tesk::Core::Data::ICoreServerSettings,
                                      Packs::IOfferServerSettings, Pebblefen::External::Singular::ISingularServerSettings>;
    using ListenerId = Pebblefen::Scripts::IServerSettings::ListenerId;

    // Game seconds between two activation checks.
    static constexpr double kCheckIntervalSeconds = 1.0;

    FirebaseServerSettings();
    ~FirebaseServerSettings() override;

    void Construct(std::shared_ptr<Tesk::Core::IApplicationLifecycle> lifecycle,
                   std::shared_ptr<Backend::RemoteConfigBackend> client, std::shared_ptr<Engine::Timers> timers,
                   std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<RemoteSettingsDefaults> defaults);
    void Awake() override;
    void OnDestroy() override;

    // ---- Shared by the interfaces ----
    bool IsReady() const override { return isFetched_; }

    // ---- IServerSettings ----
    const SettingValue& ReadCachedValue(std::string_view key, SettingType type) override;
    ListenerId AddOnSettingsUpdated(std::function<void(Pebblefen::Scripts::IServerSettings&)> handler) override;
    void RemoveOnSettingsUpdated(ListenerId id) override;
    std::string GetSettingForVersion(std::string_view setting, std::string_view playerVersion,
                                     std::string_view defaultValue) override;
    std::map<std::string, std::string> ParseSetting(std::string_view setting) override;
    int RollingLtvDays() override;
    int GemCostWelcomeBack() override;
    int StartingGemBalance() override;
    int StartingEnergyBalance() override;
    std::string RewardedButtonLayouts() override;
    std::string MovePromptText() override;
    std::string ShowOnScreenStick() override;
    bool RemoteCommands() override;
    bool ItemCachesEnabled() override;
    int ItemCachesMinCompletedIslands() override;
    int ItemCacheCooldownInMinutes() override;
    int OrderRefreshInMinutes() override;
    int EnergyCostInitial() override;
    int EnergyCostMax() override;
    float EnergyCostMultiplier() override;
    int EnergyRegenCap() override;
    int EnergyRegenIntervalSeconds() override;
    int FreeEnergyRefreshes() override;
    int FreeProducerRefreshes() override;
    std::string AssetVariant() override;
    std::string AssetVersion() override;
    int MinimumLevelForXpDrop() override;
    int CloudSaveIntervalMinutes() override;
    bool CloudSaveEnabled() override;
    bool CloudRestoreEnabled() override;
    bool CheckForAssetUpdates() override;
    int AchievementsMinimumPlayerLevel() override;
    std::string MovementType() override;
    bool ShowEnergyOnInteractionPoints() override;
    int AdWatchEnergyRefillAmount() override;
    int AdWatchEnergyRefillDailyMax() override;
    std::string AdWatchTaskTriggers() override;
    int AdWatchProducerRushDailyMax() override;
    int AdWatchProducerRushGemThreshold() override;
    int AdWatchBubblePopDailyMax() override;
    int AdWatchBubblePopGemThreshold() override;
    int AdWatchRefreshShopDailyMax() override;
    std::string AdventuresVariant() override;
    std::string DynamicOrdersTaskTrigger() override;
    std::string SocialFeedOrderTrigger() override;
    bool IdentityEnabled() override;
    bool IsPowerMergeEnabled() override;
    int PowerMergeThreshold() override;
    bool IsAutoPowerMerge() override;
    std::string PowerMergeType() override;
    bool IsTipJarEnabled() override;
    bool IsDialogEnabled() override;
    bool IsSocialEnabled() override;
    bool IsGrandOpeningEnabled() override;
    std::string GrandOpeningTaskTrigger() override;
    bool GrandOpeningExclusiveEvents() override;
    bool GrandOpeningWindDownHorizon() override;
    bool IsOrderErrorPanicEnabled() override;
    std::string CommunityEventTrigger() override;
    std::string CommunityEventMergeCurrencyStrategy() override;
    std::string CommunityEventDeterministicCurrencyByLevel() override;
    int CommunityEventLinearMinLevel() override;
    int CommunityEventLinearScalingFactor() override;
    std::string CollectionsTrigger() override;
    std::string CardPackEventTrigger() override;
    std::string BonusButtonEventTrigger() override;
    std::string CosmeticProgressionEventTrigger() override;
    float OrderPointMultiplier() override;
    float EndgamePointMultiplier() override;
    float CosmeticProgressionPointMultiplier() override;
    float CosmeticProgressionPointConversion() override;
    float RewardTrackTileMultiplier() override;
    std::string BoardHealthSettings() override;
    std::string EventTaskTriggers() override;
    std::string OnboardingImprovements() override;
    float BubbleSpawnChance() override;
    float ProducerEventTileSpawnChance() override;
    int EnergyBoostUnlockLevel() override;
    int EnergyBoostUnlockLevel2() override;
    std::string LastNarrativeTask() override;
    std::string FirstNoNarrativeTask() override;
    std::string CloudSavePromptTrigger() override;
    bool IsDiscordEnabled() override;
    bool IsCollectionHistoryEnabled() override;
    bool IsEmailLinkEnabled() override;
    std::string DiscordUrl() override;
    std::string NewsUnlockTask() override;
    int CloudSaveTimeoutSeconds() override;
    bool ServerDateWarning() override;
    std::string ShopHintTaskTrigger() override;
    bool FirebaseDependencyCheck() override;
    float BootLoadingPriorityChance() override;
    float BootGcCollectChance() override;
    bool AutoRepairProducers() override;
    bool AutoRepairRetirement() override;
    bool UseRetirementCleanup() override;
    bool AutomaticRetirement() override;
    std::string DynamicOrderRequirementWeights() override;
    int StickerBookGemRewardAmount() override;
    std::string StickerBookTaskTrigger() override;
    bool IsSuggestedFriendsEnabled() override;
    bool IsPrestigeCollectionAvailable() override;
    float BonusButtonEventPercentage() override;
    bool IsPitySystemEnabled() override;
    int ProfileLikeCooldownHours() override;
    int MaxSavedFriends() override;
    bool IsProfileLikeFeedEnabled() override;
    std::string ThriftShopEventTrigger() override;
    float ThriftShopPointMultiplier() override;
    float DuelPointScale() override;
    float DuelPointExponent() override;
    bool DuelAutoStartNextRound() override;
    bool DuelRematchStaleLoss() override;
    int ThriftShopRefreshIntervalHours() override;
    std::string ThriftShopCurrency() override;

    // ---- ICoreServerSettings ----
    bool PerfMonEnabled() override;
    float PerfMonChance() override;
    std::string PerfMonDeviceOverrides() override;
    ListenerId AddOnCoreSettingsUpdated(std::function<void(Tesk::Core::Data::ICoreServerSettings&)> handler) override;
    void RemoveOnCoreSettingsUpdated(ListenerId id) override;
    bool ShowBannerAds() override;
    int PromotionRefreshInterval() override;
    std::string PromotionConfigUrl() override;
    int NetworkStatusInterval() override;
    std::string NetworkStatusUrl() override;
    // Nothing sets it: always 0.
    int InterstitialAdIntervalSecs() override { return 0; }
    std::vector<std::string> Keys() override;
    std::string GetValueOrDefault(std::string_view key) override;
    bool ShinyRewardedButtons() override;
    bool EnableFirebaseScreenNameEvents() override;
    std::string FeedUrl() override;
    bool IsSurveyEnabled() override;
    std::string SurveyConfigUrl() override;
    int SurveyGemRewardAmount() override;
    int SurveyCooldownHours() override;
    std::string ForcedVersion() override;
    std::string PromptVersion() override;
    std::string AppUpdateUrlAndroid() override;
    std::string AppUpdateUrlApple() override;
    std::vector<std::string> EnabledPrompts() override;
    std::string DynamicLinkConfigUrl() override;
    std::string TwelveTraitsSurveyId() override;
    std::string TwelveTraitsApiKey() override;

    // ---- IOfferServerSettings ----
    double OfferCooldownHours() override;
    std::string OfferConfigUrl() override;

    // ---- ISingularServerSettings ----
    double AccumulatedAdRevenueThreshold() override;

    // ---- Its own ----
    const RemoteSettingsDefaults& DefaultSettings() const { return *defaults_; }
    std::string FreeCurrencyBonusConfig();
    bool FreeCurrencyBonusEnabled();
    std::string IdleMovePromptText();
    std::string MovePromptAnimationType();
    std::string TileConfig();
    std::string ShopConfig();
    bool ShowTaskCardInMainHud();
    bool ForceClearAssetCache();
    int FriendInactivityThresholdHours();
    std::string VariantConfig();
    bool RawEvents();

    // A fetch has been asked for and its activation has not run yet.
    bool IsFetching() const { return fetching_; }
    // A fetch has ended and its values wait for the next check.
    bool HasPendingConfig() const { return pendingFirebaseConfig_; }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };

    void OnApplicationPaused(bool paused);
    void Fetch();
    Async::Task<void> Wake();
    Async::Task<void> RunFetch();
    Async::Task<void> Check();
    // Books the next check unless one is booked (and alive) or a check is running.
    void ScheduleCheck();

    std::shared_ptr<Tesk::Core::IApplicationLifecycle> lifecycle_;
    std::shared_ptr<Backend::RemoteConfigBackend> client_;
    std::shared_ptr<Engine::Timers> timers_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<RemoteSettingsDefaults> defaults_;

    std::unordered_map<std::string, SettingValue, KeyHash, std::equal_to<>> configValueCache_;
    Tesk::Core::Util::EventHandlers<Pebblefen::Scripts::IServerSettings&> onSettingsUpdated_;
    Tesk::Core::Util::EventHandlers<Tesk::Core::Data::ICoreServerSettings&> onCoreSettingsUpdated_;
    std::shared_ptr<Engine::Timer> checkTimer_;
    std::uint64_t pausedListener_ = 0;
    bool pendingFirebaseConfig_ = false;
    bool isFetched_ = false;
    bool fetching_ = false;
    bool checking_ = false;
};

}  // namespace TeskCore::Util
