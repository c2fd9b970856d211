#pragma once
// A sample scene installer of the framework: the core, the debug tools and analytics, in that
// order. None of the game's scenes uses it.
#include "platform/di/Installer.h"

namespace Pebblefen::Core {

class ExampleInstaller final : public Di::Installer {
public:
    void InstallBindings(Di::Container& container) override;
};

}  // namespace Pebblefen::Core
