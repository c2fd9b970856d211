/*
 * Binds its few needs by hand instead of going through the subsystem table, which keeps the
 * gallery's container small. A record or signal that a newly shown widget depends on has to be
 * added to this list.
 */
#include "startup/WidgetGalleryInstaller.h"

#include "data/records/PlayerState.h"
#include "framework/data/BindRecord.h"
#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "platform/di/SignalBus.h"
#include "ui/SignalView.h"
#include "world/avatar/SwapCostumeCommand.h"

namespace Pebblefen::Startup {

void WidgetGalleryInstaller::InstallBindings(Di::Container& c) {
    Framework::Data::BindRecord<Data::PlayerState>(c, 0, true);
    c.DeclareSignal<World::SwapCostumeCommand::Signal>().OptionalSubscriber();
    c.DeclareSignal<Ui::SignalView::ShowViewSignal>().OptionalSubscriber();
}

PF_INSTALLER(WidgetGalleryInstaller, "WidgetGalleryInstaller");

}  // namespace Pebblefen::Startup
