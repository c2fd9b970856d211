/*
 * Registers two analytics singletons in the container, one of them under a tickable contract as
 * well.
 */
#include "core/AnalyticsInstaller.h"

#include "framework/core/BackendAnalyticsProvider.h"
#include "framework/core/MultiplexingAnalyticsProvider.h"
#include "platform/async/Scheduler.h"
#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "platform/engine/Runtime.h"

namespace Pebblefen::Core {

void AnalyticsInstaller::InstallBindings(Di::Container& c) {
    using namespace Pebblefen::Framework::Core;
    // Both contracts lead to the one instance, so the object that is ticked is the same one that
    // gets injected elsewhere.
    c.Bind<BackendAnalyticsProvider, Di::ITickable>().To<BackendAnalyticsProvider>().AsSingle();
    c.Bind<IAnalyticsProvider>().To<MultiplexingAnalyticsProvider>().AsSingle();
}

PF_INSTALLER(AnalyticsInstaller, "AnalyticsInstaller");

}  // namespace Pebblefen::Core
