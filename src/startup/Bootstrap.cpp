#include "startup/Bootstrap.h"

#include <algorithm>
#include <cstdio>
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
#include "core/framework/DesignEvent.h"
#include "core/framework/ICrashReporter.h"
#include "core/framework/IExceptionHandler.h"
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
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WebRequests.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/BootPreloadList.h"
#include "ui/CdnConfig.h"
#include "ui/framework/BootHeap.h"
#include "ui/framework/BootLoadingPriority.h"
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
                          Di::Optional<Tesk::Core::Util::ICrashReporter> crashReporter,
                          Di::Optional<Engine::DeviceInfo> device,
                          Di::Optional<Tesk::Core::Util::IExceptionHandler> exceptionHandler,
                          std::shared_ptr<Tesk::Core::System::BootHeap> bootHeap,
                          std::shared_ptr<Tesk::Core::System::BootLoadingPriority> bootLoadingPriority) {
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
    s_.device = device.Shared();
    s_.exceptionHandler = exceptionHandler.Shared();
    s_.bootHeap = std::move(bootHeap);
    s_.bootLoadingPriority = std::move(bootLoadingPriority);
}

void Bootstrap::Start() {
    if (auto* panel = ErrorPanel.Get()) {
        if (auto* retry = panel->Find("btnRetry"))
            if (auto* button = retry->GetComponent<Engine::Button>())
                button->onClick.AddListener([this] { Retry(); }, Lifetime());
    }
    // Content locations name the content host in use as {Bootstrap.CdnBaseUrl}.
    s_.content->SetRuntimeProperty("Bootstrap.CdnBaseUrl", [] { return CdnBaseUrl(); });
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

    // Started, not awaited: it ends in the preload scene or in the error panel.
    s_.scheduler->Start(LoadAsync(), Lifetime(), "boot content loading");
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
    if (auto* v = VersionText.Get()) v->text = s_.versioning->GetVersionText();
}

void Bootstrap::ClearStaleAssetCacheOnBuildChange() {
    const std::string version = s_.versioning->PlayerVersion();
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

// ---- Content loading ----

namespace {
// "0.00" with the invariant culture.
std::string Fixed(double value, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
}
std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}
// A stable 32-bit code of a failure, shown to the player so support can tell failures apart.
int HResultOf(const std::string& message) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : message) h = (h ^ c) * 16777619u;
    return static_cast<int>(h | 0x80000000u);
}
}  // namespace

bool Bootstrap::CheckError(const std::exception_ptr& error) {
    if (!error) return false;
    const std::string message = MessageOf(error);
    if (auto* t = StatusText.Get()) t->text = s_.textProvider->GetFormattedLocalString("ERROR_OCCURRED_DESC", HResultOf(message));
    if (s_.crashReporter) s_.crashReporter->RecordException("Exception", message, "Bootstrap.LoadAsync");
    Engine::Log::Error("Bootstrap: " + message);
    return true;
}

