#pragma once
// The store purchases the reward history lists: every Delivered row of the purchase ledger with
// its frozen rewards (the contents of its random reward boxes after them).
#include <memory>
#include <vector>

#include "platform/di/Deps.h"
#include "rewards/IPurchaseHistory.h"

namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::Purchases {

class PlayerPurchases;

class PurchaseHistory final : public Rewards::IPurchaseHistory {
public:
    using Interfaces = Di::Interfaces<Rewards::IPurchaseHistory>;
    using Deps = Di::Deps<Framework::Data::ISaveManager<PlayerPurchases>>;
    explicit PurchaseHistory(std::shared_ptr<Framework::Data::ISaveManager<PlayerPurchases>> record)
        : record_(std::move(record)) {}

    std::vector<Rewards::DeliveredPurchase> DeliveredPurchases() const override;

private:
    std::shared_ptr<Framework::Data::ISaveManager<PlayerPurchases>> record_;
};

}  // namespace Pebblefen::Purchases
