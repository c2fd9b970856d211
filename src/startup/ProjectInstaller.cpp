#include "startup/ProjectInstaller.h"

#include "accounts/FirebaseAuthentication.h"
#include "accounts/GooglePlayGamesAuthenticationProvider.h"
#include "accounts/ServerFunctions.h"
#include "core/AnalyticsInstaller.h"
#include "core/AppExitDiagnostics.h"
#include "core/AuthDiagnostics.h"
#include "core/BackendAnalytics.h"
#include "core/BackendCrashReporter.h"
#include "core/CoreInstaller.h"
#include "data/framework/CoreSettings.h"
#include "core/FirebaseServerSettings.h"
#include "core/LocalizedTextLoader.h"
#include "core/LocalizedTextProvider.h"
#include "core/MultiplexingAnalyticsAdapters.h"
#include "core/RawAnalyticsProvider.h"
#include "core/RawEventsSetting.h"
#include "core/RemoteSettingsDefaults.h"
#include "accounts/ServerFunctionsBatchSender.h"
#include "core/SingularAnalyticsProvider.h"
#include "core/SingularSdkSettings.h"
#include "platform/backend/AttributionSdk.h"
#include "core/framework/ApplicationLifecycle.h"
#include "core/framework/AsyncProcessor.h"
#include "core/framework/ErrorEvents.h"
#include "core/framework/ExceptionHandler.h"
#include "core/framework/FirebaseDependencies.h"
#include "core/framework/LoadTimeTracker.h"
#include "core/framework/PlayerSessionData.h"
#include "core/framework/Versioning.h"
#include "data/DataFileSource.h"
#include "data/LanguageData.h"
#include "data/framework/FileIO.h"
#include "data/framework/PauseFlushBudget.h"
#include "data/framework/SaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/BackendRecorder.h"
#include "platform/backend/RemoteConfigBackend.h"
#include "platform/content/ContentSystem.h"
#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Preferences.h"
#include "platform/backend/PlayGamesPlatform.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/IFunctions.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WebRequests.h"
#include "platform/tween/Timers.h"
#include "ui/SpriteAtlasLoader.h"
#include "ui/framework/AddressableAssetLoader.h"
#include "ui/framework/LateBindingAtlasRequests.h"

