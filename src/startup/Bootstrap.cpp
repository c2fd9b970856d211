#include "startup/Bootstrap.h"

#include <filesystem>
#include <fstream>

#include "accounts/IAuthenticationProvider.h"
#include "core/AppExitDiagnostics.h"
#include "core/AuthDiagnostics.h"
#include "core/ILocalizedTextProvider.h"
#include "core/IServerSettings.h"
#include "core/LocalizedTextLoader.h"
#include "core/PebblefenEvents.h"
#include "core/framework/FirebaseDependencies.h"
#include "core/framework/IAnalyticsProvider.h"
#include "core/framework/ICrashReporter.h"
#include "core/framework/LoadTimeTracker.h"
#include "core/framework/Versioning.h"
#include "data/RandomUtil.h"
#include "data/framework/DataReset.h"
#include "data/framework/IFileIO.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/LocalBackend.h"
#include "platform/base/Log.h"
#include "platform/content/ContentSystem.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WebRequests.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/CdnConfig.h"
#include "ui/framework/AddressableAssetLoader.h"
#include "ui/framework/TextAsset.h"

namespace Pebblefen {

PF_INJECTABLE_COMPONENT(Bootstrap, "Bootstrap",
                        .Field("ErrorPanel", &Bootstrap::ErrorPanel)
                        .Field("CloudSavePanel", &Bootstrap::CloudSavePanel)
                        .Field("EnvironmentPanel", &Bootstrap::EnvironmentPanel)
                        .Field("StatusText", &Bootstrap::StatusText)
                        .Field("VersionText", &Bootstrap::VersionText)
                        .Field("UserIdText", &Bootstrap::UserIdText)
                        .Field("Progress", &Bootstrap::Progress)
                        .Field("scene", &Bootstrap::scene));

namespace {
using Game::PebblefenEvents;
using Parameters = Tesk::Core::Analytics::EventParameters;

// Process-wide: they survive reloads of the boot scene.
std::string& BaseUrlStore() {
    static std::string url;
    return url;
}
// The host a retry moved to; the next chain uses it instead of drawing one.
std::optional<int>& RetryHost() {
    static std::optional<int> index;
    return index;
}

Engine::Color Dimmed(Engine::Color c) {
    c.a *= 0.5f;
    return c;
}
}  // namespace

const std::string& Bootstrap::CdnBaseUrl() { return BaseUrlStore(); }
void Bootstrap::SetCdnBaseUrl(std::string url) { BaseUrlStore() = std::move(url); }

void Bootstrap::Construct(std::shared_ptr<Scripts::IServerSettings> serverSettings,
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
                          std::shared_ptr<IRandomSource> random,
                          Di::Optional<Tesk::Core::Util::ICrashReporter> crashReporter) {
    s_.serverSettings = std::move(serverSettings);
    s_.analyticsProvider = std::move(analyticsProvider);
    s_.versioning = std::move(versioning);
    s_.loadTimeTracker = std::move(loadTimeTracker);
    s_.firebaseDependencies = std::move(firebaseDependencies);
    s_.textProvider = std::move(textProvider);
    s_.textLoader = std::move(textLoader);
    s_.authenticationProvider = std::move(authenticationProvider);
    s_.fileIO = std::move(fileIO);
    s_.assetLoader = std::move(assetLoader);
    s_.backend = std::move(backend);
    s_.auth = std::shared_ptr<Backend::IAuthentication>(s_.backend, &s_.backend->Auth());
    s_.preferences = std::move(preferences);
    s_.web = std::move(web);
    s_.content = std::move(content);
    s_.scheduler = std::move(scheduler);
    s_.authDiagnostics = std::move(authDiagnostics);
    s_.appExitDiagnostics = std::move(appExitDiagnostics);
    s_.random = std::move(random);
    s_.crashReporter = crashReporter.Shared();
}

void Bootstrap::Start() {
    if (auto* panel = ErrorPanel.Get()) {
        if (auto* retry = panel->Find("btnRetry"))
            if (auto* button = retry->GetComponent<Engine::Button>())
                button->onClick.AddListener([this] { Retry(); }, Lifetime());
    }
    s_.scheduler->Start(RunChain(), Lifetime(), "boot chain");
}

void Bootstrap::Status(const char* key) {
    if (auto* t = StatusText.Get()) t->text = s_.textProvider->GetLocalString(key);
}
void Bootstrap::MarkStart(const char* step) { s_.loadTimeTracker->StartEvent(step); }
void Bootstrap::MarkEnd(const char* step) { s_.loadTimeTracker->EndEvent(step); }

std::string Bootstrap::UserId() const {
    auto user = s_.auth->CurrentUser();
    return user ? user->UserId : std::string();
}

void Bootstrap::Report(const std::exception& e) {
    Engine::Log::Exception(e, "Bootstrap");
    if (s_.crashReporter) s_.crashReporter->RecordException("Exception", e.what(), "Bootstrap");
}

void Bootstrap::ShowError() {
    if (auto* p = ErrorPanel.Get()) p->SetActive(true);
}

// Every failure inside the chain ends here: logged, reported and shown as the error panel with
// Retry, so no step can leave the boot screen hanging.
Async::Task<void> Bootstrap::RunChain() {
    try {
        co_await Chain();
    } catch (const std::exception& e) {
        Report(e);
        try {
            Status("ERROR_OCCURRED");
        } catch (...) {
        }
        ShowError();
    }
}

Async::Task<void> Bootstrap::Chain() {
    auto& prefs = *s_.preferences;
    ShowLastKnownUserId();
    prefs.SetInt("SessionPurchase", 0);
    co_await Tesk::Core::Save::DataReset::FinishLocal(*s_.fileIO, prefs);

    MarkStart("Bootstrap");
    MarkStart("Notifications");
    MarkEnd("Notifications");

    MarkStart("BuildNumber");
    co_await s_.versioning->InitBuildNumber();
    UpdateVersionText();
    MarkEnd("BuildNumber");

    ClearStaleAssetCacheOnBuildChange();

    MarkStart("NetworkCheck");
    s_.assetLoader->ReleaseAll();
    {
        auto strings = s_.assetLoader->PreloadAssetLabelAsync<Tesk::Core::System::TextAsset>("BootstrapStrings");
        std::function<bool()> done = [strings] { return strings.IsDone(); };
        co_await s_.scheduler->WaitUntil(done);
        if (strings.Failed()) throw std::runtime_error("BootstrapStrings could not be loaded: " + strings.ErrorMessage());
    }
    s_.textProvider->Clear();
    s_.textProvider->Load(s_.textLoader->GetText("BootstrapStrings"));

    if (!s_.assetLoader->IsLoaded("CdnConfig")) {
        auto cdn = s_.assetLoader->PreloadAssetAsync<CdnConfig>("CdnConfig");
        std::function<bool()> done = [cdn] { return cdn.IsDone(); };
        co_await s_.scheduler->WaitUntil(done);
        if (cdn.Failed()) throw std::runtime_error("CdnConfig could not be loaded: " + cdn.ErrorMessage());
    }
    cdnConfig_ = s_.assetLoader->GetAsset<CdnConfig>("CdnConfig");
    if (RetryHost()) {
        cdnConfig_->Current = *RetryHost();
        RetryHost().reset();
    } else {
        cdnConfig_->Randomize(*s_.random);
    }
    SetCdnBaseUrl(cdnConfig_->BaseUrl());

    bool ok = co_await ConnectivityCheck();
    MarkEnd("NetworkCheck");
    if (!ok) {
        ShowError();
        co_return;
    }

    MarkStart("ServerSettings");
    {
        std::function<bool()> ready = [settings = s_.serverSettings] { return settings->IsReady(); };
        co_await s_.scheduler->WaitUntil(ready);
    }
    MarkEnd("ServerSettings");

    if (prefs.GetInt("FirebaseDependencyCheck", 1) >= 0 && s_.serverSettings->FirebaseDependencyCheck()) {
        Status("CHECK_DEPENDENCIES");
        prefs.SetInt("FirebaseDependencyCheck", 0);
        prefs.Save();
        MarkStart("FirebaseDependencyCheck");
        co_await s_.firebaseDependencies->CheckDependencies();
        MarkEnd("FirebaseDependencyCheck");
    }
    prefs.SetInt("FirebaseDependencyCheck", 1);

    MarkStart("Authentication");
    if (auto* v = VersionText.Get()) v->text.clear();
    Status("AUTHENTICATING");

    std::string restoredId;
    try {
        co_await SignIn(restoredId);
    } catch (const std::exception& e) {
        Report(e);
        ShowError();
        co_return;
    }
    auto user = s_.auth->CurrentUser();
    if (!user) {
        std::string shown = restoredId.empty() ? "none" : restoredId;
        Engine::Log::Error("[Bootstrap] No Firebase user after sign-in (restored user " + shown + ")");
        s_.authDiagnostics->ReportRestoredUserLost(restoredId);
        if (s_.crashReporter)
            s_.crashReporter->RecordException("InvalidOperationException",
                                              "No Firebase user after sign-in (restored user " + shown + ")", "Bootstrap");
        ShowError();
        co_return;
    }
    const std::string userId = user->UserId;

    ShowConfirmedUserId(userId);
    s_.analyticsProvider->Init();
    s_.analyticsProvider->SetUserId(userId);
    s_.authenticationProvider->Init();
    {
        double deadline = s_.scheduler->Now().realTime + ProviderInitTimeoutSeconds;
        std::function<bool()> ready = [this, deadline] {
            return (s_.authenticationProvider->IsInited() && s_.analyticsProvider->IsReady()) ||
                   s_.scheduler->Now().realTime >= deadline;
        };
        co_await s_.scheduler->WaitUntil(ready);
        bool authReady = s_.authenticationProvider->IsInited(), analyticsReady = s_.analyticsProvider->IsReady();
        if ((!authReady || !analyticsReady) && s_.crashReporter) {
            auto flag = [](bool b) { return b ? std::string("True") : std::string("False"); };
            s_.crashReporter->RecordException("TimeoutException",
                                              "Boot providers not ready after 20s (authentication " + flag(authReady) +
                                                  ", analytics " + flag(analyticsReady) + ")",
                                              "Bootstrap");
        }
    }
    s_.authDiagnostics->Attach(s_.analyticsProvider);
    if (s_.crashReporter) s_.crashReporter->SetUserId(userId);
    s_.analyticsProvider->SetUserProperty("Build", "Release");

    const auto firstOpen = s_.fileIO->SaveFolder() / "first_open";
    if (!std::filesystem::exists(firstOpen)) {
        s_.analyticsProvider->SendEvent(Game::ToString(PebblefenEvents::FirstOpen), {});
        std::ofstream(firstOpen).flush();
    }
    s_.analyticsProvider->SendEvent(Game::ToString(PebblefenEvents::Account),
                                    Parameters{{"Type", "ColdBoot"}, {"ProviderId", GetLinkProvider()}, {"Id", userId}});
    s_.appExitDiagnostics->Report(*s_.analyticsProvider);

    SettleLocalPlayerId(userId);

    MarkEnd("Authentication");
    MarkStart("CloudSave");
    co_await Tesk::Core::Save::DataReset::FinishCloud(prefs, userId);
    // The cloud-save gate comes with the cloud backup; until then every boot goes on from here.
    Status("CHECK_CLOUD_SAVE");
    MarkEnd("CloudSave");
    if (auto* t = UserIdText.Get()) t->text = userId + " " + s_.backend->ProjectId();

    // Content loading: for now the preload scene is loaded as it is.
    try {
        MarkEnd("Bootstrap");
        GetRuntime().Scenes().LoadScene(scene);
        finished_ = true;
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, "Bootstrap.LoadAsync");
        Status("ERROR_OCCURRED");
    }
}

