#include "events/EventsInstall.h"

#include "accounts/ServerFunctions.h"
#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "data/DataLoader.h"
#include "data/records/BonusButtonEventState.h"
#include "data/records/PlayerState.h"
#include "data/records/TaskState.h"
#include "data/records/ThriftShopEventState.h"
#include "events/BonusButtonEvent.h"
#include "events/BonusButtonEventActiveEffect.h"
#include "events/CosmeticEventRecords.h"
#include "events/CosmeticEventRewards.h"
#include "events/CosmeticEventServices.h"
#include "events/CosmeticProgressionEvent.h"
#include "events/CosmeticProgressionEventState.h"
#include "events/EventSchedule.h"
#include "events/EventSettings.h"
#include "events/GrandOpeningMode.h"
#include "events/IEventSettings.h"
#include "events/LoadedCosmeticEventDefinitions.h"
#include "events/RemoteCosmeticEventSettings.h"
#include "events/ThriftShopEvent.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/BindRecord.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/IViewDisplayManager.h"
#include "orders/ICosmeticEventRecords.h"
#include "orders/cards/IEventButtonStrip.h"
#include "platform/async/Scheduler.h"
#include "platform/di/Container.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/TabManager.h"

namespace Pebblefen::Events {

void DeclareGlobalSignals(Di::Container& c) {
    // Fired by the achievement events and the cosmetic progression once they come.
    c.DeclareSignal<EventCompletedSignal>().OptionalSubscriber();
    // Heard by the achievement event cache once it comes.
    c.DeclareSignal<EventSchedule::CompletionRecordedSignal>().OptionalSubscriber();
    // Heard by the board's bonus effect while the board shows.
    c.DeclareSignal<BonusButtonEvent::ActiveChangedSignal>().OptionalSubscriber();
}

void InstallUserInterfaceRecords(Di::Container& c) {
    Framework::Data::BindRecord<CosmeticProgressionEventState>(c, 0, true);
    Framework::Data::BindRecord<Data::ThriftShopEventState>(c, 0, true);
}

void InstallGame(Di::Container& c) {
    // The cosmetic events with their buttons on the card strip over the board.
    c.BindInterfacesAndSelfTo<RemoteCosmeticEventSettings>().AsSingle();
    c.BindInterfacesAndSelfTo<LoadedCosmeticEventDefinitions>().AsSingle();
    c.Bind<CosmeticEventRewards>().AsSingle();
    c.Bind<CosmeticEventServices>().AsSingle();
    c.BindInterfacesAndSelfTo<CosmeticProgressionEvent>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<ThriftShopEvent>().AsSingle().NonLazy();

    // The bonus-button event, eager: it starts up once its trigger task is done.
    c.BindInterfacesAndSelfTo<BonusButtonEvent>().AsSingle().NonLazy();
    // Its frame around the board while it runs, a copy of its template on the board screen's canvas.
    c.Bind<BonusButtonEventActiveEffect>()
        .FromCopyOf("Templates/BonusButtonEventEffect", "MergeArea/BoardCanvas")
        .AsSingle()
        .NonLazy();
}

void InstallUserInterface(Di::Container& c) {
    c.BindInterfacesAndSelfTo<EventSettings>().AsSingle();
    // The new players' grand opening, which the schedule asks at every refresh.
    c.BindInterfacesAndSelfTo<GrandOpeningMode>().AsSingle();
    c.BindInterfacesAndSelfTo<EventSchedule>().AsSingle().NonLazy();
    // Whether the cosmetic events run, for the order rewards and the bonus-button event.
    c.BindInterfacesAndSelfTo<CosmeticEventRecords>().AsSingle();
}

}  // namespace Pebblefen::Events
