/*
 * Holds only container registrations, grouped by the level or scene they belong to. Bindings
 * marked NonLazy are created without waiting for a request, which matters for classes that do
 * their work by listening to signals. The Later bindings hand out a holder that finds its object
 * when first asked, which breaks construction cycles.
 */
#include "achievements/AchievementEventsInstall.h"

#include "achievements/AchievementEvent.h"
#include "achievements/AchievementEventClearedSignal.h"
#include "achievements/AchievementEventEnabled.h"
#include "achievements/AchievementEventTile.h"
#include "achievements/DailyChallengeEvent.h"
#include "achievements/GlimmercupPassClaims.h"
#include "achievements/GlimmercupPassDeluxeRewardTracker.h"
#include "achievements/MilestoneEventSystem.h"
#include "achievements/OrderEventRewards.h"
#include "achievements/ProducerEventTile.h"
#include "achievements/ProducerTileAchievementEvent.h"
#include "achievements/PurchasePremiumTrackCommand.h"
#include "achievements/RewardTrackAchievementEvent.h"
#include "achievements/RewardTrackTileAchievementEvent.h"
#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementState.h"
#include "achievements/framework/AchievementTracker.h"
#include "achievements/framework/IAchievementEventCache.h"
#include "board/IBoardSettings.h"
#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "data/DataLoader.h"
#include "data/cloud/IWorldLoaded.h"
#include "data/records/DailyChallengeEventState.h"
#include "data/records/TaskState.h"
#include "events/EventSchedule.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveManager.h"
#include "orders/cards/IEventButtonStrip.h"
#include "platform/async/Scheduler.h"
#include "platform/base/RandomSource.h"
#include "platform/di/Container.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/IPremiumTrackStore.h"
#include "rewards/RewardLedger.h"
#include "tutorial/engine/TutorialState.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/TabManager.h"

namespace Pebblefen::Achievements {

// AchievementEventTile subscribes to this signal in its constructor, so the declaration has to be
// in place before that object is created.
void DeclareEventSignals(Di::Container& c) { c.DeclareSignal<AchievementEventClearedSignal>(); }

void InstallEventServices(Di::Container& c) {
    // The gate finds the tracker when first asked: the tracker's context provider asks the gate.
    c.Bind<Board::Later<AchievementTracker>>().FromMethod(&Board::Later<AchievementTracker>::In).AsSingle();
    // Bound under its interface and its own name, with one shared instance for both. Sharing
    // matters because the instance keeps the parsed trigger map; a second one would read the
    // setting again.
    c.BindInterfacesAndSelfTo<AchievementEventEnabled>().AsSingle();
    c.BindInterfacesAndSelfTo<OrderEventRewards>().AsSingle();
    // Bound under its own type only and not eager, so it is created when something first asks for
    // it.
    c.Bind<AchievementEvent>().AsSingle();
}

void InstallEventTiles(Di::Container& c) {
    c.BindInterfacesAndSelfTo<ProducerEventTile>().AsSingle().NonLazy();
    // Nothing has to request this class for it to be useful: it acts through the subscription made
    // in its constructor. Without NonLazy it might never be created, and the tiles of a cleared
    // event would stay.
    c.Bind<AchievementEventTile>().AsSingle().NonLazy();
    // The reward-track kinds' controllers, with their buttons on the card strip.
    c.Bind<Board::Later<Orders::IEventButtonStrip>>()
        .FromMethod(&Board::Later<Orders::IEventButtonStrip>::In)
        .AsSingle();
    // The strip's holder above works like the tracker's: binding it does not fetch the strip,
    // which is looked up when first asked for.
    c.BindInterfacesAndSelfTo<RewardTrackAchievementEvent>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<ProducerTileAchievementEvent>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<RewardTrackTileAchievementEvent>().AsSingle().NonLazy();
    // The season pass, with the command that buys its tracks.
    c.BindInterfacesAndSelfTo<PurchasePremiumTrackCommand>().AsSingle().NonLazy();
    // Eager like the controllers above, so the season pass exists whether or not another object
    // depends on it; the daily challenge below is bound the same way.
    c.BindInterfacesAndSelfTo<MilestoneEventSystem>().AsSingle().NonLazy();
    // The daily challenge, with its small button on the card strip.
    c.BindInterfacesAndSelfTo<DailyChallengeEvent>().AsSingle().NonLazy();
}

}  // namespace Pebblefen::Achievements
