#include "purchases/PurchasesInstall.h"

#include "framework/data/BindRecord.h"
#include "platform/di/Container.h"
#include "purchases/fixes/V001PendingPurchaseTypeFix.h"
#include "purchases/fixes/V002PurchaseLedgerFix.h"
#include "purchases/framework/PlayerPurchases.h"

namespace Pebblefen::Purchases {

void InstallGlobalRecords(Di::Container& c) {
    using Fix = Framework::Data::IDataFix<PlayerPurchases>;
    c.Bind<Fix>().To<V001PendingPurchaseTypeFix>().AsSingle().NonLazy();
    c.Bind<Fix>().To<V002PurchaseLedgerFix>().AsSingle().NonLazy();
    Framework::Data::BindRecord<PlayerPurchases>(c, 0, true);
}

}  // namespace Pebblefen::Purchases
