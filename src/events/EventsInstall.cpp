#include "events/EventsInstall.h"

#include "accounts/ServerFunctions.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "data/DataLoader.h"
#include "events/EventSchedule.h"
#include "events/GrandOpeningOffStandIn.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/di/Container.h"

namespace Pebblefen::Events {

void DeclareGlobalSignals(Di::Container& c) {
    // Fired by the achievement events and the cosmetic progression once they come.
    c.DeclareSignal<EventCompletedSignal>().OptionalSubscriber();
    // Heard by the achievement event cache once it comes.
    c.DeclareSignal<EventSchedule::CompletionRecordedSignal>().OptionalSubscriber();
}

void InstallUserInterface(Di::Container& c) {
    c.Bind<IGrandOpeningMode>().To<GrandOpeningOffStandIn>().AsSingle();
    c.BindInterfacesAndSelfTo<EventSchedule>().AsSingle().NonLazy();
}

}  // namespace Pebblefen::Events
