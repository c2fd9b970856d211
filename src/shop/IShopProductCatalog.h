#pragma once
// The store's products as the shop's currency packs need them: whether a pack's key names a
// store product at all, and the fetched product (icon, price, price text) when the store has it.
// The store layer implements it over its product catalog; without a store nothing is bound and
// the shop shows no currency packs.
#include <optional>
#include <string>

#include "shop/ShopData.h"

namespace Pebblefen::Shop {

class IShopProductCatalog {
public:
    virtual ~IShopProductCatalog() = default;
    // The store has fetched its products.
    virtual bool IsReady() const = 0;
    // `name` is the name of one of the game's store products.
    virtual bool IsProductName(const std::string& name) const = 0;
    // The fetched product of that name; none when the store lacks it.
    virtual std::optional<ShopCatalogProduct> Find(const std::string& name) const = 0;
    // The fetched product of a pack's catalog id (a store product's number); none when unknown.
    virtual std::optional<ShopCatalogProduct> FindById(int catalogId) const = 0;
};

}  // namespace Pebblefen::Shop
