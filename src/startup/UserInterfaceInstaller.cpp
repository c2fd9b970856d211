#include "startup/UserInterfaceInstaller.h"

#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "data/records/EventScheduleState.h"
#include "data/records/StoreState.h"
#include "startup/GameRecords.h"
#include "ui/CommonSprites.h"
#include "ui/CreditsView.h"
#include "ui/framework/IPopupDialogView.h"
#include "ui/framework/PopupDialogView.h"
#include "ui/framework/ViewInstantiator.h"
#include "platform/di/Factory.h"
#include "ui/binding/BindingContext.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/framework/GuiInstaller.h"

namespace Pebblefen {

void UserInterfaceInstaller::InstallBindings(Di::Container& c) {
    c.Install<Tesk::Installers::GuiInstaller>();
    // The scene's popup dialog, for everything that shows one.
    c.Bind<Tesk::Core::Views::IPopupDialogView>().To<Tesk::Core::Views::PopupDialogView>().FromComponentInScene().NonLazy();
    // Each view gets its own binding context.
    c.Bind<Scripts::Binding::BindingContext>().AsTransient().FromMethod(&Scripts::Binding::BindingContext::Create);
    c.BindInterfacesAndSelfTo<DynamicViewPresenter>().FromMethod(&DynamicViewPresenter::Create).AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<CommonSprites>().AsSingle();
    c.Bind<Views::CreditsView>().FromComponentInScene().AsSingle();
    BindRecord<Scripts::Data::EventScheduleState>(c, 0, false);
    BindRecord<Scripts::Data::StoreState>(c, 0, false);
    c.Bind<Tesk::Core::Views::ViewInstantiator>().FromMethod(&Tesk::Core::Views::ViewInstantiator::Create);
    c.BindFactory<Tesk::Core::Views::PopupDialogView>().FromCopyOf("Templates/Views/pnlPopupDialog", "Canvas");
}

PF_INSTALLER(UserInterfaceInstaller, "UserInterfaceInstaller");

}  // namespace Pebblefen
