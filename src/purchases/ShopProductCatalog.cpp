/*
 * Answers the shops' product lookups from the store's catalog, asking for it anew on each call and
 * keeping no copy. Names are parsed to a PurchaseData::Id and then searched by number, so Find and
 * FindById give the same product.
 */
#include "purchases/ShopProductCatalog.h"

#include "purchases/framework/CatalogItem.h"
#include "purchases/framework/IPurchases.h"
#include "purchases/framework/PurchaseData.h"

namespace Pebblefen::Purchases {

bool ShopProductCatalog::IsReady() const { return purchases_->ProductCatalog().has_value(); }

// Checks the name against the enum alone, so it can be true before the catalog is there.
bool ShopProductCatalog::IsProductName(const std::string& name) const {
    PurchaseData::Id id{};
    return TryParse(name, id);
}

std::optional<Shop::ShopCatalogProduct> ShopProductCatalog::Find(const std::string& name) const {
    PurchaseData::Id id{};
    if (!TryParse(name, id)) return std::nullopt;
    return FindById(static_cast<int>(id));
}

std::optional<Shop::ShopCatalogProduct> ShopProductCatalog::FindById(int catalogId) const {
    const auto catalog = purchases_->ProductCatalog();
    if (!catalog) return std::nullopt;
    for (const auto& item : *catalog) {
        // Catalog entries may be null and are skipped; the first match wins.
        if (!item || static_cast<int>(item->PurchaseId()) != catalogId) continue;
        return Shop::ShopCatalogProduct{ToString(item->PurchaseId()), item->ProductId(), item->Icon(),
                                        item->PriceValue(), item->Price()};
    }
    return std::nullopt;
}

}  // namespace Pebblefen::Purchases
