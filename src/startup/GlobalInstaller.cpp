#include "startup/GlobalInstaller.h"

#include "accounts/FirebaseAuthentication.h"
#include "accounts/GooglePlayGamesAuthenticationProvider.h"
#include "core/CoreInstaller.h"
#include "core/CoreServices.h"
#include "data/framework/CoreSettings.h"
#include "core/CurrencyFormatter.h"
#include "core/EventAggregator.h"
#include "core/FirebaseServerSettings.h"
#include "core/NativeShare.h"
#include "core/SendAnalyticsCommand.h"
#include "core/SimpleNumberFormatter.h"
#include "core/SocialAppEventsSdk.h"
#include "core/framework/FacebookProvider.h"
#include "core/framework/ICoreGameData.h"
#include "core/framework/FirebaseCloudStore.h"
#include "core/framework/Haptics.h"
#include "core/framework/IntervalTimers.h"
#include "core/framework/LoadTimeTracker.h"
#include "data/AdventureConfig.h"
#include "data/ConfigData.h"
#include "data/CosmeticsData.h"
#include "data/CurrencyData.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/LinkedDefinitions.h"
#include "data/NpcData.h"
#include "data/ShopConfigData.h"
#include "data/StickerBookData.h"
#include "data/TaskRequirementOverrideData.h"
#include "data/fixes/DataFixInstaller.h"
#include "data/framework/FileIO.h"
#include "data/framework/SaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/AdNetworkSdk.h"
#include "platform/backend/IStorage.h"
#include "platform/backend/PlayGamesPlatform.h"
#include "platform/backend/RemoteConfigBackend.h"
#include "platform/backend/SocialSdk.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WebRequests.h"
#include "platform/tween/Timers.h"
#include "platform/tween/Tweener.h"
#include "core/RemoteSettingsDefaults.h"
#include "core/framework/PlayerSessionData.h"
#include "core/framework/IAnalyticsProvider.h"
#include "data/RandomUtil.h"
#include "platform/di/Container.h"
#include "platform/di/Factory.h"
#include "platform/di/InstallerRegistry.h"
#include "startup/AssetErrorReports.h"
#include "startup/CoreGameData.h"
#include "startup/GameRecords.h"
#include "startup/GlobalSignalsInstaller.h"
#include "startup/ProjectInstaller.h"
#include "startup/RemoteAssetVariantSettings.h"
#include "startup/WorldLoader.h"
#include "ui/AssetVariantConfig.h"
#include "ui/AtlasAssetLoader.h"
#include "ui/AssetVariantLoader.h"
#include "ui/PrivacyPolicyNewView.h"
#include "ui/RawDataAsset.h"
#include "ui/ViewInit.h"
#include "ui/framework/BootHeap.h"
#include "ui/framework/BootLoadingPriority.h"
#include "world/CloudSpawner.h"

