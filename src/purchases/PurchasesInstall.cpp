#include "purchases/PurchasesInstall.h"

#include "purchases/PurchaseLedgerMirror.h"

#include "data/DataFileSource.h"
#include "framework/data/BindRecord.h"
#include "platform/base/Log.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "purchases/fixes/V001PendingPurchaseTypeFix.h"
#include "purchases/fixes/V002PurchaseLedgerFix.h"
#include "purchases/framework/PlayerPurchases.h"
#include "purchases/framework/PurchaseProductCommand.h"
#include "purchases/framework/Purchases.h"
#include "purchases/framework/StoreProvider.h"

namespace Pebblefen::Purchases {

void DeclareGlobalSignals(Di::Container& c) { PurchaseProductCommand::DeclareSignals(c); }

void InstallGlobalRecords(Di::Container& c) {
    using Fix = Framework::Data::IDataFix<PlayerPurchases>;
    c.Bind<Fix>().To<V001PendingPurchaseTypeFix>().AsSingle().NonLazy();
    c.Bind<Fix>().To<V002PurchaseLedgerFix>().AsSingle().NonLazy();
    Framework::Data::BindRecord<PlayerPurchases>(c, 0, true);
}

void InstallGlobal(Di::Container& c) {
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
}

void InstallGame(Di::Container& c) {
    if (c.TryResolve<Backend::IDocumentDatabase>()) c.Bind<PurchaseLedgerMirror>().AsSingle();
}

}  // namespace Pebblefen::Purchases
