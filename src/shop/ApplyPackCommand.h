#pragma once
// Makes a pack that is paid with gems, or free, the player's. The pack goes through the purchase
// ledger as one row: its gems are taken, its goods granted and its purchase counted in one save,
// so a stop in between neither loses the goods nor takes the gems twice.
//
//   applyPack.Invoke(pack, /*allowDuplicates*/ true);
#include <memory>

#include "platform/di/Deps.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Data {
struct IPackData;
}

namespace Pebblefen::Shop {

class IOfferPurchases;
class IStorefrontProvider;

class ApplyPackCommand {
public:
    using Deps = Di::Deps<Di::SignalBus, IOfferPurchases, IStorefrontProvider>;
    ApplyPackCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<IOfferPurchases> purchases,
                     std::shared_ptr<IStorefrontProvider> storefront);

    // False when duplicates are not allowed and the player already owns the pack's product.
    bool Invoke(const Data::IPackData& packData, bool allowDuplicates);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<IOfferPurchases> purchases_;
    std::shared_ptr<IStorefrontProvider> storefront_;
};

}  // namespace Pebblefen::Shop
