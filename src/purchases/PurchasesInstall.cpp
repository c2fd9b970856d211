#include "purchases/PurchasesInstall.h"

#include "purchases/BuyShopOfferCommand.h"
#include "purchases/OfferPurchases.h"
#include "purchases/PremiumTrackStore.h"
#include "purchases/PurchaseGranter.h"
#include "purchases/PurchaseHandler.h"
#include "purchases/PurchaseHistory.h"
#include "purchases/PurchaseLedgerMirror.h"
#include "purchases/ShopProductCatalog.h"
#include "purchases/ads/AdsInstall.h"

#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "data/DataFileSource.h"
#include "data/DataLoader.h"
#include "data/records/PlayerState.h"
#include "framework/core/ICrashReporter.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/BindRecord.h"
#include "framework/data/ISaveCommits.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/IAuthentication.h"
#include "platform/base/Log.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/DeviceInfo.h"
#include "purchases/fixes/V001PendingPurchaseTypeFix.h"
#include "purchases/fixes/V002PurchaseLedgerFix.h"
#include "purchases/framework/PlayerPurchases.h"
#include "purchases/framework/PurchaseProductCommand.h"
#include "purchases/framework/Purchases.h"
#include "purchases/framework/StoreProvider.h"
#include "rewards/IPremiumTrackDelivery.h"
#include "rewards/RandomRewardBoxResolver.h"
#include "rewards/ShowRewardViewCommand.h"
#include "shop/IOfferCatalog.h"
#include "shop/OfferSaveData.h"
#include "shop/RandomShardResolver.h"
#include "shop/RequirementProvider.h"

namespace Pebblefen::Purchases {

void DeclareGlobalSignals(Di::Container& c) {
    PurchaseProductCommand::DeclareSignals(c);
    // Heard by the offer purchase command and, as they come, the offer families and event passes.
    c.DeclareSignal<PurchaseHandler::PurchaseGrantedSignal>().OptionalSubscriber();
    DeclareAdSignals(c);
}

void InstallGlobalRecords(Di::Container& c) {
    using Fix = Framework::Data::IDataFix<PlayerPurchases>;
    c.Bind<Fix>().To<V001PendingPurchaseTypeFix>().AsSingle().NonLazy();
    c.Bind<Fix>().To<V002PurchaseLedgerFix>().AsSingle().NonLazy();
    Framework::Data::BindRecord<PlayerPurchases>(c, 0, true);
}

void InstallGlobal(Di::Container& c) {
    // The local ad network and the rewarded ads over it, where the app has files and a frame loop.
    if (c.TryResolve<Engine::AppFiles>() && c.TryResolve<Async::Scheduler>()) InstallAds(c);
    // The product catalog, read from the content when first asked for (none without content).
    c.Bind<ICatalogData>().FromMethod([](Di::Container& owner) {
        auto files = owner.TryResolve<Data::IDataFileSource>();
        if (!files || !files->Exists(CatalogData::Address)) return std::make_shared<CatalogData>();
        return std::make_shared<CatalogData>(CatalogData::Read(files->ReadTree(CatalogData::Address)));
    });
    // The store layer exists where the app has a store to reach.
    if (!c.TryResolve<Backend::LocalAppStore>()) return;
    c.BindInterfacesAndSelfTo<Purchases>().AsSingle();
    c.BindInterfacesAndSelfTo<PurchaseProductCommand>().AsSingle();
    c.BindInterfacesAndSelfTo<StoreProvider>().AsSingle();
    // The store's products as the shops' currency packs list them.
    c.BindInterfacesAndSelfTo<ShopProductCatalog>().AsSingle();
}

void InstallUserInterface(Di::Container& c) {
    c.BindInterfacesAndSelfTo<OfferPurchases>().AsSingle();
    c.BindInterfacesAndSelfTo<PurchaseHistory>().AsSingle();
}

void InstallGame(Di::Container& c) {
    if (c.TryResolve<Backend::IDocumentDatabase>()) c.Bind<PurchaseLedgerMirror>().AsSingle();
    // The purchase pipeline runs where the app has a store to reach.
    if (!c.TryResolve<IPurchases>()) return;
    c.Bind<PurchaseGranter>().AsSingle();
    c.BindInterfacesAndSelfTo<PurchaseHandler>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<BuyShopOfferCommand>().AsSingle().NonLazy();
    // The event pass buys its tracks through the store and the ledger.
    c.BindInterfacesAndSelfTo<PremiumTrackStore>().AsSingle();
}

}  // namespace Pebblefen::Purchases
