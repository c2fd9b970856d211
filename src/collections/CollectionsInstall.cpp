#include "collections/CollectionsInstall.h"

#include "accounts/ServerFunctions.h"
#include "board/RewardQueueCommand.h"
#include "collections/CardPackEvent.h"
#include "collections/CardPackOpener.h"
#include "collections/CollectionHistory.h"
#include "collections/CollectionResolver.h"
#include "collections/Collections.h"
#include "collections/CollectionsAnalytics.h"
#include "collections/CollectionsListView.h"
#include "collections/CollectionsViewSignals.h"
#include "collections/PityTracker.h"
#include "collections/PrestigeCollectionResetCommand.h"
#include "collections/ShardDuplicates.h"
#include "collections/Shards.h"
#include "collections/StickerBook.h"
#include "collections/StickerBookStatus.h"
#include "collections/StickerBookView.h"
#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "data/DataLoader.h"
#include "data/records/CardPackEventState.h"
#include "data/records/TaskState.h"
#include "events/EventSchedule.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveCommits.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/IViewDisplayManager.h"
#include "orders/cards/IEventButtonStrip.h"
#include "platform/async/Scheduler.h"
#include "platform/base/RandomSource.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rewards/ICloudsCleared.h"
#include "rewards/ICollectionResolver.h"
#include "rewards/ICollectionStats.h"
#include "rewards/IStoryDialogs.h"
#include "rewards/RewardGranter.h"
#include "rewards/RewardInfo.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "rewards/ShowRewardViewCommand.h"
#include "shop/HomeScreenOffers.h"
#include "shop/OfferSaveData.h"

namespace Pebblefen::Collections {

// No collections signal belongs to the user interface's level (the pack rolls are counted through
// Rewards::ICollectionStats).
void DeclareUserInterfaceSignals(Di::Container&) {}

void DeclareViewSignals(Di::Container& c) {
    c.DeclareSignal<CollectionsListView::RefreshBadgeSignal>().OptionalSubscriber();
    c.DeclareSignal<ShowCollectionsSignal>().OptionalSubscriber();
    c.DeclareSignal<ShowCollectionSetSignal>();
    c.DeclareSignal<ShowFortuneShopSignal>();
    c.DeclareSignal<ClearUnseenSignal>();
    c.DeclareSignal<BuyFortuneShopItemSignal>();
    c.DeclareSignal<PrestigeCollectionResetSignal>().OptionalSubscriber();
    c.DeclareSignal<CardPackEvent::ShowViewSignal>().OptionalSubscriber();
}

void InstallUserInterface(Di::Container& c) {
    // The current collection (the running season's or the default), made when first asked.
    c.BindInterfacesAndSelfTo<CollectionResolver>().AsSingle();
    // The current collection's shards and which are held, eager; the duplicates when first asked.
    c.BindInterfacesAndSelfTo<Shards>().AsSingle().NonLazy();
    c.Bind<ShardDuplicates>().AsSingle();
    // The reward queue's card packs open through the opener (eager); the pity counters when first
    // asked.
    c.Bind<PityTracker>().AsSingle();
    c.BindInterfacesAndSelfTo<CardPackOpener>().AsSingle().NonLazy();
    // The collections' analytics, first asked by the opener's completions.
    c.Bind<CollectionsAnalytics>().AsSingle();
    // Whether the sticker book is unlocked, read by the book and the bottom bar.
    c.Bind<StickerBookStatus>().AsSingle();
    // The past seasons from the server, fetched when first asked and kept.
    c.Bind<CollectionHistory>().AsSingle();
}

void InstallGame(Di::Container& c) {
    // The seasons, the book's screens and the fortune shop (eager; the collections tutorial asks
    // it whether a season started) and the prestige reset (eager).
    c.BindInterfacesAndSelfTo<Collections>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<PrestigeCollectionResetCommand>().AsSingle().NonLazy();
    // The card-pack event, with its button on the card strip (eager).
    c.BindInterfacesAndSelfTo<CardPackEvent>().AsSingle().NonLazy();
    // The sticker book (eager: it hears the board's new highest items).
    c.BindInterfacesAndSelfTo<StickerBook>().AsSingle().NonLazy();
}

void DeclareGlobalSignals(Di::Container& c) {
    DeclareViewSignals(c);
    // The collection list asks for the completions due before it opens.
    c.DeclareSignal<CardPackOpener::CheckRewardsSignal>().OptionalSubscriber();
    // The bottom bar's button opens the book; the book's taps claim; the badge for the bar.
    c.DeclareSignal<StickerBook::ShowStickerBookSignal>().OptionalSubscriber();
    c.DeclareSignal<StickerBook::ClaimStickerSignal>();
    c.DeclareSignal<StickerBook::UnclaimedStickersSignal>().OptionalSubscriber();
    c.DeclareSignal<StickerBookView::CategoryChanged>().OptionalSubscriber();
}

}  // namespace Pebblefen::Collections
