#include "startup/StartupInstall.h"

#include "startup/ContentReload.h"

#include "accounts/BackendAuthentication.h"
#include "accounts/GameServiceAuthenticationProvider.h"
#include "core/AnalyticsInstaller.h"
#include "core/AppExitDiagnostics.h"
#include "core/AttributionAnalyticsProvider.h"
#include "core/AttributionSdkSettings.h"
#include "core/AuthDiagnostics.h"
#include "core/BackendAnalytics.h"
#include "core/BackendCrashReporter.h"
#include "core/CoreInstaller.h"
#include "core/CoreServices.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "core/LocalizedTextLoader.h"
#include "core/LocalizedTextProvider.h"
#include "core/MultiplexingAnalyticsAdapters.h"
#include "core/RawAnalyticsProvider.h"
#include "core/RawEventsSetting.h"
#include "core/RemoteSettings.h"
#include "core/RemoteSettingsDefaults.h"
#include "data/AdventureConfig.h"
#include "data/DataFileSource.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/LanguageData.h"
#include "data/RandomUtil.h"
#include "data/cloud/CloudSaveSync.h"
#include "data/cloud/SaveRecoveryBoot.h"
#include "framework/core/ApplicationLifecycle.h"
#include "framework/core/AsyncProcessor.h"
#include "framework/core/BackendDependencies.h"
#include "framework/core/ErrorEvents.h"
#include "framework/core/ExceptionHandler.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/LoadTimeTracker.h"
#include "framework/core/PlayerSessionData.h"
#include "framework/core/Versioning.h"
#include "framework/data/CloudRestoreCommand.h"
#include "framework/data/CloudSaveCommand.h"
#include "framework/data/CoreSettings.h"
#include "framework/data/FileIO.h"
#include "framework/data/PauseFlushBudget.h"
#include "framework/data/SaveManager.h"
#include "framework/ui/AddressableAssetLoader.h"
#include "framework/ui/AssetLoadQueue.h"
#include "framework/ui/BootHeap.h"
#include "framework/ui/BootLoadingPriority.h"
#include "framework/ui/LateBindingAtlasRequests.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/AttributionSdk.h"
#include "platform/backend/BackendRecorder.h"
#include "platform/backend/GameServicePlatform.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/IBackendInfo.h"
#include "platform/backend/IFunctions.h"
#include "platform/backend/RemoteConfigBackend.h"
#include "platform/content/ContentSystem.h"
#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WebRequests.h"
#include "platform/tween/Timers.h"
#include "startup/AssetErrorReports.h"
#include "startup/ContentDataFiles.h"
#include "startup/CoreGameData.h"
#include "startup/GameMain.h"
#include "startup/RemoteAssetVariantSettings.h"
#include "startup/RemoteBootSettings.h"
#include "startup/RemoteWorldLoadSettings.h"
#include "startup/WorldLoadedNotices.h"
#include "startup/WorldLoader.h"
#include "startup/boot/BootChain.h"
#include "startup/boot/BootErrorReport.h"
#include "startup/boot/BootExperimentsStep.h"
#include "startup/boot/BootTextsStep.h"
#include "startup/boot/CdnHostChoice.h"
#include "startup/boot/ConnectivityCheck.h"
#include "startup/boot/ContentConfigurationStep.h"
#include "startup/boot/ContentDownloadStep.h"
#include "startup/boot/ContentHostStep.h"
#include "startup/boot/ContentUpdateStep.h"
#include "startup/boot/DependencyCheckStep.h"
#include "startup/boot/LaunchReportStep.h"
#include "startup/boot/LocalPlayerIdStep.h"
#include "startup/boot/LocalStateStep.h"
#include "startup/boot/PreloadReport.h"
#include "startup/boot/PreloadSceneStep.h"
#include "startup/boot/PreloadsStep.h"
#include "startup/boot/ProvidersStep.h"
#include "startup/boot/RemoteSettingsStep.h"
#include "startup/boot/SaveGateStep.h"
#include "startup/boot/SignInStep.h"
#include "ui/SpriteAtlasLoader.h"
#include "world/travel/IIslandLoader.h"

