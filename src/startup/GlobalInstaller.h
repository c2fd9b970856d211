#pragma once
// The preload scene's container, the global level of the game: every game-wide service, the
// save managers of the game's records (slot 0), the data assets the boot preloaded, the world
// loader, and the signal bus with every game-wide signal. Every world scene's container
// descends from it.
#include "platform/di/Installer.h"

namespace Pebblefen::Startup {

class PreloadInstaller final : public Di::Installer {
public:
    void InstallBindings(Di::Container& container) override;
};

class GlobalInstaller final : public Di::Installer {
public:
    void InstallBindings(Di::Container& container) override;
};

}  // namespace Pebblefen::Startup
