#include "events/EventsInstall.h"

#include "accounts/ServerFunctions.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "data/DataLoader.h"
#include "data/records/BonusButtonEventState.h"
#include "data/records/TaskState.h"
#include "events/BonusButtonEvent.h"
#include "events/BonusButtonEventActiveEffect.h"
#include "events/EventSchedule.h"
#include "events/EventSettings.h"
#include "events/GrandOpeningMode.h"
#include "events/IEventSettings.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/IViewDisplayManager.h"
#include "orders/ICosmeticEventRecords.h"
#include "orders/cards/IEventButtonStrip.h"
#include "platform/async/Scheduler.h"
#include "platform/di/Container.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Events {

void DeclareGlobalSignals(Di::Container& c) {
    // Fired by the achievement events and the cosmetic progression once they come.
    c.DeclareSignal<EventCompletedSignal>().OptionalSubscriber();
    // Heard by the achievement event cache once it comes.
    c.DeclareSignal<EventSchedule::CompletionRecordedSignal>().OptionalSubscriber();
    // Heard by the board's bonus effect while the board shows.
    c.DeclareSignal<BonusButtonEvent::ActiveChangedSignal>().OptionalSubscriber();
}

void InstallUserInterface(Di::Container& c) {
    c.BindInterfacesAndSelfTo<EventSettings>().AsSingle();
    // The new players' grand opening, which the schedule asks at every refresh.
    c.BindInterfacesAndSelfTo<GrandOpeningMode>().AsSingle();
    c.BindInterfacesAndSelfTo<EventSchedule>().AsSingle().NonLazy();
}

void InstallGame(Di::Container& c) {
    // The bonus-button event, eager: it starts up once its trigger task is done.
    c.BindInterfacesAndSelfTo<BonusButtonEvent>().AsSingle().NonLazy();
    // Its frame around the board while it runs, a copy of its template on the board screen's canvas.
    c.Bind<BonusButtonEventActiveEffect>()
        .FromCopyOf("Templates/BonusButtonEventEffect", "MergeArea/BoardCanvas")
        .AsSingle()
        .NonLazy();
}

}  // namespace Pebblefen::Events
