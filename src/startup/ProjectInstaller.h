#pragma once
// The app-wide container's installers: the services every scene shares for the life of the
// process (server functions, remote settings, analytics, the core settings record, errors,
// the file layer, the lifecycle, texts).
#include "platform/di/Installer.h"

namespace Pebblefen {

class ProjectInstaller final : public Di::Installer {
public:
    void InstallBindings(Di::Container& container) override;
};

// The game's analytics: the raw pipeline, the adapters, then the framework's analytics.
class GameAnalyticsInstaller final : public Di::Installer {
public:
    void InstallBindings(Di::Container& container) override;
};

// The boot scene's services.
class BootstrapInstaller final : public Di::Installer {
public:
    void InstallBindings(Di::Container& container) override;
};

}  // namespace Pebblefen
