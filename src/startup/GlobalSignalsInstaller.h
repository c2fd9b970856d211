#pragma once
// Declares the game-wide signals on the global container's bus, by the readable names of their
// classes ("WorldLoader::FinishedLoading", "Owner::Signal" for a class nested in another), so
// that each reaches every scene below. Most signals may be fired with nobody listening; the
// others are reported when nobody hears them. `UserInterfaceSignal` is declared once per
// interface command, each its own channel.
#include "platform/di/Installer.h"

namespace Pebblefen {

class GlobalSignalsInstaller final : public Di::Installer {
public:
    void InstallBindings(Di::Container& container) override;
};

}  // namespace Pebblefen