Async::Task<void> Bootstrap::LoadAsync() {
    try {
        MarkStart("Configuration");
        s_.content->ClearRuntimePropertyCache();
        Status("CHECKING_CONFIGURATION");
        std::function<bool()> ready = [this] { return s_.serverSettings->IsReady() && s_.analyticsProvider->IsReady(); };
        co_await s_.scheduler->WaitUntil(ready);
        s_.analyticsProvider->SendEvent(Game::ToString(PebblefenEvents::Bootstrap), {});

        auto& versioning = *s_.versioning;
        const std::string player = versioning.PlayerVersion();
        versioning.SetVariant(s_.serverSettings->GetSettingForVersion(s_.serverSettings->AssetVariant(), player, "default"));
        versioning.SetAssetVersion(s_.serverSettings->GetSettingForVersion(s_.serverSettings->AssetVersion(), player, "0"));
        Engine::Log::Info("AssetVariant is " + versioning.Variant());
        Engine::Log::Info("AssetVersion is " + versioning.AssetVersion());
        UpdateVersionText();
        MarkEnd("Configuration");

        // The boot experiments; the marks only record which arm was drawn.
        auto random = [this] { return s_.random->RangeInclusive(0.0f, 1.0f); };
        s_.bootLoadingPriority->Begin(s_.serverSettings->BootLoadingPriorityChance(), random);
        const std::string priorityMark = "BootPriority" + s_.bootLoadingPriority->Arm();
        MarkStart(priorityMark.c_str());
        MarkEnd(priorityMark.c_str());
        s_.bootHeap->Begin(s_.serverSettings->BootGcCollectChance(), random);
        const std::string gcMark = "BootGc" + s_.bootHeap->Arm();
        MarkStart(gcMark.c_str());
        MarkEnd(gcMark.c_str());

        if (s_.serverSettings->CheckForAssetUpdates()) {
            Status("CHECK_UPDATES");
            MarkStart("AssetUpdates");
            std::vector<std::string> catalogs;
            std::exception_ptr failure;
            try {
                catalogs = co_await s_.content->CheckForCatalogUpdates();
            } catch (...) {
                failure = std::current_exception();
            }
            if (CheckError(failure)) {
                ShowError();
                co_return;
            }
            for (const auto& name : catalogs) Engine::Log::Info("Updated " + name);
            if (!catalogs.empty()) {
                s_.content->ClearCache();
                Engine::Log::Info("Found " + std::to_string(catalogs.size()) + " updates");
                try {
                    co_await s_.content->UpdateCatalogs(catalogs);
                } catch (...) {
                    failure = std::current_exception();
                }
                if (CheckError(failure)) {
                    ShowError();
                    co_return;
                }
                s_.analyticsProvider->SendEvent(Game::ToString(PebblefenEvents::AssetUpdate),
                                                Parameters{{"Value", versioning.GetVersionText()}});
            } else {
                Engine::Log::Info("No updates found");
            }
            MarkEnd("AssetUpdates");
        }

        MarkStart("AssetDownload");
        if (auto* p = Progress.Get()) p->SetValue(0);
        Engine::Log::Info("Preloading Assets");
        std::uint64_t bytes = 0;
        try {
            bytes = s_.content->GetDownloadSize("Preload");
        } catch (const std::exception& e) {
            Engine::Log::Warning(std::string("Download size of Preload unknown: ") + e.what());
        }
        Engine::Log::Info("Download size: " + std::to_string(bytes));
        const float downloadSizeMb = static_cast<float>(bytes) / 1024.0f / 1024.0f;

        Status("DOWNLOAD_UPDATES");
        auto download = s_.content->DownloadGroup("Preload");
        float progress = 0;
        while (!download->IsDone()) {
            const float fraction = download->PercentComplete();
            if (progress * ProgressRefreshGrowth < fraction) {
                progress = fraction;
                if (auto* p = Progress.Get()) p->SetValue(fraction);
                const std::string text = Fixed(progress * downloadSizeMb, 2) + "/" + Fixed(downloadSizeMb, 2);
                if (auto* t = StatusText.Get())
                    t->text = s_.textProvider->GetFormattedLocalString("DOWNLOAD_UPDATES_PROGRESS", text);
            }
            co_await s_.scheduler->NextFrame();
        }
        if (!download->Succeeded()) {
            Engine::Log::Error("Bootstrap: " + download->Error());
            if (s_.crashReporter) s_.crashReporter->RecordException("Exception", download->Error(), "Bootstrap.LoadAsync");
            ShowError();
            co_return;
        }
        MarkEnd("AssetDownload");
        MarkStart("AssetLoad");

        s_.assetLoader->BeginPreloadTiming();
        assetLoadStart_ = s_.scheduler->Now().realTime;
        assetLoadFrames_ = 0;
        assetLoadStall_ = 0;
        assetLoadMaxFrame_ = 0;
        Status("LOAD_ASSETS");

        // Issued at once and awaited as one group.
        std::vector<Tesk::Core::System::AssetOperation> handles;
        for (const auto& item : BootPreloadList()) {
            const std::string key(item.key), kind(item.kind);
            handles.push_back(item.label ? s_.assetLoader->PreloadAssetLabel(key, kind)
                                         : s_.assetLoader->PreloadAsset(key, kind));
        }
        auto all = Tesk::Core::System::AssetOperation::Group(handles, "Preload");
        auto alive = Lifetime();
        all.OnCompleted([this, alive](const Tesk::Core::System::AssetOperation& group) {
            if (alive.expired()) return;
            OnPreloadsCompleted(group.Failed(), group.ErrorMessage());
        });

        while (all.PercentComplete() < 1 && !all.IsDone()) {
            Engine::Log::Info("Progress: " + Fixed(all.PercentComplete(), 2));
            if (auto* p = Progress.Get()) p->SetValue(all.PercentComplete());
            co_await s_.scheduler->NextFrame();
            const double d = GetRuntime().GetTime().unscaledDeltaTime;
            ++assetLoadFrames_;
            if (d > StallSeconds) assetLoadStall_ += static_cast<float>(d);
            if (d > assetLoadMaxFrame_) assetLoadMaxFrame_ = static_cast<float>(d);
        }
        for (const auto& h : all.Members()) {
            if (!h.Failed()) continue;
            for (const auto& leaf : h.IsGroup() ? h.Members() : std::vector<Tesk::Core::System::AssetOperation>{h})
                if (leaf.Failed()) CheckError(leaf.Exception());
        }
    } catch (const std::exception& e) {
        Report(e);
        ShowError();
    }
}

