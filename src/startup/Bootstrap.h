#pragma once
// The boot scene's one component: runs the boot chain when the scene starts. It prepares local
// state, checks that a content host answers, waits for the remote settings, signs the player in,
// settles which local player id belongs to this device, and starts content loading. Where
// something essential fails it shows the error panel, whose Retry reloads the boot scene with
// the next content host.
#include <memory>
#include <optional>
#include <string>

#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Async {
class Scheduler;
}
namespace Backend {
class IAuthentication;
class LocalBackend;
}
namespace Engine {
class ContentSystem;
class DeviceInfo;
class Preferences;
struct SceneOperation;
class Slider;
class Text;
class WebRequests;
}  // namespace Engine
namespace Tesk::Core::Analytics {
class IAnalyticsProvider;
}
namespace Tesk::Core::Config {
class FirebaseDependencies;
}
namespace Tesk::Core::Save {
class IFileIO;
}
namespace Tesk::Core::System {
class AddressableAssetLoader;
class Versioning;
}  // namespace Tesk::Core::System
namespace Tesk::Core::Time {
class LoadTimeTracker;
}
namespace Tesk::Core::Util {
class ICrashReporter;
class IExceptionHandler;
}  // namespace Tesk::Core::Util
namespace Tesk::Core::Util::Locale {
class ILocalizedTextProvider;
class LocalizedTextLoader;
}  // namespace Tesk::Core::Util::Locale
namespace Pebblefen::Scripts {
class IServerSettings;
}
namespace Pebblefen::Scripts::System {
class AppExitDiagnostics;
class AuthDiagnostics;
}  // namespace Pebblefen::Scripts::System

namespace Engine {
class IRandomSource;
}
namespace Pebblefen {

class CdnConfig;
class IAuthenticationProvider;
using Engine::IRandomSource;

class Bootstrap : public Engine::Component {
public:
    static constexpr float SignInTimeoutSeconds = 30;
    static constexpr float ProviderInitTimeoutSeconds = 20;
    static constexpr double RestoredUserRefreshSeconds = 5;

    // Set in the scene.
    Engine::Ref<Engine::GameObject> ErrorPanel;
    Engine::Ref<Engine::GameObject> CloudSavePanel;
    Engine::Ref<Engine::GameObject> EnvironmentPanel;
    Engine::Ref<Engine::Text> StatusText;
    Engine::Ref<Engine::Text> VersionText;
    Engine::Ref<Engine::Text> UserIdText;
    Engine::Ref<Engine::Slider> Progress;
    std::string scene = "Preloader";  // the preload scene the chain ends in

    struct Services {
        std::shared_ptr<Scripts::IServerSettings> serverSettings;
        std::shared_ptr<Tesk::Core::Analytics::IAnalyticsProvider> analyticsProvider;
        std::shared_ptr<Tesk::Core::System::Versioning> versioning;
        std::shared_ptr<Tesk::Core::Time::LoadTimeTracker> loadTimeTracker;
        std::shared_ptr<Tesk::Core::Config::FirebaseDependencies> firebaseDependencies;
        std::shared_ptr<Tesk::Core::Util::Locale::ILocalizedTextProvider> textProvider;
        std::shared_ptr<Tesk::Core::Util::Locale::LocalizedTextLoader> textLoader;
        std::shared_ptr<IAuthenticationProvider> authenticationProvider;
        std::shared_ptr<Tesk::Core::Save::IFileIO> fileIO;
        std::shared_ptr<Tesk::Core::System::AddressableAssetLoader> assetLoader;
        std::shared_ptr<Backend::IAuthentication> auth;
        std::shared_ptr<Backend::LocalBackend> backend;
        std::shared_ptr<Engine::Preferences> preferences;
        std::shared_ptr<Engine::WebRequests> web;
        std::shared_ptr<Engine::ContentSystem> content;
        std::shared_ptr<Async::Scheduler> scheduler;
        std::shared_ptr<Scripts::System::AuthDiagnostics> authDiagnostics;
        std::shared_ptr<Scripts::System::AppExitDiagnostics> appExitDiagnostics;
        std::shared_ptr<Tesk::Core::Util::ICrashReporter> crashReporter;  // may be null
        std::shared_ptr<IRandomSource> random;
        std::shared_ptr<Engine::DeviceInfo> device;  // may be null
        std::shared_ptr<Tesk::Core::Util::IExceptionHandler> exceptionHandler;  // may be null
    };

