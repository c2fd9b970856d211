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

namespace Pebblefen::Core {

void GameAnalyticsInstaller::InstallBindings(Di::Container& c) {
    using namespace Pebblefen::Framework::Core;
    c.Bind<Backend::BackendRecorder>().AsSingle().NonLazy();
    c.Bind<Framework::Core::ICrashReporter>().To<Core::BackendCrashReporter>().AsSingle();
    c.Bind<IAnalyticsBackend>().To<Core::BackendAnalytics>().AsSingle();
    // The batch sender (IAnalyticsBatchSender) is the accounts' (Accounts::InstallProject): it
    // sends through their callable-function client.
    c.Bind<Core::IRawEventsSettings>().To<Core::RawEventsSetting>().AsSingle();
    // Under its own type and the per-frame contract only: IAnalyticsProvider is the multiplexer's.
    c.Bind<Core::RawAnalyticsProvider, Di::ITickable>().To<Core::RawAnalyticsProvider>().AsSingle();
    // Install attribution: reachable only under its own type; the multiplexer feeds it.
    c.Bind<Backend::AttributionSdk>().AsSingle();
    c.Bind<Core::AttributionSdkSettings>().AsSingle();
    c.Bind<Core::AttributionAnalyticsProvider>().AsSingle();
    c.Bind<IMultiplexingAnalyticsAdapters>().To<Core::MultiplexingAnalyticsAdapters>().AsSingle();
    c.Install<Core::AnalyticsInstaller>();
}

PF_INSTALLER(GameAnalyticsInstaller, "GameAnalyticsInstaller");

}  // namespace Pebblefen::Core
