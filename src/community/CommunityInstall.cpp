#include "community/CommunityInstall.h"

#include "accounts/ServerFunctions.h"
#include "board/MergeArea.h"
#include "board/MergeGridVfx.h"
#include "community/CommunityEvent.h"
#include "community/CommunityEventMergeCurrencyCommand.h"
#include "community/CommunityEventServices.h"
#include "community/CommunityEventSignals.h"
#include "community/CommunityEventTutorialSource.h"
#include "community/CommunityEventVfx.h"
#include "community/DuelEvent.h"
#include "community/EndgameEvent.h"
#include "community/PvpCommunityEvent.h"
#include "community/RankedRewardService.h"
#include "core/EventAggregator.h"
#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "data/AreaData.h"
#include "data/DataLoader.h"
#include "data/cloud/IWorldLoaded.h"
#include "data/records/CommunityEventState.h"
#include "data/records/DuelEventState.h"
#include "data/records/EndgameEventState.h"
#include "data/records/PvpCommunityEventState.h"
#include "data/records/RankedRewardState.h"
#include "data/records/TaskState.h"
#include "events/EventSchedule.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/BindRecord.h"
#include "framework/data/ISaveCommits.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/AddressableAssetLoader.h"
#include "orders/cards/IEventButtonStrip.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/IDocumentDatabase.h"
#include "platform/base/RandomSource.h"
#include "platform/di/Container.h"
#include "platform/engine/Preferences.h"
#include "platform/tween/Tweener.h"
#include "rewards/IRewardTargets.h"
#include "rewards/ISocialUserProvider.h"
#include "rewards/ITileParticles.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardVfx.h"
#include "social/Social.h"
#include "tasks/ITaskRegistry.h"
#include "ui/AudioClips.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/ITextEffects.h"
#include "ui/TabManager.h"

namespace Pebblefen::Community {

void DeclareGlobalSignals(Di::Container& c) {
    // Heard by the events themselves (each its own kind) and by the merge currency.
    c.DeclareSignal<CommunityEventSignals::EventActivityChangedSignal>().OptionalSubscriber();
    c.DeclareSignal<CommunityEventSignals::LeaderboardUpdated>().OptionalSubscriber();
    // Fired by the co-operative window.
    c.DeclareSignal<CommunityEvent::ShowEventViewSignal>().OptionalSubscriber();
    c.DeclareSignal<CommunityEvent::ClaimCommunityRewardSignal>().OptionalSubscriber();
    // Fired by the events' personal rewards, heard by the reward presentation.
    c.DeclareSignal<CommunityEventVfx::PresentRewardSignal>().OptionalSubscriber();
    // Fired by the race's button and its window.
    c.DeclareSignal<PvpCommunityEvent::ShowEventViewSignal>().OptionalSubscriber();
    c.DeclareSignal<PvpCommunityEvent::ShowRewardTrackSignal>().OptionalSubscriber();
    // The end-of-content event's own facts, its window's claim and the opener of its window.
    c.DeclareSignal<EndgameEvent::ClaimEndgameRewardSignal>().OptionalSubscriber();
    c.DeclareSignal<EndgameEvent::EventActivityChangedSignal>().OptionalSubscriber();
    c.DeclareSignal<EndgameEvent::LeaderboardUpdated>().OptionalSubscriber();
    c.DeclareSignal<EndgameEvent::ShowEventViewSignal>().OptionalSubscriber();
}

void InstallGlobalRecords(Di::Container& c) {
    Framework::Data::BindRecord<Data::CommunityEventState>(c, 0, true);
    Framework::Data::BindRecord<Data::PvpCommunityEventState>(c, 0, true);
    Framework::Data::BindRecord<Data::EndgameEventState>(c, 0, true);
    Framework::Data::BindRecord<Data::RankedRewardState>(c, 0, true);
    Framework::Data::BindRecord<Data::DuelEventState>(c, 0, true);
}

void InstallGame(Di::Container& c) {
    c.BindInterfacesAndSelfTo<LoadedRankedEventDefinitions>().AsSingle();
    c.BindInterfacesAndSelfTo<RankedRewardService>().AsSingle().NonLazy();
    c.Bind<CommunityEventServices>().AsSingle();
    // The co-operative event first: with both events running, merges earn for it.
    c.BindInterfacesAndSelfTo<CommunityEvent>().AsSingle().NonLazy();
    // The race second: merges earn for it while the co-operative event does not run.
    c.BindInterfacesAndSelfTo<PvpCommunityEvent>().AsSingle().NonLazy();
    // The co-operative event's tutorial starts while the player is in one of its runs.
    c.Bind<Tutorial::Definition::ICommunityEvent>().To<CommunityEventTutorialSource>().AsSingle();
    // The end-of-content event, for players who finished the story (orders pay its points).
    c.BindInterfacesAndSelfTo<EndgameEvent>().AsSingle().NonLazy();
    // Merges of event items earn the running event's currency.
    c.BindInterfacesAndSelfTo<CommunityEventMergeCurrencyCommand>().AsSingle().NonLazy();
    // Personal rewards grow over the board and fly to their place before they are paid.
    c.Bind<CommunityEventVfx>().AsSingle().NonLazy();
    // The duel: its record's duel points come from orders; it shows its button once its windows are there.
    c.BindInterfacesAndSelfTo<DuelEvent>().AsSingle().NonLazy();
}

}  // namespace Pebblefen::Community
