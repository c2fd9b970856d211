#include "startup/StartupInstall.h"

#include "core/CoreServices.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "core/framework/IAnalyticsProvider.h"
#include "core/framework/LoadTimeTracker.h"
#include "core/framework/PlayerSessionData.h"
#include "data/AdventureConfig.h"
#include "data/GameData.h"
#include "data/RandomUtil.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/AdNetworkSdk.h"
#include "platform/di/Container.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/Runtime.h"
#include "startup/AssetErrorReports.h"
#include "startup/CoreGameData.h"
#include "startup/GameMain.h"
#include "startup/RemoteAssetVariantSettings.h"
#include "startup/RemoteBootSettings.h"
#include "startup/RemoteWorldLoadSettings.h"
#include "startup/WorldLoader.h"

namespace Pebblefen::Startup {

void InstallBootstrap(Di::Container& c) {
    // Over the app-wide remote settings: the boot scene's container binds none of its own.
    c.Bind<IBootSettings>().To<RemoteBootSettings>().AsSingle();
}

void InstallGlobal(Di::Container& c) {
    // Every scene hears that a world finished loading; firing it unheard is reported.
    c.DeclareSignal<Game::WorldLoader::FinishedLoading>();
    // The content variants as the remote settings choose them.
    c.Bind<IAssetVariantSettings>().To<RemoteAssetVariantSettings>().AsSingle();
    // The game data as the core services read it.
    c.Bind<Tesk::Core::Data::ICoreGameData>().To<CoreGameData>().AsSingle();
    // Came before the cloud file store, haptics, the analytics command and attribution, which
    // the core subsystem now binds earlier; it reads none of them while starting.
    c.Bind<IWorldLoadSettings>().To<RemoteWorldLoadSettings>().AsSingle();  // over this level's remote settings
    c.Bind<Game::WorldLoader>().AsSingle().NonLazy();
    // The asset services report their errors through the game's analytics command.
    c.Bind<ISendAnalyticsCommand>().To<AssetErrorReports>().AsSingle();
    // The ad network's privacy flags, set by the preloader once consent is given.
    c.Bind<Backend::AdNetworkSdk>().AsSingle();
}

void InstallGame(Di::Container& c) { c.BindInterfacesAndSelfTo<Game::GameMain>().AsSingle(); }

}  // namespace Pebblefen::Startup
