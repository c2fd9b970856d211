/*
 * Registers the achievements feature with the dependency container in two levels: signals, saved
 * records and services for the whole run, then the same three for the user-interface scene. The
 * functions only add bindings, and kSubsystem in the header passes them to the framework by
 * address. Senders and handlers meet through the declared signals, so a command's signal and its
 * binding have to stay in step.
 */
#include "achievements/AchievementsInstall.h"

#include "achievements/AchievementEvent.h"
#include "achievements/AchievementEventCache.h"
#include "achievements/AchievementEventsInstall.h"
#include "achievements/AchievementInitializer.h"
#include "achievements/AchievementRewarder.h"
#include "achievements/AchievementStatFeeds.h"
#include "achievements/AchievementsInitializedSignal.h"
#include "achievements/AchievementsProgress.h"
#include "achievements/DailyChallengeClaims.h"
#include "achievements/DailyChallengeEventToast.h"
#include "achievements/GlimmercupPassClaims.h"
#include "achievements/GlimmercupPassDeluxeRewardTracker.h"
#include "achievements/MilestoneEventToast.h"
#include "achievements/MilestoneEventToastFeed.h"
#include "achievements/MilestoneEventView.h"
#include "achievements/PremiumTrackDelivery.h"
#include "achievements/PurchasePremiumTrackCommand.h"
#include "achievements/SocialBadgeAchievements.h"
#include "achievements/buffs/BuffRegistry.h"
#include "achievements/buffs/BuffState.h"
#include "achievements/framework/AchievementClaimedCommand.h"
#include "achievements/framework/AchievementCompletedCommand.h"
#include "achievements/framework/AchievementContextProvider.h"
#include "achievements/framework/AchievementEnabledCommand.h"
#include "achievements/framework/AchievementProcessorFactory.h"
#include "achievements/framework/AchievementRefreshedCommand.h"
#include "achievements/framework/AchievementRequirementsProcessor.h"
#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementState.h"
#include "achievements/framework/AchievementStateUpdater.h"
#include "achievements/framework/AchievementTracker.h"
#include "achievements/framework/AchievementUnlockedCommand.h"
#include "achievements/framework/BlockAchievementsCommand.h"
#include "achievements/framework/ClearAchievementsCommand.h"
#include "achievements/framework/IAchievementContextProvider.h"
#include "achievements/framework/IAchievementEventEnabled.h"
#include "achievements/framework/IAchievementRewarder.h"
#include "achievements/framework/IAchievementTracker.h"
#include "achievements/framework/RefreshAchievementsSignal.h"
#include "achievements/framework/SendAchievementEventCommand.h"
#include "core/IServerSettings.h"
#include "data/DataLoader.h"
#include "data/LinkedDefinitions.h"
#include "data/records/PlayerState.h"
#include "events/EventSchedule.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/BindRecord.h"
#include "framework/rewards/ICurrencyTracker.h"
#include "platform/async/Scheduler.h"
#include "platform/base/RandomSource.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"

