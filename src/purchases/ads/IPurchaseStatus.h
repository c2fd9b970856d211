#pragma once
// Whether the player has bought anything, as the ad shells ask it (a buyer sees no banner and no
// interstitial): HasPurchasedAnyItem and the event OnPurchaseSuccess (the product id).
#include <string>

#include "framework/core/EventHandlers.h"

namespace Pebblefen::Purchases {

class IPurchaseStatus {
public:
    virtual ~IPurchaseStatus() = default;
    virtual bool HasPurchasedAnyItem() const = 0;
    Framework::Core::EventHandlers<const std::string&> OnPurchaseSuccess;
};

}  // namespace Pebblefen::Purchases
