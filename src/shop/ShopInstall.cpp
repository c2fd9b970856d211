#include "shop/ShopInstall.h"

#include "board/MergeArea.h"
#include "board/RewardedAdsAvailable.h"
#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "data/DataLoader.h"
#include "data/records/CollectionState.h"
#include "data/records/PlayerState.h"
#include "data/records/StoreState.h"
#include "data/records/TaskState.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/core/INumberFormatter.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/BindRecord.h"
#include "framework/rewards/ICurrencyTracker.h"
#include "framework/ui/ICommonSprites.h"
#include "framework/ui/IFancyUnlockProvider.h"
#include "framework/ui/ITabManager.h"
#include "framework/ui/IViewDisplayManager.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Clock.h"
#include "platform/base/RandomSource.h"
#include "platform/di/Container.h"
#include "platform/di/Factory.h"
#include "platform/di/MemoryPool.h"
#include "platform/di/SignalBus.h"
#include "producers/IActiveOrderTiles.h"
#include "producers/ShopTileProducer.h"
#include "producers/storage/IMergeResources.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/ICollectionResolver.h"
#include "rewards/IShards.h"
#include "rewards/ITileClickHandler.h"
#include "rewards/ITileParticles.h"
#include "rewards/RewardInfo.h"
#include "rewards/ShowRewardViewCommand.h"
#include "shop/AbstractOffersBase.h"
#include "shop/ApplyPackCommand.h"
#include "shop/AssetOfferCatalog.h"
#include "shop/ChoiceOffers.h"
#include "shop/ConfirmPurchaseCommand.h"
#include "shop/DisplayShopCommand.h"
#include "shop/DynamicPackController.h"
#include "shop/GuaranteedShardOffers.h"
#include "shop/HomeScreenOffers.h"
#include "shop/IOfferCatalog.h"
#include "shop/IOfferPurchases.h"
#include "shop/IPackItemClickHandler.h"
#include "shop/IPackItemMetadataProvider.h"
#include "shop/IShopProductCatalog.h"
#include "shop/IStorefrontProvider.h"
#include "shop/MergeChainShopPurchase.h"
#include "shop/OfferPopupBlocker.h"
#include "shop/OfferPopupGate.h"
#include "shop/OfferRefreshes.h"
#include "shop/OfferRequirements.h"
#include "shop/OfferSaveData.h"
#include "shop/PackItemClickHandler.h"
#include "shop/PackItemGranter.h"
#include "shop/PackMetadataProvider.h"
#include "shop/PackSignals.h"
#include "shop/RandomShardResolver.h"
#include "shop/RefreshShopTracker.h"
#include "shop/RequirementProvider.h"
#include "shop/RollingOffers.h"
#include "shop/ScheduleGrandOpening.h"
#include "shop/ShopAvailability.h"
#include "shop/ShopController.h"
#include "shop/ShopData.h"
#include "shop/ShopGateway.h"
#include "shop/ShopItemFilter.h"
#include "shop/ShopPackCommand.h"
#include "shop/ShopSignals.h"
#include "shop/StarterPackItemView.h"
#include "shop/StarterPackView.h"
#include "shop/StorefrontProvider.h"
#include "tutorial/engine/TutorialConfig.h"
#include "tutorial/engine/TutorialState.h"

