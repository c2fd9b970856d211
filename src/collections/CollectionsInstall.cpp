#include "collections/CollectionsInstall.h"

#include "collections/CardPackOpener.h"
#include "collections/CollectionResolver.h"
#include "collections/CollectionsViewPresenter.h"
#include "collections/PityTracker.h"
#include "collections/ShardDuplicates.h"
#include "collections/Shards.h"
#include "collections/StickerBook.h"
#include "collections/StickerBookStatus.h"
#include "collections/StickerBookView.h"
#include "core/IServerSettings.h"
#include "data/DataLoader.h"
#include "events/EventSchedule.h"
#include "framework/data/ISaveCommits.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/RandomSource.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rewards/RewardGranter.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"

namespace Pebblefen::Collections {

void DeclareUserInterfaceSignals(Di::Container& c) {
    c.DeclareSignal<CardPackOpener::CardPackOpenedSignal>().OptionalSubscriber();
    c.DeclareSignal<CardPackOpener::ShardsCollectedSignal>().OptionalSubscriber();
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
    InstallViewPresenter(c);
    // Whether the sticker book is unlocked, read by the book and the bottom bar.
    c.Bind<StickerBookStatus>().AsSingle();
}

void DeclareGlobalSignals(Di::Container& c) {
    DeclareViewSignals(c);
    // The bottom bar's button opens the book; the book's taps claim; the badge for the bar.
    c.DeclareSignal<StickerBook::ShowStickerBookSignal>().OptionalSubscriber();
    c.DeclareSignal<StickerBook::ClaimStickerSignal>();
    c.DeclareSignal<StickerBook::UnclaimedStickersSignal>().OptionalSubscriber();
    c.DeclareSignal<StickerBookView::CategoryChanged>().OptionalSubscriber();
}

void InstallGame(Di::Container& c) { c.BindInterfacesAndSelfTo<StickerBook>().AsSingle().NonLazy(); }

}  // namespace Pebblefen::Collections
