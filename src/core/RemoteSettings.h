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
// It is the one store of the remote settings (IServerSettings); the framework's services read
// their keys through ICoreServerSettings and IOfferServerSettings, the game's features through
// views of their own over the store.
//
// A component on an object of its own, made eagerly by its container (once per container that
// binds it, each with its own cache, flags and poll; all share the one remote-config client):
//   Container.BindInterfacesAndSelfTo<Pebblefen::Core::RemoteSettings>().FromNewComponentOnNewObject().NonLazy();
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/IServerSettings.h"
#include "core/RemoteSettingsDefaults.h"
#include "core/SettingValue.h"
#include "framework/core/EventHandlers.h"
#include "framework/core/ICoreServerSettings.h"
#include "framework/core/IOfferServerSettings.h"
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
namespace Pebblefen::Framework::Core {
class IApplicationLifecycle;
}  // namespace Pebblefen::Framework::Core

namespace Pebblefen::Core {

class RemoteSettings final : public Engine::Component,
                             public Core::IServerSettings,
                             public Framework::Core::ICoreServerSettings,
                             public Framework::Core::IOfferServerSettings {
public:
    using Interfaces = Di::Interfaces<Core::IServerSettings, Framework::Core::ICoreServerSettings,
                                      Framework::Core::IOfferServerSettings>;
    using ListenerId = Core::IServerSettings::ListenerId;

    // Game seconds between two activation checks.
    static constexpr double kCheckIntervalSeconds = 1.0;

    RemoteSettings();
    ~RemoteSettings() override;

    void Construct(std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle,
                   std::shared_ptr<Backend::RemoteConfigBackend> client, std::shared_ptr<Engine::Timers> timers,
                   std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<RemoteSettingsDefaults> defaults);
    void Awake() override;
    void OnDestroy() override;

    // ---- Shared by the interfaces ----
    bool IsReady() const override { return isFetched_; }

    // ---- IServerSettings ----
    const SettingValue& ReadCachedValue(std::string_view key, SettingType type) override;
    ListenerId AddOnSettingsUpdated(std::function<void(Core::IServerSettings&)> handler) override;
    void RemoveOnSettingsUpdated(ListenerId id) override;
    std::string GetSettingForVersion(std::string_view setting, std::string_view playerVersion,
                                     std::string_view defaultValue) override;
    std::map<std::string, std::string> ParseSetting(std::string_view setting) override;

    // ---- ICoreServerSettings ----
    bool PerfMonEnabled() override;
    float PerfMonChance() override;
    std::string PerfMonDeviceOverrides() override;
    ListenerId AddOnCoreSettingsUpdated(std::function<void(Framework::Core::ICoreServerSettings&)> handler) override;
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

    // ---- Its own ----
    const RemoteSettingsDefaults& DefaultSettings() const { return *defaults_; }

    // A fetch has been asked for and its activation has not run yet.
    bool IsFetching() const { return fetching_; }
    // A fetch has ended and its values wait for the next check.
    bool HasPendingConfig() const { return pendingServerConfig_; }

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

    std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle_;
    std::shared_ptr<Backend::RemoteConfigBackend> client_;
    std::shared_ptr<Engine::Timers> timers_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<RemoteSettingsDefaults> defaults_;

    std::unordered_map<std::string, SettingValue, KeyHash, std::equal_to<>> configValueCache_;
    Framework::Core::EventHandlers<Core::IServerSettings&> onSettingsUpdated_;
    Framework::Core::EventHandlers<Framework::Core::ICoreServerSettings&> onCoreSettingsUpdated_;
    std::shared_ptr<Engine::Timer> checkTimer_;
    std::uint64_t pausedListener_ = 0;
    bool pendingServerConfig_ = false;
    bool isFetched_ = false;
    bool fetching_ = false;
    bool checking_ = false;
};

}  // namespace Pebblefen::Core
