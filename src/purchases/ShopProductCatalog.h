#pragma once
// The store's fetched products as the shops list them: a currency pack's key names one of the
// game's products (PurchaseData::Id), and the store's catalog gives its icon, price and price
// text. Bound where the app has a store; the shops list no store packs without it.
#include <memory>
#include <optional>
#include <string>

#include "platform/di/Deps.h"
#include "shop/IShopProductCatalog.h"

namespace Pebblefen::Purchases {

class IPurchases;

class ShopProductCatalog final : public Shop::IShopProductCatalog {
public:
    using Interfaces = Di::Interfaces<Shop::IShopProductCatalog>;
    using Deps = Di::Deps<IPurchases>;
    explicit ShopProductCatalog(std::shared_ptr<IPurchases> purchases) : purchases_(std::move(purchases)) {}

    bool IsReady() const override;
    bool IsProductName(const std::string& name) const override;
    std::optional<Shop::ShopCatalogProduct> Find(const std::string& name) const override;
    std::optional<Shop::ShopCatalogProduct> FindById(int catalogId) const override;

private:
    std::shared_ptr<IPurchases> purchases_;
};

}  // namespace Pebblefen::Purchases
