#include "achievements/AchievementEventsInstall.h"

#include "achievements/AchievementEventClearedSignal.h"
#include "achievements/AchievementEventEnabled.h"
#include "achievements/AchievementEventTile.h"
#include "achievements/OrderEventRewards.h"
#include "achievements/ProducerEventTile.h"
#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementTracker.h"
#include "board/IBoardSettings.h"
#include "core/IServerSettings.h"
#include "data/DataLoader.h"
#include "data/records/TaskState.h"
#include "events/EventSchedule.h"
#include "framework/core/ITimeProvider.h"
#include "platform/base/RandomSource.h"
#include "platform/di/Container.h"

namespace Pebblefen::Achievements {

void DeclareEventSignals(Di::Container& c) { c.DeclareSignal<AchievementEventClearedSignal>(); }

void InstallEventServices(Di::Container& c) {
    // The gate finds the tracker when first asked: the tracker's context provider asks the gate.
    c.Bind<Board::Later<AchievementTracker>>().FromMethod(&Board::Later<AchievementTracker>::In).AsSingle();
    c.BindInterfacesAndSelfTo<AchievementEventEnabled>().AsSingle();
    c.BindInterfacesAndSelfTo<OrderEventRewards>().AsSingle();
}

void InstallEventTiles(Di::Container& c) {
    c.BindInterfacesAndSelfTo<ProducerEventTile>().AsSingle().NonLazy();
    c.Bind<AchievementEventTile>().AsSingle().NonLazy();
}

}  // namespace Pebblefen::Achievements