namespace Pebblefen::Shop {

void DeclareGlobalSignals(Di::Container& c) {
    // Heard by the purchase pipeline once it comes.
    c.DeclareSignal<ApplyPackSignal>().OptionalSubscriber();
    c.DeclareSignal<ShopOfferPurchaseSignal>().OptionalSubscriber();
    // Heard by the top bar (a lack of gems opens the gem shop).
    c.DeclareSignal<NotEnoughCurrencySignal>().OptionalSubscriber();
    // Heard by the home-screen slots.
    c.DeclareSignal<BlockOfferPopupSignal>().OptionalSubscriber();
    c.DeclareSignal<RefreshOffersTabSignal>().OptionalSubscriber();
    c.DeclareSignal<RefreshOffersSignal>().OptionalSubscriber();
    c.DeclareSignal<HomeScreenOffers::ResetCooldownSignal>();
    c.DeclareSignal<DynamicPackController::RefreshSignal>().OptionalSubscriber();
    // A currency pack tapped on the shop screen; the pack purchase hears it.
    c.DeclareSignal<ShopPackPurchaseSignal>().OptionalSubscriber();
    // The shops: opening one, its availability, an upgrade, a tile bought and an early refresh
    // (the controller hears them); a category rebuilt or restocked and the badge's news (the shop
    // screens, the task cards and the HUD's bars hear them).
    c.DeclareSignal<DisplayShopCommand::Signal>();
    c.DeclareSignal<DisplayShopCommand::Availability>().OptionalSubscriber();
    c.DeclareSignal<DisplayShopCommand::UpdateItemAvailability>().OptionalSubscriber();
    c.DeclareSignal<UpgradeShopCommand::Signal>();
    c.DeclareSignal<ShopPurchaseSignal>();
    c.DeclareSignal<ShopRushRefreshSignal>();
    c.DeclareSignal<ShopCategoryRefreshSignal>().OptionalSubscriber();
    c.DeclareSignal<UpdateCategorySignal>().OptionalSubscriber();
    c.DeclareSignal<ShopController::ItemAvailability>().OptionalSubscriber();
    // The offer families' buy requests, fired by their popups.
    c.DeclareSignal<BuyOfferSignal>().OptionalSubscriber();
    c.DeclareSignal<RollingOffers::BuySignal>().OptionalSubscriber();
    // A family popup closed; the popup gate hears it while the game scene runs.
    c.DeclareSignal<OfferPopupClosedSignal>().OptionalSubscriber();
}

void InstallGlobalRecords(Di::Container& c) {
    Framework::Data::BindRecord<OfferSaveData>(c, 0, false);
    Framework::Data::BindRecord<Data::StoreState>(c, 0, false);
}

void InstallUserInterface(Di::Container& c) {
    c.BindInterfacesAndSelfTo<AssetOfferCatalog>().AsSingle();
    c.BindInterfacesAndSelfTo<ScheduleGrandOpening>().AsSingle();
    c.BindInterfacesAndSelfTo<RequirementProvider>().AsSingle();
    c.BindInterfacesAndSelfTo<RandomShardResolver>().AsSingle();
    c.BindInterfacesAndSelfTo<PackItemGranter>().AsSingle();
    c.BindInterfacesAndSelfTo<OfferPopupBlocker>().AsSingle().NonLazy();
    // The way of the user interface to the game scene's shops, and the stock query of the item
    // windows and the task cards.
    c.BindInterfacesAndSelfTo<ShopGateway>().AsSingle();
    // The offer refreshes told to the features beside the shop (the tip jar shows itself again).
    c.BindInterfacesAndSelfTo<OfferRefreshes>().AsSingle();
    c.BindInterfacesAndSelfTo<ShopAvailability>().AsSingle();
    c.BindInterfacesAndSelfTo<MergeChainShopPurchase>().AsSingle();
    // The offer popups: their commands, their lines' pool and the popup factory (one popup per
    // home-screen slot, under the interface's canvas).
    c.BindInterfacesAndSelfTo<ApplyPackCommand>().AsSingle();
    c.BindInterfacesAndSelfTo<ConfirmPurchaseCommand>().AsSingle();
    c.BindInterfacesAndSelfTo<PackItemClickHandler>().AsSingle();
    c.BindInterfacesAndSelfTo<StorefrontProvider>().AsSingle();
    c.BindInterfacesAndSelfTo<PackMetadataProvider>().AsSingle();
    c.BindMemoryPool<StarterPackItemView>().WithInitialSize(12).FromCopyOf(StarterPackItemView::Template,
                                                                           "StarterPackItemPool");
    c.BindFactory<StarterPackView>().FromCopyOf(StarterPackView::Template, "Canvas");
}

void InstallGame(Di::Container& c) {
    c.BindInterfacesAndSelfTo<OfferRequirements>().AsSingle().NonLazy();
    // The gem-priced currency packs of the shops' pack categories.
    c.BindInterfacesAndSelfTo<ShopPackCommand>().AsSingle().NonLazy();
    c.Bind<ShopItemFilter>().AsSingle();
    c.BindInterfacesAndSelfTo<RefreshShopTracker>().AsSingle();
    c.BindInterfacesAndSelfTo<ShopController>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<DisplayShopCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<UpgradeShopCommand>().AsSingle().NonLazy();
    // When a new family offer's popup may open by itself (no dialog, tutorial step, cutscene or
    // other view; once per session; not after the player closed it).
    c.BindInterfacesAndSelfTo<OfferPopupGate>().AsSingle().NonLazy();
    // The three offer families, each with its catalog, popup and side tabs.
    c.BindInterfacesAndSelfTo<RollingOffers>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<ChoiceOffers>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<GuaranteedShardOffers>().AsSingle().NonLazy();
    // The home screen's offer slots, one controller per slot.
    c.BindFactory<DynamicPackController, int>();
    c.BindInterfacesAndSelfTo<HomeScreenOffers>().AsSingle().NonLazy();
}

}  // namespace Pebblefen::Shop
