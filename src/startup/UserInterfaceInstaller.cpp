#include "startup/UserInterfaceInstaller.h"

#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "ui/CommonSprites.h"
#include "ui/CreditsView.h"
#include "ui/binding/BindingContext.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/framework/GuiInstaller.h"

namespace Pebblefen {

void UserInterfaceInstaller::InstallBindings(Di::Container& c) {
    c.Install<Tesk::Installers::GuiInstaller>();
    // Each view gets its own binding context.
    c.Bind<Scripts::Binding::BindingContext>().AsTransient().FromMethod(&Scripts::Binding::BindingContext::Create);
    c.BindInterfacesAndSelfTo<DynamicViewPresenter>().FromMethod(&DynamicViewPresenter::Create).AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<CommonSprites>().AsSingle();
    c.Bind<Views::CreditsView>().FromComponentInScene().AsSingle();
}

PF_INSTALLER(UserInterfaceInstaller, "UserInterfaceInstaller");

}  // namespace Pebblefen
