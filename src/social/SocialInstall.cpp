#include "social/SocialInstall.h"

#include "accounts/ServerFunctions.h"
#include "core/ISendAnalyticsCommand.h"
#include "data/DataLoader.h"
#include "data/records/TaskState.h"
#include "framework/core/IAnalyticsBackend.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/ui/ViewInstantiator.h"
#include "orders/IOrderSettings.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/IDocumentDatabase.h"
#include "platform/base/RandomSource.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rewards/RewardLedger.h"
#include "social/AtlasAvatarSprites.h"
#include "social/AvatarPartCatalog.h"
#include "social/AvatarPortraits.h"
#include "social/CosmeticColorService.h"
#include "social/LocalDeviceIdentity.h"
#include "social/ProfilePortraitLarge.h"
#include "social/Social.h"
#include "social/SocialFeed.h"
#include "social/SocialUserProvider.h"
#include "social/TintMaskPainter.h"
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
    c.DeclareSignal<SocialFeed::ClaimSocialRewardSignal>().OptionalSubscriber();
    c.DeclareSignal<SocialFeed::FriendsAvailableSignal>().OptionalSubscriber();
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
}

void InstallGame(Di::Container& c) { c.BindInterfacesAndSelfTo<SocialFeed>().AsSingle().NonLazy(); }

}  // namespace Pebblefen::Social
