#pragma once
// Pack lines as rewards, for the roads that grant a pack through the reward ledger (purchase
// granting, the rolling-offer view, the grant-offer remote command). Random shards are left to
// RandomShardResolver; unreadable lines are logged and skipped.
//
// The lines map as the pack-item granter grants them: currencies by name, "Seed1" to "Seed3" as
// the producer seeds, decorations as unlocks, shards, and tiles and card packs as items.
#include <vector>

#include "data/RewardData.h"
#include "data/offers/OfferTypes.h"

namespace Pebblefen::Shop {

class ShopOffers {
public:
    static std::vector<Data::RewardData> GetRewards(const std::vector<Data::CurrencyPackItem>& items);
    // The currency a currency line names ("Seed2" is ProducerSeed2); false for item kinds and
    // unknown names.
    static bool TryGetCurrency(const std::string& currencyType, Data::CurrencyType& out);
};

}  // namespace Pebblefen::Shop