namespace Pebblefen {

void PreloadInstaller::InstallBindings(Di::Container& c) {
    c.Install<GlobalInstaller>();
    // The preload level's own tracker: the preloader and the world loader time their steps with it.
    c.BindInterfacesAndSelfTo<Tesk::Core::Time::LoadTimeTracker>().FromMethod(&MakeLoadTimeTracker).AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<Views::PrivacyPolicyNewView>().FromComponentInScene().AsSingle();
    c.BindFactory<World::RandomCloud>().FromCopyOf("RandomCloud", "CloudContainer");
    c.Bind<TestIslandConfig>().FromAsset("TestIslandConfig").AsSingle();
}

void GlobalInstaller::InstallBindings(Di::Container& c) {
    using namespace Tesk::Core;
    c.BindInstance(1).WhenInjectedInto<Save::FileIO>(Tesk::Installers::CoreInstaller::kWriteJsonVersion);
    c.BindInterfacesAndSelfTo<Util::IntervalTimers>().AsSingle();
    c.BindInterfacesAndSelfTo<TeskCore::Core::Util::CurrencyFormatter>().AsSingle().NonLazy();

    // The bus is the container's own; the game's signals are declared on it, then the core.
    c.Install<GlobalSignalsInstaller>();
    c.Install<Tesk::Installers::CoreInstaller>();

    c.Bind<Tesk::Core::Views::IViewPresenterInitializer>().To<ViewInit>().AsSingle().NonLazy();
    c.Install<Data::Fix::DataFixInstaller>();
    // App events, through the social SDK stand-in.
    c.Bind<Backend::SocialSdk>().AsSingle();
    c.Bind<Analytics::IFacebookSdk>().To<Scripts::System::SocialAppEventsSdk>().AsSingle();
    c.BindInterfacesAndSelfTo<Analytics::FacebookProvider>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<CoreServices>().AsSingle();
    // The preload level's own remote settings, beside the app-wide ones.
    c.BindInterfacesAndSelfTo<TeskCore::Util::FirebaseServerSettings>()
        .FromNewComponentOnNewObject("FirebaseServerSettings")
        .AsSingle()
        .NonLazy();
    c.Bind<FirebaseAuthentication>().AsSingle();
    c.BindInterfacesAndSelfTo<GooglePlayGamesAuthenticationProvider>().AsSingle();
    c.BindInterfacesAndSelfTo<Scripts::System::NativeShare>().AsSingle().NonLazy();
    c.Bind<AssetVariantConfig>().FromAsset("AssetVariantConfig").AsSingle();
    c.Bind<TaskRequirementOverrideData>().FromAsset("TaskRequirementOverrideData").AsSingle();
    c.Bind<IAssetVariantSettings>().To<RemoteAssetVariantSettings>().AsSingle();
    c.BindInterfacesAndSelfTo<AssetVariantLoader>().AsSingle();
    c.BindInterfacesAndSelfTo<TeskCore::Core::Util::SimpleNumberFormatter>().AsSingle();

    // The game's records, each in slot 0.
    BindGlobalRecords(c);

    c.Bind<GameData>().FromAsset("GameData").AsSingle();
    c.Bind<CustomizationLayerData>().FromAsset("CustomizationLayerData").AsSingle();
    c.Bind<AtlasMappingData>().FromAsset("MergeTilesAtlasMapping").AsSingle();
    c.BindInterfacesAndSelfTo<AtlasAssetLoader>().AsSingle().NonLazy();
    c.Bind<AdventureConfig>().FromAsset("ChapterConfig").AsSingle();
    c.Bind<DecorationCatalog>().FromAsset("DecorationCatalog").AsSingle();
    c.Bind<WelcomeBackGiftCatalog>().FromAsset("WelcomeBackGiftCatalog").AsSingle();
    // The game data as the core services read it.
    c.Bind<Tesk::Core::Data::ICoreGameData>().To<CoreGameData>().AsSingle();
    c.Bind<AchievementSet>().FromAsset("AchievementSet").AsSingle().NonLazy();
    c.Bind<CostumeData>().FromAsset("CostumeData").AsSingle();
    c.Bind<CurrencyData>().FromAsset("CurrencyData").AsSingle();
    c.Bind<CosmeticsData>().FromAsset("CosmeticsData").AsSingle();
    c.Bind<StickerBookData>().FromAsset("StickerBookData").AsSingle();
    c.Bind<CatalogData>().FromAsset("Data/IAP/CatalogData").AsSingle();
    c.Bind<SocialAvatarData>().FromAsset("SocialAvatarData").AsSingle();
    c.Bind<CurrencyPackCatalog>().FromAsset("CurrencyPackCatalog").AsSingle();
    c.Bind<AdMobConfig>().FromAsset("AdMobConfig").AsSingle().NonLazy();

    c.Bind<Game::WorldLoader>().AsSingle().NonLazy();
    c.Bind<TeskCore::Storage::ICloudStore>().To<TeskCore::Storage::FirebaseCloudStore>().AsSingle();
    c.Bind<World::CloudSpawner>().FromComponentInScene().AsSingle();
    c.BindInterfacesAndSelfTo<TeskCore::Core::Haptics::Haptics>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<Commands::SendAnalyticsCommand>().AsSingle();
    c.Bind<ISendAnalyticsCommand>().To<AssetErrorReports>().AsSingle();
    c.BindInterfacesAndSelfTo<Commands::EventAggregator>().AsSingle().NonLazy();

    BindGlobalAttribution(c);

    // The ad network's privacy flags, set by the preloader once consent is given.
    c.Bind<Backend::AdNetworkSdk>().AsSingle();
}

PF_INSTALLER(PreloadInstaller, "PreloadInstaller");
PF_INSTALLER(GlobalInstaller, "GlobalInstaller");

}  // namespace Pebblefen
