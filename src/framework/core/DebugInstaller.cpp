#include "framework/core/DebugInstaller.h"

#include "platform/di/InstallerRegistry.h"

namespace Tesk::Installers {

void DebugInstaller::InstallBindings(Di::Container&) {}

PF_INSTALLER(DebugInstaller, "DebugInstaller");

}  // namespace Tesk::Installers