Async::Task<void> Bootstrap::SignIn(std::string& restoredId) {
    s_.authDiagnostics->BeginBoot();
    if (auto current = s_.auth->CurrentUser()) {
        restoredId = current->UserId;
        co_await RefreshRestoredUser(current->UserId);
        co_return;
    }
    auto localId = s_.preferences->GetString("LocalUserId", "");
    if (!localId.empty()) s_.authDiagnostics->ReportRestoreFailed(localId);
    auto user = co_await s_.scheduler->WithRealTimeout(s_.auth->SignInAnonymously(), SignInTimeoutSeconds);
    if (!user) throw std::runtime_error("SignInAnonymouslyAsync did not finish within 30s");
}

// The cached user stays signed in whatever the refresh does; a refresh slower than 5 s goes on
// in the background.
Async::Task<void> Bootstrap::RefreshRestoredUser(std::string userId) {
    auto reload = s_.scheduler->Start(s_.auth->Reload(), {}, "user reload");
    bool inTime = co_await s_.scheduler->WithRealTimeout(reload, RestoredUserRefreshSeconds);
    if (!inTime) {
        Engine::Log::Warning("[Bootstrap] User reload timed out, using cached user");
        s_.authDiagnostics->ReportReload(userId, "Timeout", reload);
        co_return;
    }
    if (reload.IsFaulted()) {
        std::exception_ptr failure;
        std::string message = "unknown";
        try {
            reload.Result();
        } catch (const std::exception& e) {
            failure = std::current_exception();
            message = e.what();
        } catch (...) {
            failure = std::current_exception();
        }
        Engine::Log::Warning("[Bootstrap] User reload failed, using cached user: " + message);
        s_.authDiagnostics->ReportReload(userId, Scripts::System::AuthDiagnostics::Describe(failure), reload);
    }
}

