#pragma once
// The app-wide container's installers: the services every scene shares for the life of the
// process (server functions, remote settings, analytics, the core settings record, errors,
// the file layer, the lifecycle, texts), and the boot scene's. Each calls the subsystems'
// install functions for its level, in order.
#include "platform/di/Installer.h"

namespace Pebblefen::Startup {

class ProjectInstaller final : public Di::Installer {
public:
    void InstallBindings(Di::Container& container) override;
};

// The boot scene's services.
class BootstrapInstaller final : public Di::Installer {
public:
    void InstallBindings(Di::Container& container) override;
};

}  // namespace Pebblefen::Startup
