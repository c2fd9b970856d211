#pragma once
// The purchases as the offers read them, served from the saved purchase record and the store's
// catalog: whether the store's products are fetched, the transactions with their products, each
// product's US-dollar value, the recent spend and the products bought. Without a store (a build
// without one) the catalog counts as ready, so offers that need nothing of it still run.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/di/Deps.h"
#include "purchases/framework/Purchases.h"
#include "shop/IOfferPurchases.h"

namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}
namespace Di {
class SignalBus;
}

namespace Pebblefen::Purchases {

class OfferPurchases final : public Shop::IOfferPurchases {
public:
    using Interfaces = Di::Interfaces<Shop::IOfferPurchases>;
    using Record = Framework::Data::ISaveManager<PlayerPurchases>;
    using Deps = Di::Deps<Record, ICatalogData, Framework::Core::ITimeProvider, Di::Optional<Purchases>,
                          Di::Optional<Di::SignalBus>>;
    OfferPurchases(std::shared_ptr<Record> record, std::shared_ptr<ICatalogData> catalog,
                   std::shared_ptr<Framework::Core::ITimeProvider> time, Di::Optional<Purchases> store = {},
                   Di::Optional<Di::SignalBus> signals = {});
    ~OfferPurchases() override;

    bool IsCatalogReady() const override;
    Di::Subscription OnCatalogReady(std::function<void()> handler) override;
    const std::map<std::string, int>& Transactions() const override;
    std::optional<float> UsdValue(int productId) const override;
    float CalculateRollingLtv(int days) const override;
    bool HasPurchasedItem(int productId) const override;
    std::string ProductName(int productId) const override;
    std::optional<Shop::OfferProduct> Product(int productId) const override;
    std::vector<Shop::OfferProduct> Products() const override;
    // Hears the purchase pipeline's grants (none without a bus).
    Di::Subscription OnOfferGranted(std::function<void(const Shop::GrantedOffer&)> handler) override;

private:
    std::shared_ptr<Record> record_;
    std::shared_ptr<ICatalogData> catalog_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Purchases> store_;
    std::shared_ptr<Di::SignalBus> signals_;
    mutable std::map<std::string, int> transactions_;
    std::vector<std::uint64_t> listeners_;
};

}  // namespace Pebblefen::Purchases