Async::Task<bool> Bootstrap::ConnectivityCheck() {
    const std::string base = CdnBaseUrl();
    auto request = Engine::WebRequest::Get(base + "/status.txt");
    try {
        request = co_await s_.web->Send(request);
    } catch (const std::exception& e) {
        if (s_.crashReporter) s_.crashReporter->RecordException("Exception", e.what(), "ConnectivityCheck");
    }
    std::string result = Engine::ToString(request->Result());
    Parameters p{{"Url", base}, {"Result", result}, {"Error", request->Error()},
                 {"ResponseCode", std::to_string(request->ResponseCode())}};
    Engine::Log::Warning("ConnectivityCheck: " + base + " " + result);
    bool ok = request->Result() == Engine::WebRequestResult::Success;
    s_.analyticsProvider->SendEvent(Game::ToString(PebblefenEvents::AssetConnectivity), p);
    co_return ok;
}

void Bootstrap::Retry() { s_.scheduler->Start(RetryAfterPause(), Lifetime(), "boot retry"); }

Async::Task<void> Bootstrap::RetryAfterPause() {
    s_.analyticsProvider->SendEvent(Game::ToString(PebblefenEvents::AssetConnectivityRetry), {});
    if (auto* p = ErrorPanel.Get()) p->SetActive(false);
    co_await s_.scheduler->Delay(1.0);
    if (cdnConfig_) {
        cdnConfig_->NextHost();
        SetCdnBaseUrl(cdnConfig_->BaseUrl());
        RetryHost() = cdnConfig_->Current;
    }
    auto* active = GetRuntime().Scenes().GetActiveScene();
    GetRuntime().Scenes().LoadScene(active ? active->Name() : std::string("Bootstrap"));
}

