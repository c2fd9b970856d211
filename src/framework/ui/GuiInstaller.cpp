#include "framework/ui/GuiInstaller.h"

#include "framework/ui/BackKeyHandler.h"
#include "framework/ui/SharedOverlayView.h"
#include "framework/ui/UserPromptDialogView.h"
#include "framework/ui/ViewDisplayManager.h"
#include "platform/di/Container.h"
#include "platform/di/Factory.h"
#include "platform/di/InstallerRegistry.h"
#include "platform/ui/UiSystem.h"

namespace Pebblefen::Framework::Ui {

void GuiInstaller::InstallBindings(Di::Container& container) {
    using namespace Pebblefen::Framework::Ui;
    container.Bind<ISharedOverlayView>().To<SharedOverlayView>().FromComponentInScene().NonLazy();
    container.Bind<IViewDisplayManager>().To<ViewDisplayManager>().AsSingle();
    // The general user-prompt dialog, one copy per prompt.
    container.BindFactory<UserPromptDialogView>().FromCopyOf(UserPromptDialogView::TemplateAddress, "Canvas");
    container.Bind<Di::Factory<IUserPromptDialogView>>().FromMethod([](Di::Container& c) {
        auto copies = c.Resolve<Di::Factory<UserPromptDialogView>>();
        return std::make_shared<Di::Factory<IUserPromptDialogView>>(
            [copies]() -> std::shared_ptr<IUserPromptDialogView> { return copies->Create(); });
    });
    // The back key leaves the view on top.
    container.BindInterfacesAndSelfTo<BackKeyHandler>().AsSingle().NonLazy();
}

PF_INSTALLER(GuiInstaller, "GuiInstaller");

}  // namespace Pebblefen::Framework::Ui
