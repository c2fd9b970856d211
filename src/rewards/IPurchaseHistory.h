#pragma once
// What the reward history reads of the store purchases: every purchase whose goods the player
// was shown, with when and what it granted. The store layer serves it from its purchase ledger.
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "framework/data/ISaveData.h"

namespace Pebblefen::Rewards {

struct DeliveredPurchase {
    Framework::Data::SaveTime DeliveredUtc{};
    std::string TransactionId;
    bool Bought = true;                     // false: a pack granted through the purchase ledger without the store
    std::vector<Data::RewardData> Rewards;  // box contents included, in grant order
};

class IPurchaseHistory {
public:
    virtual ~IPurchaseHistory() = default;
    virtual std::vector<DeliveredPurchase> DeliveredPurchases() const = 0;
};

}  // namespace Pebblefen::Rewards
