#include "shop/ShopInstall.h"

#include "core/ILocalizedTextProvider.h"
#include "core/IServerSettings.h"
#include "data/DataLoader.h"
#include "data/records/CollectionState.h"
#include "data/records/PlayerState.h"
#include "data/records/TaskState.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/BindRecord.h"
#include "platform/base/Clock.h"
#include "platform/base/RandomSource.h"
#include "platform/di/Container.h"
#include "rewards/CollectionCatalog.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/IShards.h"
#include "shop/AssetOfferCatalog.h"
#include "shop/DynamicPackController.h"
#include "shop/GrandOpeningStandIn.h"
#include "shop/HomeScreenOffers.h"
#include "shop/IOfferPurchases.h"
#include "shop/OfferPopupBlocker.h"
#include "shop/OfferRequirements.h"
#include "shop/OfferSaveData.h"
#include "shop/PackItemGranter.h"
#include "shop/PackSignals.h"
#include "shop/RandomShardResolver.h"
#include "shop/RequirementProvider.h"
#include "shop/ShopPackCommand.h"
#include "tutorial/engine/TutorialState.h"

namespace Pebblefen::Shop {

void DeclareGlobalSignals(Di::Container& c) {
    // Heard by the purchase pipeline once it comes.
    c.DeclareSignal<ApplyPackSignal>().OptionalSubscriber();
    c.DeclareSignal<ShopOfferPurchaseSignal>().OptionalSubscriber();
    // Heard by the top bar (a lack of gems opens the gem shop).
    c.DeclareSignal<NotEnoughCurrencySignal>().OptionalSubscriber();
    // Heard by the home-screen slots once they come.
    c.DeclareSignal<BlockOfferPopupSignal>().OptionalSubscriber();
    c.DeclareSignal<RefreshOffersTabSignal>().OptionalSubscriber();
    c.DeclareSignal<HomeScreenOffers::ResetCooldownSignal>();
    c.DeclareSignal<DynamicPackController::RefreshSignal>().OptionalSubscriber();
    // A currency pack tapped on the shop screen; the pack purchase hears it.
    c.DeclareSignal<ShopPackPurchaseSignal>().OptionalSubscriber();
}

void InstallGlobalRecords(Di::Container& c) { Framework::Data::BindRecord<OfferSaveData>(c, 0, false); }

void InstallUserInterface(Di::Container& c) {
    c.BindInterfacesAndSelfTo<AssetOfferCatalog>().AsSingle();
    c.BindInterfacesAndSelfTo<GrandOpeningStandIn>().AsSingle();
    c.BindInterfacesAndSelfTo<RequirementProvider>().AsSingle();
    c.BindInterfacesAndSelfTo<RandomShardResolver>().AsSingle();
    c.BindInterfacesAndSelfTo<PackItemGranter>().AsSingle();
    c.BindInterfacesAndSelfTo<OfferPopupBlocker>().AsSingle().NonLazy();
}

void InstallGame(Di::Container& c) {
    c.BindInterfacesAndSelfTo<OfferRequirements>().AsSingle().NonLazy();
    // The gem-priced currency packs of the shops' pack categories.
    c.BindInterfacesAndSelfTo<ShopPackCommand>().AsSingle().NonLazy();
}

}  // namespace Pebblefen::Shop