std::string Bootstrap::GetLinkProvider() const {
    auto user = s_.auth->CurrentUser();
    if (!user) return "ANONYMOUS_PROVIDER";
    const std::string provider = s_.authenticationProvider ? s_.authenticationProvider->ProviderId() : std::string();
    for (auto& info : user->ProviderData)
        if (info.ProviderId == provider) return provider;
    for (auto& info : user->ProviderData)
        if (info.ProviderId == "password") return "password";
    return "ANONYMOUS_PROVIDER";
}

void Bootstrap::ShowLastKnownUserId() {
    auto* label = UserIdText.Get();
    if (!label) return;
    if (!confirmedUserIdColor_) confirmedUserIdColor_ = label->color;
    label->color = Dimmed(*confirmedUserIdColor_);
    label->text = s_.preferences->GetString("LocalUserId", "");
}

void Bootstrap::ShowConfirmedUserId(const std::string& userId) {
    auto* label = UserIdText.Get();
    if (!label) return;
    if (confirmedUserIdColor_) label->color = *confirmedUserIdColor_;
    label->text = userId;
}

void Bootstrap::UpdateVersionText() {
    if (auto* v = VersionText.Get()) v->text = Tesk::Core::System::Versioning::GetVersionText();
}

void Bootstrap::ClearStaleAssetCacheOnBuildChange() {
    const std::string version = Tesk::Core::System::Versioning::PlayerVersion();
    if (s_.preferences->GetString("LastRunPlayerVersion", "") == version) return;
    Engine::Log::Info("Build changed to " + version + ", clearing cached content");
    try {
        s_.content->ClearCatalogCache();
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("Could not clear the catalog cache: ") + e.what());
    }
    try {
        s_.content->ClearCache();
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("Could not clear the content cache: ") + e.what());
    }
    s_.preferences->SetString("LastRunPlayerVersion", version);
    s_.preferences->Save();
}

void Bootstrap::DeleteLocalSaveFiles() { Tesk::Core::Save::DataReset::DeleteLocalSaveFiles(*s_.fileIO); }

void Bootstrap::SettleLocalPlayerId(const std::string& userId) {
    auto& prefs = *s_.preferences;
    if (prefs.GetString("LocalUserId", "").empty()) {
        Engine::Log::Info("Cloud new install detected, updating local player id to " + userId);
        prefs.SetString("LocalUserId", userId);
    }
    const std::string local = prefs.GetString("LocalUserId", "");
    Engine::Log::Info("Cloud Login UserId -  " + userId);
    Engine::Log::Info("Cloud Local UserId -  " + local);
    if (userId != local && s_.serverSettings->IdentityEnabled()) {
        DeleteLocalSaveFiles();
        prefs.SetString("LastSaveDate", "");
        s_.analyticsProvider->SendEvent(Game::ToString(PebblefenEvents::Account),
                                        Parameters{{"Type", "UserIdChanged"}, {"Id", local}, {"Value", userId}});
        prefs.SetString("LocalUserId", userId);
    }
    prefs.Save();
}

}  // namespace Pebblefen
