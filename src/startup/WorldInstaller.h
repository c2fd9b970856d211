#pragma once
// The island scene's container, rebuilt on every island travel: the island's own records,
// whose slot is the current land, and its spawners.
#include "platform/di/Installer.h"

namespace Pebblefen::Startup {

class WorldInstaller final : public Di::Installer {
public:
    void InstallBindings(Di::Container& container) override;
};

}  // namespace Pebblefen::Startup
