/*
 * Keeps typed settings in step with the remote-config client and serves them from a cache. Awake
 * starts Wake, which hands over the defaults and then fetches; each resume fetches again. A
 * finished fetch only raises a flag: the timed Check does the activation, empties the cache, opens
 * the way for the next fetch and raises the events. ReadCachedValue converts a client value on its
 * first read and keeps it, with its type, until the next activation attempt. Construct must run
 * before Awake, since the tasks and the timer all use the injected services.
 */
#include "core/FirebaseServerSettings.h"

#include <charconv>
#include <exception>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "core/framework/IApplicationLifecycle.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/RemoteConfigBackend.h"
#include "platform/base/Log.h"
#include "platform/tween/Timer.h"
#include "platform/tween/Timers.h"

namespace TeskCore::Util {

namespace {

using Client = Backend::RemoteConfigBackend;

// std::visit needs a fitting overload for every type SettingValue can hold, so a new type there
// without one stops the build here.
Client::Default ToClientDefault(const SettingValue& value) {
    struct Visitor {
        Client::Default operator()(bool b) const { return b; }
        Client::Default operator()(std::int32_t i) const { return static_cast<std::int64_t>(i); }
        Client::Default operator()(float f) const { return f; }
        Client::Default operator()(double d) const { return d; }
        Client::Default operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
}

// A float written with a point as the decimal separator, whatever the locale; spaces around it
// and a leading '+' are allowed.
float ParseFloat(const std::string& text, std::string_view key) {
    // Blank text gives npos for both searches. end + 1 would then wrap to 0, which is why it is
    // used only inside the check on begin.
    std::size_t begin = text.find_first_not_of(" \t\r\n");
    std::size_t end = text.find_last_not_of(" \t\r\n");
    float out = 0.0f;
    if (begin != std::string::npos) {
        const char* first = text.data() + begin;
        const char* last = text.data() + end + 1;
        // std::from_chars accepts a leading '-' but no '+', so the plus is stepped over. The
        // dereference is in range because at least one non-blank character exists; a lone "+"
        // leaves an empty range, which fails to parse.
        if (*first == '+') ++first;
        auto [stop, ec] = std::from_chars(first, last, out);
        // Both tests are needed: "1.5x" parses without an error but stops at the x, while "1e50"
        // is consumed whole but does not fit a float. Either one falls through to the throw.
        if (ec == std::errc() && stop == last) return out;
    }
    throw Backend::RemoteConfigError("Remote config value '" + std::string(key) + "' is not a number: '" + text + "'");
}

// Each type has its own conversion. Float goes through the text, so ParseFloat decides what counts
// as a number and its error can name the key. An integer beyond 32 bits keeps its low bits:
// 4294967297 reads as 1. Double has no conversion and ends in the throw, so double settings are
// read as another type and widened by their getter.
SettingValue ReadFromClient(const Client::ConfigValue& value, SettingType type, std::string_view key) {
    switch (type) {
        case SettingType::Bool: return value.AsBool();
        case SettingType::Int: return static_cast<std::int32_t>(value.AsLong());  // cut to 32 bits
        case SettingType::Float: return ParseFloat(value.AsString(), key);
        case SettingType::String: return value.AsString();
        case SettingType::Double: break;
    }
    throw std::invalid_argument(std::string("Unknown type ") + ToString(type));
}

// Every piece between separators, empty ones included: "a,,b" -> {"a", "", "b"}.
std::vector<std::string> SplitAll(std::string_view text, char separator) {
    // The result is never empty: text without a separator, even empty text, gives one piece.
    // ParseSetting relies on this when it uses parts[0], and "a," gives {"a", ""}.
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        pieces.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return pieces;
        // After a trailing separator, start equals the text's length. find then reports npos and
        // substr allows that position, so the last piece is empty rather than out of range.
        start = at + 1;
    }
}

}  // namespace

FirebaseServerSettings::FirebaseServerSettings() = default;

FirebaseServerSettings::~FirebaseServerSettings() = default;

void FirebaseServerSettings::Construct(std::shared_ptr<Tesk::Core::IApplicationLifecycle> lifecycle,
                                       std::shared_ptr<Backend::RemoteConfigBackend> client,
                                       std::shared_ptr<Engine::Timers> timers, std::shared_ptr<Async::Scheduler> scheduler,
                                       std::shared_ptr<RemoteSettingsDefaults> defaults) {
    lifecycle_ = std::move(lifecycle);
    client_ = std::move(client);
    timers_ = std::move(timers);
    scheduler_ = std::move(scheduler);
    defaults_ = std::move(defaults);
    // Must stay last: ScheduleCheck does nothing while timers_ is null, and the timer's callback
    // uses scheduler_. A check that runs before any fetch has ended finds nothing pending and just
    // books the next one.
    ScheduleCheck();
}

void FirebaseServerSettings::Awake() {
    // lifecycle_ stands in for all five services, which Construct sets together.
    if (!lifecycle_) throw std::logic_error("FirebaseServerSettings woke without being injected");
    // The handler captures a bare this, so OnDestroy has to remove it; the id is kept for that,
    // with 0 meaning not registered.
    pausedListener_ = lifecycle_->AddOnApplicationPaused([this](bool paused) { OnApplicationPaused(paused); });
    // Since the listener is already in place, a resume during Wake's wait can start a fetch first.
    // Wake's own Fetch then finds fetching_ set and returns.
    scheduler_->Start(Wake(), Lifetime(), "FirebaseServerSettings.Wake");
}

// Copes with an object that was never injected or never woke: both the service and the id are
// tested. Clearing the id and the timer makes a second call do nothing.
void FirebaseServerSettings::OnDestroy() {
    if (lifecycle_ && pausedListener_ != 0) lifecycle_->RemoveOnApplicationPaused(pausedListener_);
    pausedListener_ = 0;
    // The timer itself, not the timer service: at shutdown the service may already be gone.
    if (checkTimer_) checkTimer_->Cancel();
    checkTimer_.reset();
}

// ---- Fetch and activation -------------------------------------------------------------------

Async::Task<void> FirebaseServerSettings::Wake() {
    // Entries without a value are left out, so for those keys the client gets no default from
    // here.
    std::vector<std::pair<std::string, Client::Default>> defaults;
    for (const auto& entry : defaults_->Entries())
        if (entry.value) defaults.emplace_back(entry.key, ToClientDefault(*entry.value));
    // A failure here ends the wake without a fetch; the next resume fetches.
    co_await client_->SetDefaults(std::move(defaults));
    Engine::Log::Info("Firebase fetch config awake");
    Fetch();
}

// Called on pause as well as on resume, and only the resume fetches. The "false" in the log line
// is the paused flag.
void FirebaseServerSettings::OnApplicationPaused(bool paused) {
    if (paused) return;
    Engine::Log::Info("Firebase fetch config false");
    Fetch();
}

// fetching_ stays set until Check has tried the activation, not just until the server has
// answered. If the answer comes at 10.2 s and the check runs at 11.0 s, a resume at 10.6 s is
// dropped, not queued.
void FirebaseServerSettings::Fetch() {
    if (fetching_) {
        Engine::Log::Info("Already fetching");
        return;
    }
    // Set before the task starts, so a second call is turned away however soon the scheduler runs
    // RunFetch.
    fetching_ = true;
    Engine::Log::Info("Fetching Firebase remote config");
    // Does nothing while a check is booked or running; it restarts the polling when the booked
    // timer is done but its callback never cleared checkTimer_.
    ScheduleCheck();
    scheduler_->Start(RunFetch(), Lifetime(), "FirebaseServerSettings.Fetch");
}

Async::Task<void> FirebaseServerSettings::RunFetch() {
    try {
        co_await client_->Fetch(0.0);  // a cache age of zero: always ask the server
    } catch (const std::exception& e) {
        // A failed fetch is activated all the same: the defaults (or the last values) stay.
        Engine::Log::Warning(std::string("[FirebaseServerSettings] Fetch failed: ") + e.what());
    }
    // The only result handed to Check. fetching_ is left set on purpose here, because the fetch
    // counts as over only once its values have been through activation.
    pendingFirebaseConfig_ = true;
    ScheduleCheck();
}

Async::Task<void> FirebaseServerSettings::Check() {
    // Stops ScheduleCheck from booking another check while Activate is awaited, so two activations
    // of this object cannot overlap.
    checking_ = true;
    if (pendingFirebaseConfig_) {
        bool activated = false;
        try {
            co_await client_->Activate();  // whether anything changed does not matter
            activated = true;
        } catch (const std::exception& e) {
            Engine::Log::Exception(e, "FirebaseServerSettings activation");
        }
        if (activated) Engine::Log::Info("Firebase remote config activated");
        // Even a failed activation ends this fetch: the next resume may fetch again, and the
        // boot chain waiting for readiness goes on with the values the client has.
        configValueCache_.clear();
        // The flags change before the events are raised, so a handler already sees IsReady() true,
        // reads fresh values through the emptied cache and may cause a new fetch.
        fetching_ = false;
        pendingFirebaseConfig_ = false;
        // Never goes back to false: later fetches leave the service ready while they run.
        isFetched_ = true;
        // After a failed activation the service turns ready without an event, so code that waits
        // for readiness has to look at IsReady() and not only listen.
        if (activated) {
            onSettingsUpdated_.Raise("FirebaseServerSettings.OnSettingsUpdated", *this);
            onCoreSettingsUpdated_.Raise("FirebaseServerSettings.OnCoreSettingsUpdated", *this);
        }
    }
    // Has to be cleared before ScheduleCheck, which returns at once while it is set; in the other
    // order the polling would end here.
    checking_ = false;
    ScheduleCheck();
}

void FirebaseServerSettings::ScheduleCheck() {
    // A running check books its successor itself, there is no timer service before Construct, and
    // a destroyed object must not be called back.
    if (checking_ || !timers_ || IsDestroyed()) return;
    if (checkTimer_ && !checkTimer_->IsDone()) return;
    // One-shot rather than looped: the next second starts counting only after a check has
    // finished, so a slow activation delays later checks instead of piling them up. As it counts
    // game time, fetched values stay pending while that time stands still.
    checkTimer_ = timers_->Register(
        kCheckIntervalSeconds,
        [this] {
            // Dropped before Check starts, so that the ScheduleCheck at its end does not take this
            // timer for one still booked.
            checkTimer_.reset();
            scheduler_->Start(Check(), Lifetime(), "FirebaseServerSettings.Check");
        },
        {}, /*looped*/ false, /*realTime*/ false, Lifetime());
}

// ---- Reads ----------------------------------------------------------------------------------

const SettingValue& FirebaseServerSettings::ReadCachedValue(std::string_view key, SettingType type) {
    // KeyHash and std::equal_to<> are both transparent, which lets the string_view be looked up
    // without building a std::string.
    if (auto it = configValueCache_.find(key); it != configValueCache_.end()) {
        // The first read fixes the type until the cache is emptied. A key read as int and then as
        // float throws, even though the number itself would convert.
        if (TypeOf(it->second) != type)
            throw SettingCastError("Setting '" + std::string(key) + "' was read as " + ToString(TypeOf(it->second)) +
                                   " and cannot be read as " + ToString(type));
        return it->second;
    }
    // If the conversion throws, nothing has been stored, and the next read asks the client again.
    SettingValue value = ReadFromClient(client_->GetValue(key), type, key);
    // The returned reference survives later insertions, since std::unordered_map does not move its
    // elements, but not the clear() in Check. Callers that keep the value past an activation need
    // a copy.
    return configValueCache_.emplace(std::string(key), std::move(value)).first->second;
}

// The two events keep separate handler lists, so an id belongs to the Remove method of the same
// event.
FirebaseServerSettings::ListenerId FirebaseServerSettings::AddOnSettingsUpdated(
    std::function<void(Pebblefen::Scripts::IServerSettings&)> handler) {
    return onSettingsUpdated_.Add(std::move(handler));
}

void FirebaseServerSettings::RemoveOnSettingsUpdated(ListenerId id) { onSettingsUpdated_.Remove(id); }

FirebaseServerSettings::ListenerId FirebaseServerSettings::AddOnCoreSettingsUpdated(
    std::function<void(Tesk::Core::Data::ICoreServerSettings&)> handler) {
    return onCoreSettingsUpdated_.Add(std::move(handler));
}

void FirebaseServerSettings::RemoveOnCoreSettingsUpdated(ListenerId id) { onCoreSettingsUpdated_.Remove(id); }

// Looks the version up as exact text: with "1.0:a,1.1:b", version "1.1" gives "b", while "1.1.0"
// gives the default.
std::string FirebaseServerSettings::GetSettingForVersion(std::string_view setting, std::string_view playerVersion,
                                                         std::string_view defaultValue) {
    // Needed because ParseSetting rejects empty text: it would see one empty piece without a ':'.
    if (setting.empty()) return std::string(defaultValue);
    try {
        // The whole setting is parsed before the lookup, so one malformed piece spoils it even
        // when the wanted version's own piece is fine.
        const auto versions = ParseSetting(setting);
        auto it = versions.find(std::string(playerVersion));
        return it != versions.end() ? it->second : std::string(defaultValue);
    } catch (const std::exception&) {
        Engine::Log::Error("Error parsing setting " + std::string(setting));
        return std::string(defaultValue);
    }
}

// Turns "a:1,b:2" into {a: 1, b: 2}. Nothing is trimmed, so a space after a comma becomes part of
// the next name. A trailing comma leaves an empty piece, which throws.
std::map<std::string, std::string> FirebaseServerSettings::ParseSetting(std::string_view setting) {
    std::map<std::string, std::string> out;
    for (const auto& piece : SplitAll(setting, ',')) {
        auto parts = SplitAll(piece, ':');
        if (parts.size() < 2) throw SettingFormatError("Setting piece '" + piece + "' has no ':'");
        // Only the first two parts count: "a:b:c" stores b under a. emplace does not overwrite, so
        // a false second means that the name was already there.
        if (!out.emplace(parts[0], parts[1]).second)
            throw SettingFormatError("Setting name '" + parts[0] + "' is listed twice");
    }
    return out;
}

// Lists the names of the in-code defaults; a key that exists only on the server does not appear.
std::vector<std::string> FirebaseServerSettings::Keys() { return defaults_->Keys(); }

// Goes past the cache, so it can give the text of a key already cached as another type, and it
// fixes no type for later reads.
std::string FirebaseServerSettings::GetValueOrDefault(std::string_view key) { return client_->GetValue(key).AsString(); }

// Each of these reads the key named like the property, as the property's type.
#define PF_SETTING(Type, Name) \
    Type FirebaseServerSettings::Name() { return GetCachedValue<Type>(#Name); }

// ---- IServerSettings ----
PF_SETTING(int, RollingLtvDays)
PF_SETTING(int, GemCostWelcomeBack)
PF_SETTING(int, StartingGemBalance)
PF_SETTING(int, StartingEnergyBalance)
PF_SETTING(std::string, RewardedButtonLayouts)
PF_SETTING(std::string, MovePromptText)
PF_SETTING(std::string, ShowOnScreenStick)
PF_SETTING(bool, RemoteCommands)
PF_SETTING(bool, ItemCachesEnabled)
PF_SETTING(int, ItemCachesMinCompletedIslands)
PF_SETTING(int, ItemCacheCooldownInMinutes)
PF_SETTING(int, OrderRefreshInMinutes)
PF_SETTING(int, EnergyCostInitial)
PF_SETTING(int, EnergyCostMax)
PF_SETTING(int, EnergyRegenCap)
PF_SETTING(int, EnergyRegenIntervalSeconds)
PF_SETTING(int, FreeEnergyRefreshes)
PF_SETTING(int, FreeProducerRefreshes)
PF_SETTING(std::string, AssetVariant)
PF_SETTING(std::string, AssetVersion)
PF_SETTING(int, MinimumLevelForXpDrop)
PF_SETTING(int, CloudSaveIntervalMinutes)
PF_SETTING(bool, CloudSaveEnabled)
PF_SETTING(bool, CloudRestoreEnabled)
PF_SETTING(bool, CheckForAssetUpdates)
PF_SETTING(int, AchievementsMinimumPlayerLevel)
PF_SETTING(std::string, MovementType)
PF_SETTING(bool, ShowEnergyOnInteractionPoints)
PF_SETTING(int, AdWatchEnergyRefillAmount)
PF_SETTING(int, AdWatchEnergyRefillDailyMax)
PF_SETTING(std::string, AdWatchTaskTriggers)
PF_SETTING(int, AdWatchProducerRushDailyMax)
PF_SETTING(int, AdWatchProducerRushGemThreshold)
PF_SETTING(int, AdWatchBubblePopDailyMax)
PF_SETTING(int, AdWatchBubblePopGemThreshold)
PF_SETTING(int, AdWatchRefreshShopDailyMax)
PF_SETTING(std::string, AdventuresVariant)
PF_SETTING(std::string, DynamicOrdersTaskTrigger)
PF_SETTING(std::string, SocialFeedOrderTrigger)
PF_SETTING(bool, IdentityEnabled)
PF_SETTING(bool, IsTipJarEnabled)
PF_SETTING(bool, IsDialogEnabled)
PF_SETTING(bool, IsSocialEnabled)
PF_SETTING(bool, IsGrandOpeningEnabled)
PF_SETTING(std::string, GrandOpeningTaskTrigger)
PF_SETTING(bool, GrandOpeningExclusiveEvents)
PF_SETTING(bool, GrandOpeningWindDownHorizon)
PF_SETTING(bool, IsOrderErrorPanicEnabled)
PF_SETTING(std::string, CommunityEventTrigger)
PF_SETTING(std::string, CommunityEventMergeCurrencyStrategy)
PF_SETTING(std::string, CommunityEventDeterministicCurrencyByLevel)
PF_SETTING(int, CommunityEventLinearMinLevel)
PF_SETTING(int, CommunityEventLinearScalingFactor)
PF_SETTING(std::string, CollectionsTrigger)
PF_SETTING(std::string, CardPackEventTrigger)
PF_SETTING(std::string, BonusButtonEventTrigger)
PF_SETTING(std::string, CosmeticProgressionEventTrigger)
PF_SETTING(float, OrderPointMultiplier)
PF_SETTING(float, EndgamePointMultiplier)
PF_SETTING(float, CosmeticProgressionPointMultiplier)
PF_SETTING(float, CosmeticProgressionPointConversion)
PF_SETTING(float, RewardTrackTileMultiplier)
PF_SETTING(std::string, BoardHealthSettings)
PF_SETTING(std::string, EventTaskTriggers)
PF_SETTING(std::string, OnboardingImprovements)
PF_SETTING(float, BubbleSpawnChance)
PF_SETTING(float, ProducerEventTileSpawnChance)
PF_SETTING(int, EnergyBoostUnlockLevel)
PF_SETTING(int, EnergyBoostUnlockLevel2)
PF_SETTING(std::string, LastNarrativeTask)
PF_SETTING(std::string, FirstNoNarrativeTask)
PF_SETTING(std::string, CloudSavePromptTrigger)
PF_SETTING(bool, IsDiscordEnabled)
PF_SETTING(bool, IsCollectionHistoryEnabled)
PF_SETTING(bool, IsEmailLinkEnabled)
PF_SETTING(std::string, DiscordUrl)
PF_SETTING(std::string, NewsUnlockTask)
PF_SETTING(int, CloudSaveTimeoutSeconds)
PF_SETTING(bool, ServerDateWarning)
PF_SETTING(std::string, ShopHintTaskTrigger)
PF_SETTING(bool, FirebaseDependencyCheck)
PF_SETTING(float, BootLoadingPriorityChance)
PF_SETTING(float, BootGcCollectChance)
PF_SETTING(bool, AutoRepairProducers)
PF_SETTING(bool, AutoRepairRetirement)
PF_SETTING(bool, UseRetirementCleanup)
PF_SETTING(bool, AutomaticRetirement)
PF_SETTING(std::string, DynamicOrderRequirementWeights)
PF_SETTING(int, StickerBookGemRewardAmount)
PF_SETTING(std::string, StickerBookTaskTrigger)
PF_SETTING(bool, IsSuggestedFriendsEnabled)
PF_SETTING(bool, IsPrestigeCollectionAvailable)
PF_SETTING(float, BonusButtonEventPercentage)
PF_SETTING(bool, IsPitySystemEnabled)
PF_SETTING(int, ProfileLikeCooldownHours)
PF_SETTING(int, MaxSavedFriends)
PF_SETTING(bool, IsProfileLikeFeedEnabled)
PF_SETTING(std::string, ThriftShopEventTrigger)
PF_SETTING(float, ThriftShopPointMultiplier)
PF_SETTING(float, DuelPointScale)
PF_SETTING(float, DuelPointExponent)
PF_SETTING(bool, DuelAutoStartNextRound)
PF_SETTING(bool, DuelRematchStaleLoss)
PF_SETTING(int, ThriftShopRefreshIntervalHours)
PF_SETTING(std::string, ThriftShopCurrency)

float FirebaseServerSettings::EnergyCostMultiplier() {
    // Read as an int and then converted, so the multiplier is a whole number. Reading this key as
    // a float elsewhere would clash with the cached type.
    return static_cast<float>(GetCachedValue<int>("EnergyCostMultiplier"));
}

// The power-merge rules are fixed; their keys are kept only as defaults.
bool FirebaseServerSettings::IsPowerMergeEnabled() { return true; }
int FirebaseServerSettings::PowerMergeThreshold() { return 4; }
bool FirebaseServerSettings::IsAutoPowerMerge() { return false; }
std::string FirebaseServerSettings::PowerMergeType() { return "Both"; }

// ---- ICoreServerSettings ----
PF_SETTING(bool, PerfMonEnabled)
PF_SETTING(float, PerfMonChance)
PF_SETTING(std::string, PerfMonDeviceOverrides)
PF_SETTING(bool, ShowBannerAds)
PF_SETTING(int, PromotionRefreshInterval)
PF_SETTING(std::string, PromotionConfigUrl)
PF_SETTING(int, NetworkStatusInterval)
PF_SETTING(std::string, NetworkStatusUrl)
PF_SETTING(bool, ShinyRewardedButtons)
PF_SETTING(bool, EnableFirebaseScreenNameEvents)
PF_SETTING(std::string, FeedUrl)
PF_SETTING(bool, IsSurveyEnabled)
PF_SETTING(std::string, SurveyConfigUrl)
PF_SETTING(int, SurveyGemRewardAmount)
PF_SETTING(int, SurveyCooldownHours)
PF_SETTING(std::string, ForcedVersion)
PF_SETTING(std::string, PromptVersion)
PF_SETTING(std::string, AppUpdateUrlAndroid)
PF_SETTING(std::string, AppUpdateUrlApple)
PF_SETTING(std::string, DynamicLinkConfigUrl)
PF_SETTING(std::string, TwelveTraitsSurveyId)
PF_SETTING(std::string, TwelveTraitsApiKey)

std::vector<std::string> FirebaseServerSettings::EnabledPrompts() {
    const auto text = GetCachedValue<std::string>("EnabledPrompts");
    // Without this, SplitAll would turn empty text into one prompt with an empty name. Empty
    // pieces inside a non-empty list are kept.
    if (text.empty()) return {};
    return SplitAll(text, ',');
}

// ---- IOfferServerSettings, ISingularServerSettings ----
PF_SETTING(std::string, OfferConfigUrl)

double FirebaseServerSettings::OfferCooldownHours() { return GetCachedValue<int>("OfferCooldownHours"); }

double FirebaseServerSettings::AccumulatedAdRevenueThreshold() {
    // Read as a float because ReadFromClient has no conversion for Double. The widened result has
    // float precision: a configured 0.1 comes back as about 0.1000000015.
    return GetCachedValue<float>("AccumulatedAdRevenueThreshold");
}

// ---- Its own ----
PF_SETTING(std::string, FreeCurrencyBonusConfig)
PF_SETTING(bool, FreeCurrencyBonusEnabled)
PF_SETTING(std::string, IdleMovePromptText)
PF_SETTING(std::string, MovePromptAnimationType)
PF_SETTING(std::string, TileConfig)
PF_SETTING(std::string, ShopConfig)
PF_SETTING(bool, ShowTaskCardInMainHud)
PF_SETTING(bool, ForceClearAssetCache)
PF_SETTING(int, FriendInactivityThresholdHours)
PF_SETTING(std::string, VariantConfig)
PF_SETTING(bool, RawEvents)

#undef PF_SETTING

}  // namespace TeskCore::Util
