#pragma once
// What the offers read of the store and of the player's purchases: the store catalog's state,
// the products bought, every processed transaction with its product, each product's value in US
// dollars and the recent spend. The store layer implements it over its purchase record
// (Purchases::OfferPurchases).
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/di/Subscription.h"

namespace Pebblefen::Shop {

class IOfferPurchases {
public:
    virtual ~IOfferPurchases() = default;
    // True once the store's products have been fetched.
    virtual bool IsCatalogReady() const = 0;
    // `handler` runs once when the catalog is ready (at once when it is already).
    virtual Di::Subscription OnCatalogReady(std::function<void()> handler) = 0;
    // Transaction id -> product id, every paid purchase processed.
    virtual const std::map<std::string, int>& Transactions() const = 0;
    // A product's value in US dollars; none for a product without a definition.
    virtual std::optional<float> UsdValue(int productId) const = 0;
    // The US-dollar spend of the last `days` days.
    virtual float CalculateRollingLtv(int days) const = 0;
    virtual bool HasPurchasedItem(int productId) const = 0;
};

}  // namespace Pebblefen::Shop
