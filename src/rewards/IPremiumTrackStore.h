#pragma once
// The app store as an event pass sells its premium tracks through it: the catalog's prices by
// product member name ("Season00499_1"), and a track's purchase tagged with its purchase-ledger
// row. The purchases bind it; the pass's purchase command and its windows use it.
//
//   auto id = store.ParseProduct("Season00999_1");       // none: not a product name
//   auto price = store.FindPrice(*id);                    // none: not in the fetched catalog
//   auto row = store.BeginTrackPurchase(*id, "GlimmercupPassEvent|Deluxe");
#include <functional>
#include <optional>
#include <string>

#include "platform/di/Subscription.h"

namespace Pebblefen::Rewards {

class IPremiumTrackStore {
public:
    virtual ~IPremiumTrackStore() = default;

    // The product of a catalog member name, or none.
    virtual std::optional<int> ParseProduct(const std::string& memberName) const = 0;
    // False before the store has answered with its catalog.
    virtual bool IsCatalogReady() const = 0;
    // The catalog item's localised price; none when the catalog has not been fetched or lacks the
    // product.
    virtual std::optional<std::string> FindPrice(int product) const = 0;
    // Saves a pending ledger row of the pass kind ("{event}|{track}") and asks the store for the
    // product under it; the row's id. Throws std::invalid_argument for a product not in the
    // catalog.
    virtual std::string BeginTrackPurchase(int product, const std::string& identifier) = 0;
    // Told the ledger id of each row whose goods were applied (at the purchase and at replays).
    virtual Di::Subscription OnTrackGranted(std::function<void(const std::string& ledgerId)> handler) = 0;
};

}  // namespace Pebblefen::Rewards
