#include "social/SocialInstall.h"

#include "accounts/ServerFunctions.h"
#include "core/ILocalizedTextProvider.h"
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
#include "framework/ui/ViewInstantiator.h"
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
#include "rewards/IInfoScreens.h"
#include "rewards/IOfferRefreshes.h"
#include "rewards/RewardGranter.h"
#include "rewards/RewardInfo.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "social/AcceptFriendRequestCommand.h"
#include "social/AtlasAvatarSprites.h"
#include "social/AvatarPartCatalog.h"
#include "social/AvatarPortraits.h"
#include "social/BlockUserCommand.h"
#include "social/CosmeticColorService.h"
#include "social/HideFriendRequestCommand.h"
#include "social/ITipJarWidget.h"
#include "social/LikeSocialProfileCommand.h"
#include "social/LocalDeviceIdentity.h"
#include "social/ProfilePortraitLarge.h"
#include "social/RemoveFriendCommand.h"
#include "social/SendFriendRequestCommand.h"
#include "social/ShowProfileCardCommand.h"
#include "social/Social.h"
#include "social/SocialFeed.h"
#include "social/SocialProfileProvider.h"
#include "social/SocialRewardCommand.h"
#include "social/SocialRewardEffect.h"
#include "social/SocialUserProvider.h"
#include "social/TintMaskPainter.h"
#include "social/TipJar.h"
#include "social/TipJarView.h"
#include "social/ViewSocialProfileCommand.h"
#include "ui/AtlasAssetLoader.h"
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
    // A portrait saved a changed avatar (the achievements' "AvatarChanged" statistic).
    c.DeclareSignal<AvatarChangedSignal>().OptionalSubscriber();
    // The feed's badge count (the bottom bar's and the card strip's badges come with the hub),
    // the hub's claim, and the pool's first refresh (the friends' orders).
    c.DeclareSignal<SocialFeed::NotificationsSignal>().OptionalSubscriber();
    c.DeclareSignal<SocialFeed::ShowFeedViewSignal>().OptionalSubscriber();
    c.DeclareSignal<SocialFeed::ClaimSocialRewardSignal>().OptionalSubscriber();
    c.DeclareSignal<SocialFeed::FriendsAvailableSignal>().OptionalSubscriber();
    // Counted by the achievements' stat feeds.
    c.DeclareSignal<SocialFeed::GiftClaimedSignal>().OptionalSubscriber();
    // Fired by the avatar editor once it comes.
    c.DeclareSignal<SocialProfileProvider::UpdateSocialProfileSignal>().OptionalSubscriber();
    // The friend commands' signals, fired by the hub and the profile views once they come; two
    // facts the achievements count.
    c.DeclareSignal<SendFriendRequestCommand::InvokeSignal>().OptionalSubscriber();
    c.DeclareSignal<AcceptFriendRequestCommand::InvokeSignal>().OptionalSubscriber();
    c.DeclareSignal<HideFriendRequestCommand::InvokeSignal>().OptionalSubscriber();
    c.DeclareSignal<RemoveFriendCommand::InvokeSignal>().OptionalSubscriber();
    c.DeclareSignal<BlockUserCommand::InvokeSignal>().OptionalSubscriber();
    c.DeclareSignal<LikeSocialProfileCommand::InvokeSignal>().OptionalSubscriber();
    c.DeclareSignal<ViewSocialProfileCommand::InvokeSignal>().OptionalSubscriber();
    // The profile card's data, for the profile views once they come.
    c.DeclareSignal<ViewSocialProfileCommand::ProfileViewDataSignal>().OptionalSubscriber();
    c.DeclareSignal<SendFriendRequestCommand::FriendRequestSentSignal>().OptionalSubscriber();
    c.DeclareSignal<LikeSocialProfileCommand::ProfileLikedSignal>().OptionalSubscriber();
    // A friend's thanks after their order was served (heard by the scene in the interface).
    c.DeclareSignal<SocialRewardEffect::PlaySignal>().OptionalSubscriber();
}

void InstallGlobal(Di::Container& c) { c.BindInterfacesAndSelfTo<Social>().AsSingle().NonLazy(); }

void InstallUserInterface(Di::Container& c) {
    c.BindInterfacesAndSelfTo<LocalDeviceIdentity>().AsSingle();
    c.BindInterfacesAndSelfTo<SocialUserProvider>().AsSingle().NonLazy();
    // The avatar's tint masks, painted on the CPU and kept (the cosmetic screens' too), and the
    // colours each part offers.
    c.BindInterfacesAndSelfTo<TintMaskPainter>().AsSingle();
    c.Bind<CosmeticColorService>().AsSingle();
    // What every portrait shares: the part catalogue and the layer sprites.
    c.Bind<AvatarPartCatalog>().AsSingle();
    c.BindInterfacesAndSelfTo<AtlasAvatarSprites>().AsSingle();
    c.BindInterfacesAndSelfTo<AvatarPortraits>().AsSingle();
    // The friend's thanks, a scene object of the interface (eager: it listens from the start).
    Di::BindSceneComponent<SocialRewardEffect>(c).AsSingle().NonLazy();
    // The profile card opens with the data the profile command builds.
    c.BindInterfacesAndSelfTo<ShowProfileCardCommand>().AsSingle().NonLazy();
}

void InstallGame(Di::Container& c) {
    c.BindInterfacesAndSelfTo<SocialFeed>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<SocialProfileProvider>().AsSingle().NonLazy();
    // The friend commands the hub, the profile views and the friends' order cards fire.
    c.BindInterfacesAndSelfTo<SendFriendRequestCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<AcceptFriendRequestCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<HideFriendRequestCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<RemoveFriendCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<BlockUserCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<LikeSocialProfileCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<ViewSocialProfileCommand>().AsSingle().NonLazy();
    // The tip jar the board's social items fill (eager: it ticks every frame), and its widget on
    // the board screen.
    Di::BindSceneComponent<TipJarView>(c).AsSingle();
    // A served friend's order plays the friend's thanks.
    c.BindInterfacesAndSelfTo<SocialRewardCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<TipJar>().AsSingle().NonLazy();
}

}  // namespace Pebblefen::Social
