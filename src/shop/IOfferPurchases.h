#pragma once
// What the offers read of the store and of the player's purchases: the store catalog's state,
// the products bought, every processed transaction with its product, each product's value in US
// dollars and the recent spend. The store layer implements it over its purchase record
// (Purchases::OfferPurchases). The offer views read the store's products through it, and the offer
// families hear through it that a pack's purchase was granted.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/di/Subscription.h"

namespace Pebblefen::Shop {

// One product of the store's catalog as the offers show and sell it.
struct OfferProduct {
    int Id = -1;            // the product's id (a pack's CatalogId)
    std::string Title;      // the store's title
    std::string Icon;       // the product's icon sprite
    std::string Price;      // the local price text ("$4.99")
    double PriceValue = 0;  // the local price as a number
    bool NonConsumable = false;
};

// A pack's purchase was granted: the ledger row's kind (the numbers of OfferPurchaseType) and the
// pack's identifier.
struct GrantedOffer {
    int Type = 0;
    std::string Identifier;
};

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
    // The product id's name ("Bundle00499_1"), for analytics and for a product the store lacks.
    virtual std::string ProductName(int productId) const { return std::to_string(productId); }
    // The store's product of that id; none before the catalog is ready or for an unknown id.
    virtual std::optional<OfferProduct> Product(int /*productId*/) const { return std::nullopt; }
    // Every product of the store's catalog (empty before it is ready).
    virtual std::vector<OfferProduct> Products() const { return {}; }
    // `handler` runs after each granted pack purchase, for as long as the subscription lives.
    virtual Di::Subscription OnOfferGranted(std::function<void(const GrantedOffer&)> /*handler*/) { return {}; }
};

}  // namespace Pebblefen::Shop