namespace Pebblefen {
namespace {
using namespace Tesk::Core;

// The language table is a built-in data asset of the app.
std::shared_ptr<LanguageData> LoadLanguageData(Di::Container& c) {
    auto content = c.Resolve<Engine::ContentSystem>();
    FolderDataFileSource files(content->ContentRoot().string());
    return std::make_shared<LanguageData>(LanguageData::Load(files));
}
// The app-wide file layer reports no recoveries to analytics: the raw analytics pipeline keeps
// its pending events through this same file layer, so asking for analytics here would loop.
std::shared_ptr<Save::FileIO> MakeAppFileIO(Di::Container& c) {
    return std::make_shared<Save::FileIO>(1, c.Resolve<Engine::AppFiles>()->PersistentDataPath(),
                                          *c.Resolve<Async::Scheduler>());
}
}  // namespace

void ProjectInstaller::InstallBindings(Di::Container& c) {
    c.BindInterfacesAndSelfTo<ServerFunctions>().AsSingle().NonLazy();
    c.Bind<IAsyncProcessor>().To<AsyncProcessor>().FromNewComponentOnNewObject(AsyncProcessor::kObjectName).AsSingle();
    c.Install<GameAnalyticsInstaller>();
    c.Bind<TeskCore::Util::RemoteSettingsDefaults>().AsSingle();
    c.Bind<Backend::RemoteConfigBackend>().AsSingle();
    c.BindInterfacesAndSelfTo<TeskCore::Util::FirebaseServerSettings>().FromNewComponentOnNewObject("FirebaseServerSettings").AsSingle().NonLazy();
    c.BindInstance(0).WhenInjectedInto<Save::SaveManager<Data::CoreSettings>>("saveSlot");
    c.Bind<Save::PauseFlushBudget>().AsSingle();
    c.BindInterfacesAndSelfTo<Save::SaveManager<Data::CoreSettings>>().AsSingle();
    c.BindInterfacesAndSelfTo<Time::LoadTimeTracker>().AsSingle().NonLazy();
    // Eager, so it hears the log from the first frame on.
    c.Bind<Util::IExceptionHandler>().To<Util::ExceptionHandler>().AsSingle().NonLazy();
    c.Bind<Util::ErrorEvents>().AsSingle();
    c.BindInterfacesAndSelfTo<SessionData::PlayerSessionData>().AsSingle();
    // Written in the binary encoding (version 1).
    c.Bind<Save::IFileIO>().To<Save::FileIO>().FromMethod(&MakeAppFileIO).AsSingle();
    c.Bind<IApplicationLifecycle>().To<ApplicationLifecycle>().FromNewComponentOnNewObject(ApplicationLifecycle::kObjectName).AsSingle();
    c.Bind<System::LateBindingAtlasRequests>().AsSingle();
    c.BindInterfacesAndSelfTo<SpriteAtlasLoader>().AsSingle().NonLazy();
    c.Bind<LanguageData>().FromMethod(&LoadLanguageData).AsSingle().NonLazy();
    c.Bind<ILanguageData>().To<LanguageData>().FromResolve();
    c.Bind<Util::Locale::LocalizedTextLoader>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<Util::Locale::LocalizedTextProvider>().AsSingle().NonLazy();
    // Diagnostics the boot chain reports through.
    c.Bind<Scripts::System::AuthDiagnostics>().AsSingle();
    c.Bind<Scripts::System::IAppExitHistory>().To<Scripts::System::NoAppExitHistory>().AsSingle();
    c.Bind<Scripts::System::AppExitDiagnostics>().AsSingle();
}

void GameAnalyticsInstaller::InstallBindings(Di::Container& c) {
    using namespace Tesk::Core::Analytics;
    c.Bind<Backend::BackendRecorder>().AsSingle().NonLazy();
    c.Bind<Util::ICrashReporter>().To<Analytics::BackendCrashReporter>().AsSingle();
    c.Bind<IAnalyticsBackend>().To<Analytics::BackendAnalytics>().AsSingle();
    c.Bind<IAnalyticsBatchSender>().To<Analytics::ServerFunctionsBatchSender>().AsSingle();
    c.Bind<Analytics::IRawEventsSettings>().To<Analytics::RawEventsSetting>().AsSingle();
    // Under its own type and the per-frame contract only: IAnalyticsProvider is the multiplexer's.
    c.Bind<Analytics::RawAnalyticsProvider, Di::ITickable>().To<Analytics::RawAnalyticsProvider>().AsSingle();
    // Install attribution: reachable only under its own type; the multiplexer feeds it.
    c.Bind<Backend::AttributionSdk>().AsSingle();
    c.Bind<Pebblefen::External::Singular::SingularSdkSettings>().AsSingle();
    c.Bind<Pebblefen::External::Singular::SingularAnalyticsProvider>().AsSingle();
    c.Bind<IMultiplexingAnalyticsAdapters>().To<Analytics::MultiplexingAnalyticsAdapters>().AsSingle();
    c.Install<Tesk::Installers::AnalyticsInstaller>();
}

void BootstrapInstaller::InstallBindings(Di::Container& c) {
    c.BindInterfacesAndSelfTo<Config::FirebaseDependencies>().AsSingle();
    c.BindInterfacesAndSelfTo<System::Versioning>().AsSingle().NonLazy();
    c.Bind<FirebaseAuthentication>().AsSingle();
    c.BindInterfacesAndSelfTo<GooglePlayGamesAuthenticationProvider>().AsSingle();
}

PF_INSTALLER(ProjectInstaller, "ProjectInstaller");
PF_INSTALLER(GameAnalyticsInstaller, "GameAnalyticsInstaller");
PF_INSTALLER(BootstrapInstaller, "BootstrapInstaller");

}  // namespace Pebblefen
