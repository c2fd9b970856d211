#include "achievements/AchievementsInstall.h"

#include "achievements/AchievementEventCache.h"
#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementState.h"
#include "data/LinkedDefinitions.h"
#include "events/EventSchedule.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/BindRecord.h"
#include "platform/async/Scheduler.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Achievements {

void DeclareUserInterfaceSignals(Di::Container& c) {
    c.DeclareSignal<AchievementEventCache::EventsRefreshedSignal>().OptionalSubscriber();
}

void InstallUserInterfaceRecords(Di::Container& c) { Framework::Data::BindRecord<AchievementState>(c, 0, true); }

void InstallUserInterface(Di::Container& c) {
    // The event cache mirrors the schedule, which exists where the game has one.
    c.BindInterfacesAndSelfTo<AchievementEventCache>().AsSingle().NonLazy();
    c.Bind<AchievementSetCache>().AsSingle().NonLazy();
}

}  // namespace Pebblefen::Achievements
