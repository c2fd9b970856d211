#pragma once
// The game-start scene's container, between the user interface and the island: the gameplay
// layer, its cameras and monitors.
#include "platform/di/Installer.h"

namespace Pebblefen::Startup {

class GameInstaller final : public Di::Installer {
public:
    void InstallBindings(Di::Container& container) override;
};

}  // namespace Pebblefen::Startup
