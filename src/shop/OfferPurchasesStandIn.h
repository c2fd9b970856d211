#pragma once
// The purchases as the offers see them before the store layer is wired: the catalog is ready at
// once and nothing was ever bought, so spend-targeted offers see a player who spent nothing.
// Bound by the shop's install; the store layer binds its own IOfferPurchases over the purchase
// record and this file goes.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/di/Deps.h"
#include "shop/IOfferPurchases.h"

namespace Pebblefen::Shop {

class OfferPurchasesStandIn final : public IOfferPurchases {
public:
    using Interfaces = Di::Interfaces<IOfferPurchases>;
    bool IsCatalogReady() const override { return true; }
    Di::Subscription OnCatalogReady(std::function<void()> handler) override {
        handler();
        return {};
    }
    const std::map<std::string, int>& Transactions() const override { return transactions_; }
    std::optional<float> UsdValue(int) const override { return std::nullopt; }
    float CalculateRollingLtv(int) const override { return 0; }
    bool HasPurchasedItem(int) const override { return false; }

private:
    std::map<std::string, int> transactions_;
};

}  // namespace Pebblefen::Shop
