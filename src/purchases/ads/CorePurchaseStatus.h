#pragma once
// The purchase status the ad shells read: a constant that says the player has bought nothing and
// never raises OnPurchaseSuccess. Nothing else reads it; the store's own record
// (PlayerPurchases::HasPurchasedAnyItem) is what the features ask.
#include "platform/di/Deps.h"
#include "purchases/ads/IPurchaseStatus.h"

namespace Pebblefen::Purchases {

class CorePurchaseStatus final : public IPurchaseStatus {
public:
    using Interfaces = Di::Interfaces<IPurchaseStatus>;
    using Deps = Di::Deps<>;
    bool HasPurchasedAnyItem() const override { return false; }
};

}  // namespace Pebblefen::Purchases
