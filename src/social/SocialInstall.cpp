#include "social/SocialInstall.h"

#include "accounts/ServerFunctions.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/records/CollectionState.h"
#include "data/records/PlayerState.h"
#include "data/records/TaskState.h"
#include "data/records/TipJarState.h"
#include "framework/core/IAnalyticsBackend.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/INumberFormatter.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveCommits.h"
#include "orders/IOrderSettings.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/IDocumentDatabase.h"
#include "platform/base/RandomSource.h"
#include "platform/di/BindSceneComponent.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/Timers.h"
#include "platform/tween/Tweener.h"
#include "producers/ITileSelectorFactory.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/RewardGranter.h"
#include "rewards/RewardInfo.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "social/ITipJarWidget.h"
#include "social/LocalDeviceIdentity.h"
#include "social/Social.h"
#include "social/SocialFeed.h"
#include "social/SocialRewardCommand.h"
#include "social/SocialRewardEffect.h"
#include "social/SocialUserProvider.h"
#include "social/TipJar.h"
#include "social/TipJarView.h"
#include "ui/RawDataAsset.h"

namespace Pebblefen::Social {

void DeclareGlobalSignals(Di::Container& c) {
    // Heard by the own user document and the feed; the bottom bar and settings come later.
    c.DeclareSignal<Social::InitializeSignal>().OptionalSubscriber();
    c.DeclareSignal<Social::InitializeFeedSignal>().OptionalSubscriber();
    // Fired by the profile and avatar editors once they come.
    c.DeclareSignal<SocialUserProvider::UpdateProfileSignal>().OptionalSubscriber();
    c.DeclareSignal<SocialUserProvider::ProfileSuccessSignal>().OptionalSubscriber();
    c.DeclareSignal<SocialUserProvider::ProfileErrorSignal>().OptionalSubscriber();
    // Heard by the portraits once they come.
    c.DeclareSignal<UpdateAvatarSignal>().OptionalSubscriber();
    // The feed's badge count (the bottom bar's and the card strip's badges come with the hub),
    // the hub's claim, and the pool's first refresh (the friends' orders).
    c.DeclareSignal<SocialFeed::NotificationsSignal>().OptionalSubscriber();
    c.DeclareSignal<SocialFeed::ClaimSocialRewardSignal>().OptionalSubscriber();
    c.DeclareSignal<SocialFeed::FriendsAvailableSignal>().OptionalSubscriber();
    // A friend's thanks after their order was served (heard by the scene in the interface).
    c.DeclareSignal<SocialRewardEffect::PlaySignal>().OptionalSubscriber();
}

void InstallGlobal(Di::Container& c) { c.BindInterfacesAndSelfTo<Social>().AsSingle().NonLazy(); }

void InstallUserInterface(Di::Container& c) {
    c.BindInterfacesAndSelfTo<LocalDeviceIdentity>().AsSingle();
    c.BindInterfacesAndSelfTo<SocialUserProvider>().AsSingle().NonLazy();
    // The friend's thanks, a scene object of the interface (eager: it listens from the start).
    Di::BindSceneComponent<SocialRewardEffect>(c).AsSingle().NonLazy();
}

void InstallGame(Di::Container& c) {
    c.BindInterfacesAndSelfTo<SocialFeed>().AsSingle().NonLazy();
    // The tip jar the board's social items fill (eager: it ticks every frame), and its widget on
    // the board screen.
    Di::BindSceneComponent<TipJarView>(c).AsSingle();
    // A served friend's order plays the friend's thanks.
    c.BindInterfacesAndSelfTo<SocialRewardCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<TipJar>().AsSingle().NonLazy();
}

}  // namespace Pebblefen::Social
