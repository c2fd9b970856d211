#pragma once
// The framework's analytics installer: the platform analytics provider (itself, ticked every
// frame) and the facade IAnalyticsProvider served by the multiplexer over every adapter.
#include "platform/di/Installer.h"

namespace Pebblefen::Core {

class AnalyticsInstaller final : public Di::Installer {
public:
    void InstallBindings(Di::Container& container) override;
};

}  // namespace Pebblefen::Core
