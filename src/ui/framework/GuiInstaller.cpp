/*
 * Ties two view interfaces to their implementations: the shared overlay is the component found in
 * the scene, while the display manager is a single instance shared by those who ask for it.
 */
#include "ui/framework/GuiInstaller.h"

#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "ui/framework/SharedOverlayView.h"
#include "ui/framework/ViewDisplayManager.h"

namespace Tesk::Installers {

void GuiInstaller::InstallBindings(Di::Container& container) {
    using namespace Tesk::Core::Views;
    container.Bind<ISharedOverlayView>().To<SharedOverlayView>().FromComponentInScene().NonLazy();
    container.Bind<IViewDisplayManager>().To<ViewDisplayManager>().AsSingle();
}

PF_INSTALLER(GuiInstaller, "GuiInstaller");

}  // namespace Tesk::Installers
