#pragma once
// The game's analytics in the app-wide container: the backend's recorder and clients, the raw
// event pipeline (ticked, but never the analytics facade), install attribution, the adapters
// the multiplexer feeds, then the framework's analytics (AnalyticsInstaller), whose multiplexer
// is the one IAnalyticsProvider.
#include "platform/di/Installer.h"

namespace Pebblefen::Core {

class GameAnalyticsInstaller final : public Di::Installer {
public:
    void InstallBindings(Di::Container& container) override;
};

}  // namespace Pebblefen::Core