namespace Pebblefen::Startup {

namespace {
template <class Step>
void BindStep(Di::Container& c) {
    c.Bind<Startup::IBootStep, Step>().template To<Step>().AsSingle();
}

// The definition loader with what it reads through: the content's files, the variants the remote
// settings chose and the achievement set; it keeps them for as long as it lives.
std::shared_ptr<Data::DataLoader> LoadDefinitions(Di::Container& c) {
    struct Loaded {
        Loaded(std::shared_ptr<Data::IDataFileSource> f, std::shared_ptr<Data::IAssetVariants> v,
               std::shared_ptr<Data::AchievementSet> a)
            : files(std::move(f)),
              variants(std::move(v)),
              achievements(std::move(a)),
              loader(*files, *variants, *achievements) {}
        std::shared_ptr<Data::IDataFileSource> files;
        std::shared_ptr<Data::IAssetVariants> variants;
        std::shared_ptr<Data::AchievementSet> achievements;
        Data::DataLoader loader;
    };
    auto loaded = std::make_shared<Loaded>(c.Resolve<Data::IDataFileSource>(), c.Resolve<Data::IAssetVariants>(),
                                           c.Resolve<Data::AchievementSet>());
    // It takes the parses and texts the preloaded data assets kept for it; the world loader lets
    // the rest go once the world is up (the story data, read later, takes its own).
    return std::shared_ptr<Data::DataLoader>(loaded, &loaded->loader);
}
}  // namespace

void InstallProject(Di::Container& c) {
    // The content host in use: a retry's choice outlives the boot scene it reloads.
    c.Bind<Startup::CdnHostChoice>().AsSingle().NonLazy();
}

void InstallBootstrap(Di::Container& c) {
    // Over the app-wide remote settings: the boot scene's container binds none of its own.
    c.Bind<IBootSettings>().To<RemoteBootSettings>().AsSingle();

    // The boot chain runs these steps in the order they are bound here.
    c.Bind<Startup::BootErrorReport>().AsSingle();
    c.Bind<Startup::ConnectivityCheck>().AsSingle();
    c.Bind<Startup::PreloadReport>().AsSingle();
    BindStep<Startup::LocalStateStep>(c);
    BindStep<Startup::BootTextsStep>(c);
    BindStep<Startup::ContentHostStep>(c);
    BindStep<Startup::RemoteSettingsStep>(c);
    BindStep<Startup::DependencyCheckStep>(c);
    BindStep<Startup::SignInStep>(c);
    BindStep<Startup::ProvidersStep>(c);
    BindStep<Startup::LaunchReportStep>(c);
    BindStep<Startup::LocalPlayerIdStep>(c);
    BindStep<Startup::SaveGateStep>(c);
    BindStep<Startup::ContentConfigurationStep>(c);
    BindStep<Startup::BootExperimentsStep>(c);
    BindStep<Startup::ContentUpdateStep>(c);
    BindStep<Startup::ContentDownloadStep>(c);
    BindStep<Startup::PreloadsStep>(c);
    BindStep<Startup::PreloadSceneStep>(c);
    c.Bind<Startup::BootChain>().AsSingle();
}

void DeclareGlobalSignals(Di::Container& c) {
    // Every scene hears that a world finished loading; firing it unheard is reported.
    c.DeclareSignal<Startup::WorldLoader::FinishedLoading>();
}

void InstallGlobal(Di::Container& c) {
    // The content variants as the remote settings choose them.
    c.Bind<Ui::IAssetVariantSettings>().To<RemoteAssetVariantSettings>().AsSingle();
    // The game data as the core services read it.
    c.Bind<Framework::Core::ICoreGameData>().To<CoreGameData>().AsSingle();
    c.Bind<IWorldLoadSettings>().To<RemoteWorldLoadSettings>().AsSingle();  // over this level's remote settings
    c.Bind<Startup::WorldLoader>().AsSingle().NonLazy();
    // The land switch unloads and loads islands through it.
    c.Bind<World::IIslandLoader>().To<Startup::WorldLoader>().FromResolve();
    // The game data's services hear of loaded worlds through it.
    c.BindInterfacesAndSelfTo<Startup::WorldLoadedNotices>().AsSingle();
    // The game's definitions, read once through the content system when first asked for; the
    // board, producers and rewards read them.
    c.Bind<Data::IDataFileSource>().To<ContentDataFiles>().AsSingle();
    c.Bind<Data::DataLoader>().FromMethod(&LoadDefinitions).AsSingle();
    c.Bind<Data::IDataLoader>().To<Data::DataLoader>().FromResolve();
    // The asset services report their errors through the game's analytics command.
    c.Bind<Ui::IAssetErrorReports>().To<AssetErrorReports>().AsSingle();
}

void InstallGame(Di::Container& c) {
    c.BindInterfacesAndSelfTo<Startup::GameMain>().AsSingle();
    // The content update's reload: saves, the world's scenes, the preloads, the boot again.
    c.BindInterfacesAndSelfTo<ContentReload>().AsSingle();
}

}  // namespace Pebblefen::Startup
