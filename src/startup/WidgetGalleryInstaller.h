#pragma once
// The widget gallery's container (--scene WidgetGallery, a screen for looking at the shared
// widgets on their own): below the app-wide one, with the player record the costume buttons read
// and the signals the widgets fire, which nothing in the gallery hears.
#include "platform/di/Installer.h"

namespace Pebblefen::Startup {

class WidgetGalleryInstaller final : public Di::Installer {
public:
    void InstallBindings(Di::Container& container) override;
};

}  // namespace Pebblefen::Startup