    void Construct(std::shared_ptr<Scripts::IServerSettings> serverSettings,
                   std::shared_ptr<Tesk::Core::Analytics::IAnalyticsProvider> analyticsProvider,
                   std::shared_ptr<Tesk::Core::System::Versioning> versioning,
                   std::shared_ptr<Tesk::Core::Time::LoadTimeTracker> loadTimeTracker,
                   std::shared_ptr<Tesk::Core::Config::FirebaseDependencies> firebaseDependencies,
                   std::shared_ptr<Tesk::Core::Util::Locale::ILocalizedTextProvider> textProvider,
                   std::shared_ptr<Tesk::Core::Util::Locale::LocalizedTextLoader> textLoader,
                   std::shared_ptr<IAuthenticationProvider> authenticationProvider,
                   std::shared_ptr<Tesk::Core::Save::IFileIO> fileIO,
                   std::shared_ptr<Tesk::Core::System::AddressableAssetLoader> assetLoader,
                   std::shared_ptr<Backend::LocalBackend> backend, std::shared_ptr<Engine::Preferences> preferences,
                   std::shared_ptr<Engine::WebRequests> web, std::shared_ptr<Engine::ContentSystem> content,
                   std::shared_ptr<Async::Scheduler> scheduler,
                   std::shared_ptr<Scripts::System::AuthDiagnostics> authDiagnostics,
                   std::shared_ptr<Scripts::System::AppExitDiagnostics> appExitDiagnostics,
                   std::shared_ptr<IRandomSource> random, Di::Optional<Tesk::Core::Util::ICrashReporter> crashReporter,
                   Di::Optional<Engine::DeviceInfo> device,
                   Di::Optional<Tesk::Core::Util::IExceptionHandler> exceptionHandler);

    void Start() override;

    // The base address of the content host in use; kept across reloads of the boot scene.
    static const std::string& CdnBaseUrl();
    static void SetCdnBaseUrl(std::string url);

    Async::Task<bool> ConnectivityCheck();
    // The error panel's retry button.
    void Retry();
    std::string GetLinkProvider() const;
    void ShowLastKnownUserId();
    void ShowConfirmedUserId(const std::string& userId);
    void UpdateVersionText();
    void ClearStaleAssetCacheOnBuildChange();
    void DeleteLocalSaveFiles();

    // Content loading, the chain's last stage: the content variant and version, catalog updates,
    // the "Preload" download with its progress in megabytes, the boot preloads as one group, then
    // the preload scene. Any failure ends in the error panel with Retry.
    Async::Task<void> LoadAsync();
    // Replaces the boot scene with the preload scene. The boot scene is gone by the time a
    // failed load is known, so that ends on the fatal error screen, whose Retry boots again.
    void LoadNextScene();
    // True (after reporting it and showing its code in the status line) when `error` is set.
    bool CheckError(const std::exception_ptr& error);
    void ReportAssetLoadBreakdown(double seconds, int frames, float stall, float maxFrame);

    static constexpr double StallSeconds = 0.05;
    static constexpr float ProgressRefreshGrowth = 1.05f;
    static constexpr int BreakdownItems = 8;

    // The chain's stop: the error panel with Retry.
    void ShowError();

private:
    Async::Task<void> RunChain();
    Async::Task<void> Chain();
    Async::Task<void> SignIn(std::string& restoredId);
    Async::Task<void> RefreshRestoredUser(std::string userId);
    Async::Task<void> RetryAfterPause();
    static Async::Task<void> WaitForNextScene(std::shared_ptr<Engine::SceneOperation> op, Services s);
    void OnPreloadsCompleted(bool failed, const std::string& message);
    void Status(const char* key);
    void MarkStart(const char* step);
    void MarkEnd(const char* step);
    void SettleLocalPlayerId(const std::string& userId);
    void Report(const std::exception& e);
    std::string UserId() const;

    Services s_;
    std::shared_ptr<CdnConfig> cdnConfig_;
    std::optional<Engine::Color> confirmedUserIdColor_;
    // The measurement of the boot preloads, shared with the group's completion handler.
    double assetLoadStart_ = 0;
    int assetLoadFrames_ = 0;
    float assetLoadStall_ = 0;
    float assetLoadMaxFrame_ = 0;
};

}  // namespace Pebblefen
