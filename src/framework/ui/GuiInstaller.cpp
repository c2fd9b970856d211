/*
 * Binds the shared overlay, the display manager and the back-key handler in the container, and
 * registers this installer by name.
 */
#include "framework/ui/GuiInstaller.h"

#include "framework/ui/BackKeyHandler.h"
#include "framework/ui/SharedOverlayView.h"
#include "framework/ui/ViewDisplayManager.h"
#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "platform/ui/UiSystem.h"

namespace Pebblefen::Framework::Ui {

void GuiInstaller::InstallBindings(Di::Container& container) {
    using namespace Pebblefen::Framework::Ui;
    container.Bind<ISharedOverlayView>().To<SharedOverlayView>().FromComponentInScene().NonLazy();
    // Without NonLazy, unlike its neighbours: the manager is made when something first asks for
    // it.
    container.Bind<IViewDisplayManager>().To<ViewDisplayManager>().AsSingle();
    // The back key leaves the view on top.
    container.BindInterfacesAndSelfTo<BackKeyHandler>().AsSingle().NonLazy();
}

PF_INSTALLER(GuiInstaller, "GuiInstaller");

}  // namespace Pebblefen::Framework::Ui
