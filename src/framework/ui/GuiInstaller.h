#pragma once
// The display queue of the user-interface scene: the shared overlay found in the scene
// (inactive objects included), created when the container starts, and the display manager.
// The user-interface scene's installer installs it before anything else.
#include "platform/di/Installer.h"

namespace Pebblefen::Framework::Ui {

class GuiInstaller final : public Di::Installer {
public:
    void InstallBindings(Di::Container& container) override;
};

}  // namespace Pebblefen::Framework::Ui
