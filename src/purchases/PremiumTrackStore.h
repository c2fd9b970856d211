#pragma once
// The store as an event pass sells its tracks through it: prices from the fetched catalog, and a
// track's purchase as a pending ledger row of the pass kind, then the store's order under that
// row's id. The pass hears the row's grant (after its goods were applied) through OnTrackGranted.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/di/Deps.h"
#include "rewards/IPremiumTrackStore.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Purchases {

class IPurchaseProductCommand;
class IPurchases;
class PurchaseHandler;

class PremiumTrackStore final : public Rewards::IPremiumTrackStore {
public:
    using Interfaces = Di::Interfaces<Rewards::IPremiumTrackStore>;
    using Deps = Di::Deps<Di::SignalBus, IPurchases, IPurchaseProductCommand, PurchaseHandler>;
    PremiumTrackStore(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<IPurchases> purchases,
                      std::shared_ptr<IPurchaseProductCommand> command, std::shared_ptr<PurchaseHandler> handler);

    std::optional<int> ParseProduct(const std::string& memberName) const override;
    bool IsCatalogReady() const override;
    std::optional<std::string> FindPrice(int product) const override;
    std::string BeginTrackPurchase(int product, const std::string& identifier) override;
    Di::Subscription OnTrackGranted(std::function<void(const std::string& ledgerId)> handler) override;

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<IPurchases> purchases_;
    std::shared_ptr<IPurchaseProductCommand> command_;
    std::shared_ptr<PurchaseHandler> handler_;
};

}  // namespace Pebblefen::Purchases
