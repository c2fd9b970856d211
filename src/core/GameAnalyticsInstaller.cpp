#include "core/GameAnalyticsInstaller.h"

#include "core/AnalyticsInstaller.h"
#include "core/AttributionAnalyticsProvider.h"
#include "core/AttributionSdkSettings.h"
#include "core/BackendAnalytics.h"
#include "core/BackendCrashReporter.h"
#include "core/MultiplexingAnalyticsAdapters.h"
#include "core/RawAnalyticsProvider.h"
#include "core/RawEventsSetting.h"
#include "core/RemoteSettings.h"
#include "framework/data/IFileIO.h"
#include "platform/backend/AttributionSdk.h"
#include "platform/backend/BackendRecorder.h"
#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Runtime.h"

namespace Pebblefen {

void GameAnalyticsInstaller::InstallBindings(Di::Container& c) {
    using namespace Tesk::Core::Analytics;
    c.Bind<Backend::BackendRecorder>().AsSingle().NonLazy();
    c.Bind<Tesk::Core::Util::ICrashReporter>().To<Analytics::BackendCrashReporter>().AsSingle();
    c.Bind<IAnalyticsBackend>().To<Analytics::BackendAnalytics>().AsSingle();
    // The batch sender (IAnalyticsBatchSender) is the accounts' (Accounts::InstallProject): it
    // sends through their callable-function client.
    c.Bind<Analytics::IRawEventsSettings>().To<Analytics::RawEventsSetting>().AsSingle();
    // Under its own type and the per-frame contract only: IAnalyticsProvider is the multiplexer's.
    c.Bind<Analytics::RawAnalyticsProvider, Di::ITickable>().To<Analytics::RawAnalyticsProvider>().AsSingle();
    // Install attribution: reachable only under its own type; the multiplexer feeds it.
    c.Bind<Backend::AttributionSdk>().AsSingle();
    c.Bind<External::Singular::AttributionSdkSettings>().AsSingle();
    c.Bind<External::Singular::AttributionAnalyticsProvider>().AsSingle();
    c.Bind<IMultiplexingAnalyticsAdapters>().To<Analytics::MultiplexingAnalyticsAdapters>().AsSingle();
    c.Install<Tesk::Installers::AnalyticsInstaller>();
}

PF_INSTALLER(GameAnalyticsInstaller, "GameAnalyticsInstaller");

}  // namespace Pebblefen
