#include "startup/GameInstaller.h"

#include "core/AttributionHandler.h"
#include "core/IServerSettings.h"
#include "core/framework/IAnalyticsProvider.h"
#include "core/framework/IntervalTimers.h"
#include "core/framework/LoadTimeTracker.h"
#include "data/RandomUtil.h"
#include "platform/engine/DeviceInfo.h"
#include "ui/AtlasAssetLoader.h"
#include "core/MemoryMonitor.h"
#include "core/PerformanceMonitor.h"
#include "data/GameData.h"
#include "data/records/TipJarState.h"
#include "startup/GameRecords.h"
#include "ui/RawDataAsset.h"
#include "platform/di/Container.h"
#include "platform/engine/Runtime.h"
#include "platform/di/InstallerRegistry.h"
#include "startup/GameMain.h"
#include "world/MainCamera.h"

namespace Pebblefen {

void GameInstaller::InstallBindings(Di::Container& c) {
    c.BindInterfacesAndSelfTo<Scripts::System::PerformanceMonitor>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<Scripts::System::MemoryMonitor>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<Game::GameMain>().AsSingle();
    c.BindInterfacesAndSelfTo<World::MainCamera>().FromComponentInScene().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<Brannic::System::AttributionHandler>().AsSingle().NonLazy();
    c.Bind<UserPromptSettings>().FromAsset("RatingUserPromptSettings").AsSingle();
    BindRecord<Scripts::Data::TipJarState>(c, 0, false);
}

PF_INSTALLER(GameInstaller, "GameInstaller");

}  // namespace Pebblefen
