#include "framework/ui/GuiInstaller.h"

#include "framework/ui/SharedOverlayView.h"
#include "framework/ui/ViewDisplayManager.h"
#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"

namespace Pebblefen::Framework::Ui {

void GuiInstaller::InstallBindings(Di::Container& container) {
    using namespace Pebblefen::Framework::Ui;
    container.Bind<ISharedOverlayView>().To<SharedOverlayView>().FromComponentInScene().NonLazy();
    container.Bind<IViewDisplayManager>().To<ViewDisplayManager>().AsSingle();
}

PF_INSTALLER(GuiInstaller, "GuiInstaller");

}  // namespace Pebblefen::Framework::Ui
