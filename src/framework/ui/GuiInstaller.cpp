#include "framework/ui/GuiInstaller.h"

#include "framework/ui/SharedOverlayView.h"
#include "framework/ui/ViewDisplayManager.h"
#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"

namespace Tesk::Installers {

void GuiInstaller::InstallBindings(Di::Container& container) {
    using namespace Tesk::Core::Views;
    container.Bind<ISharedOverlayView>().To<SharedOverlayView>().FromComponentInScene().NonLazy();
    container.Bind<IViewDisplayManager>().To<ViewDisplayManager>().AsSingle();
}

PF_INSTALLER(GuiInstaller, "GuiInstaller");

}  // namespace Tesk::Installers
