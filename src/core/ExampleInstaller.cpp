#include "core/ExampleInstaller.h"

#include "core/CoreInstaller.h"
#include "framework/core/DebugInstaller.h"
#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"

namespace Pebblefen::Core {

void ExampleInstaller::InstallBindings(Di::Container& container) {
    container.Install<CoreInstaller>();
    container.Install<Framework::Core::DebugInstaller>();
    // Registered by the analytics layer; a missing one fails the install with its name.
    container.InstallByName("AnalyticsInstaller");
}

PF_INSTALLER(ExampleInstaller, "ExampleInstaller");

}  // namespace Pebblefen::Core