void Bootstrap::OnPreloadsCompleted(bool failed, const std::string& message) {
    try {
        if (failed) {
            Engine::Log::Error("AssetLoad Failed");
            s_.analyticsProvider->SendEvent(Tesk::Core::Analytics::ToString(Tesk::Core::Analytics::DesignEvent::ErrorLog),
                                            Parameters{{"Reason", "AssetLoad"}, {"Message", message}});
            ShowError();
        } else {
            MarkEnd("AssetLoad");
            ReportAssetLoadBreakdown(s_.scheduler->Now().realTime - assetLoadStart_, assetLoadFrames_, assetLoadStall_,
                                     assetLoadMaxFrame_);
            s_.bootHeap->Checkpoint("AssetLoad", true);
            Engine::Log::Info("Done Preloading Assets");
            MarkEnd("Bootstrap");
            for (const char* label : {"UIStrings", "TileStrings", "TaskStrings", "CosmeticStrings"})
                s_.textProvider->Load(s_.textLoader->GetText(label));
            LoadNextScene();
        }
    } catch (const std::exception& e) {
        s_.assetLoader->EndPreloadTiming();
        Report(e);
        ShowError();
        return;
    }
    s_.assetLoader->EndPreloadTiming();
}

void Bootstrap::ReportAssetLoadBreakdown(double seconds, int frames, float stall, float maxFrame) {
    auto timings = s_.assetLoader->PreloadTimings();
    std::stable_sort(timings.begin(), timings.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    if (!s_.serverSettings->GetCachedValue<bool>("PerfMonEnabled")) return;
    if (!(s_.random->RangeInclusive(0.0f, 1.0f) < s_.serverSettings->GetCachedValue<float>("PerfMonChance"))) return;
    Parameters p{{"Priority", s_.bootLoadingPriority->Arm()},
                 {"Total", Fixed(seconds, 2)},
                 {"Stall", Fixed(stall, 2)},
                 {"MaxFrame", Fixed(maxFrame, 3)},
                 {"Frames", std::to_string(frames)},
                 {"Count", std::to_string(timings.size())},
                 {"SystemMemory", std::to_string(s_.device ? s_.device->SystemMemorySize() : 0)}};
    for (std::size_t i = 0; i < timings.size() && i < static_cast<std::size_t>(BreakdownItems); ++i)
        p.emplace_back("Item" + std::to_string(i + 1), std::filesystem::path(timings[i].first).stem().string() + ":" + Fixed(timings[i].second, 2));
    s_.analyticsProvider->SendEvent(Game::ToString(PebblefenEvents::AssetLoadBreakdown), p);
}

// Not bound to the boot scene's lifetime: the load replaces that scene.
void Bootstrap::LoadNextScene() {
    MarkStart("Preloader");
    auto op = GetRuntime().Scenes().LoadScene(scene);
    s_.scheduler->Start(WaitForNextScene(op, s_), {}, "preload scene load");
}

// A failed load of the preload scene ends on the fatal error screen instead of a wait for ever.
Async::Task<void> Bootstrap::WaitForNextScene(std::shared_ptr<Engine::SceneOperation> op, Services s) {
    std::function<bool()> done = [op] { return op->isDone; };
    co_await s.scheduler->WaitUntil(done);
    if (!op->Succeeded()) {
        Engine::Log::Error("Bootstrap: the preload scene did not load: " + op->error);
        if (s.exceptionHandler) s.exceptionHandler->FatalErrorScreen("Exception", "The preload scene did not load: " + op->error);
        co_return;
    }
    s.loadTimeTracker->EndEvent("Preloader");
}

}  // namespace Pebblefen