namespace Pebblefen::Achievements {

// OptionalSubscriber marks a signal that may be fired while nobody listens, which is normal for
// listeners that exist only in some scenes. A signal without it is expected to have a listener.
void DeclareGlobalSignals(Di::Container& c) {
    // Fired by every feature that counts something; heard once the achievements are switched on.
    c.DeclareSignal<AchievementStateUpdater::Signal::IncrementLongStat>().OptionalSubscriber();
    // Carries the ids of achievements to look at again; AchievementToast subscribes to it in
    // Start.
    c.DeclareSignal<RefreshAchievementsSignal>();
    c.DeclareSignal<AchievementsInitializedSignal>().OptionalSubscriber();
    // The session tracker checks again after every roll.
    c.DeclareSignal<AchievementRefreshedCommand::Signal>().OptionalSubscriber();
    DeclareEventSignals(c);
    // The pass's purchase buttons ask for a track; the game scene's command buys it. The pass
    // window tells the pass when it shows and closes.
    c.DeclareSignal<PurchasePremiumTrackCommand::Signal>();
    c.DeclareSignal<MilestoneEventView::ShowSignal>().OptionalSubscriber();
    c.DeclareSignal<MilestoneEventView::HideSignal>().OptionalSubscriber();
    // A timed buff's start and end (the top bar, the buff listeners of the scenes).
    c.DeclareSignal<BuffRegistry::BuffActivationSignal>().OptionalSubscriber();
}

// The buff state is bound at the global level beside BuffRegistry, while AchievementState waits
// for the user-interface scene.
void InstallGlobalRecords(Di::Container& c) { Framework::Data::BindRecord<BuffState>(c, 0, true); }

void InstallGlobal(Di::Container& c) {
    // One shared instance matters: listeners register on it and another class raises the events,
    // so with two instances a raise could reach an empty list. It needs no NonLazy, as it does
    // nothing until somebody adds a handler or raises an event.
    c.BindInterfacesAndSelfTo<AchievementsProgress>().AsSingle();
    // NonLazy builds the registry up front instead of at the first request.
    c.BindInterfacesAndSelfTo<BuffRegistry>().AsSingle().NonLazy();
}

void DeclareUserInterfaceSignals(Di::Container& c) {
    // The six signals from here to ClearAchievementsCommand each belong to a command that
    // InstallUserInterface binds NonLazy. Add or remove the two halves together, or a signal is
    // left without its command.
    c.DeclareSignal<AchievementEnabledCommand::Signal>();
    c.DeclareSignal<AchievementUnlockedCommand::Signal>();
    c.DeclareSignal<AchievementCompletedCommand::Signal>();
    c.DeclareSignal<AchievementClaimedCommand::Signal>();
    c.DeclareSignal<BlockAchievementsCommand::Signal>();
    c.DeclareSignal<ClearAchievementsCommand::Signal>();
    c.DeclareSignal<AchievementEventCache::EventsRefreshedSignal>().OptionalSubscriber();
    // The milestone toast of the interface scene hears it; a scene without it shows nothing.
    c.DeclareSignal<MilestoneEventToast::Signal>().OptionalSubscriber();
    // The daily challenge's toast of the interface scene hears it.
    c.DeclareSignal<DailyChallengeEventToast::Signal>().OptionalSubscriber();
}

void InstallUserInterfaceRecords(Di::Container& c) { Framework::Data::BindRecord<AchievementState>(c, 0, true); }

void InstallUserInterface(Di::Container& c) {
    c.BindInterfacesAndSelfTo<AchievementEventCache>().AsSingle().NonLazy();
    // AsSingle gives all users the same object; AchievementToast and DailyChallengeClaims both
    // look achievements up in this cache. Bind offers the class under its own type, while
    // BindInterfacesAndSelfTo also offers its interfaces.
    c.Bind<AchievementSetCache>().AsSingle().NonLazy();
    c.Bind<SendAchievementEventCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<AchievementStateUpdater>().AsSingle().NonLazy();
    c.Bind<AchievementProcessorFactory>().AsSingle().NonLazy();
    // Left lazy, like the requirements processor and the rewarder below, so it is built when
    // something first asks for it.
    c.BindInterfacesAndSelfTo<AchievementContextProvider>().AsSingle();
    c.BindInterfacesAndSelfTo<AchievementTracker>().AsSingle().NonLazy();
    c.Bind<AchievementRequirementsProcessor>().AsSingle();
    c.BindInterfacesAndSelfTo<AchievementRewarder>().AsSingle();
    // A sender such as AchievementToast holds only the signal bus and does not ask for a command
    // by type. NonLazy therefore creates the commands up front, so that they do not depend on
    // somebody requesting them.
    c.BindInterfacesAndSelfTo<AchievementEnabledCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<AchievementUnlockedCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<AchievementCompletedCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<AchievementClaimedCommand>().AsSingle().NonLazy();
    // Its signal is declared at the global level, apart from the other command signals, so it can
    // be fired before this command exists; the declaration allows for having no listener.
    c.BindInterfacesAndSelfTo<AchievementRefreshedCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<BlockAchievementsCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<ClearAchievementsCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<AchievementStatFeeds>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<SocialBadgeAchievements>().AsSingle();
    c.BindInterfacesAndSelfTo<AchievementInitializer>().AsSingle().NonLazy();
    c.Bind<MilestoneEventToastFeed>().AsSingle().NonLazy();
    // The season pass's deluxe cycles, and its side of a bought track's delivery.
    c.Bind<GlimmercupPassDeluxeRewardTracker>().AsSingle();
    c.Bind<GlimmercupPassClaims>().AsSingle();
    c.BindInterfacesAndSelfTo<PremiumTrackDelivery>().AsSingle();
    // The daily challenge's payments through the ledger; they answer the final reward popup.
    c.BindInterfacesAndSelfTo<DailyChallengeClaims>().AsSingle();
    // The event bindings join the same container, so they can inject the services bound above.
    InstallEventServices(c);
}

}  // namespace Pebblefen::Achievements
