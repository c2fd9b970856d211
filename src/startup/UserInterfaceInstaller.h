#pragma once
// The user-interface scene's container: views and view services, and the services the game
// start and island containers below it use.
#include "platform/di/Installer.h"

namespace Pebblefen::Startup {

class UserInterfaceInstaller final : public Di::Installer {
public:
    void InstallBindings(Di::Container& container) override;
};

}  // namespace Pebblefen::Startup
