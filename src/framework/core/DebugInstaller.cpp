/*
 * Registers the debug installer by name; running it leaves the container unchanged.
 */
#include "framework/core/DebugInstaller.h"

#include "platform/di/InstallerRegistry.h"

namespace Pebblefen::Framework::Core {

void DebugInstaller::InstallBindings(Di::Container&) {}

PF_INSTALLER(DebugInstaller, "DebugInstaller");

}  // namespace Pebblefen::Framework::Core
