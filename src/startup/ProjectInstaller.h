#pragma once
// The app-wide container's installers: the services every scene shares for the life of the
// process (server functions, remote settings, analytics, the core settings record, errors,
// the file layer, the lifecycle, texts).
#include <memory>

#include "platform/di/Installer.h"

namespace Tesk::Core::Time {
class LoadTimeTracker;
}

namespace Pebblefen {

// The load-time tracker of a container level (app-wide and preload each have one), sampling its
// launches with the game's random source, so that a seeded run samples alike.
std::shared_ptr<Tesk::Core::Time::LoadTimeTracker> MakeLoadTimeTracker(Di::Container& container);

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
