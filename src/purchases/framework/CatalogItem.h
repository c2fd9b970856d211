#pragma once
// One product the store fetched, joined to its definition: what offer views show (local price
// text, price, currency, the store's title without its bracketed parts) and what a purchase takes.
#include <memory>
#include <string>
#include <string_view>

#include "platform/backend/LocalAppStore.h"
#include "purchases/framework/PurchaseData.h"

namespace Pebblefen::Purchases {

class ICatalogItem {
public:
    virtual ~ICatalogItem() = default;
    virtual std::shared_ptr<const Backend::StoreProduct> Product() const = 0;
    virtual std::string ProductId() const = 0;
    virtual PurchaseData::Id PurchaseId() const = 0;
    virtual bool HasReceipt() const = 0;
    virtual bool AvailableForPurchase() const = 0;
    virtual std::string Title() const = 0;
    virtual std::string Description() const = 0;
    virtual std::string Price() const = 0;
    virtual double PriceValue() const = 0;
    virtual std::string CurrencyCode() const = 0;
    virtual std::string Icon() const = 0;
    virtual bool HasRequirements() const = 0;
    virtual Purchases::ProductType ProductType() const = 0;
    virtual float UsdValue() const = 0;
};

class CatalogItem final : public ICatalogItem {
public:
    CatalogItem(std::shared_ptr<const Backend::StoreProduct> product, std::shared_ptr<const IPurchaseData> data,
                bool hasRequirements)
        : product_(std::move(product)), data_(std::move(data)), hasRequirements_(hasRequirements) {}

    // The title with every innermost round-bracket part removed, brackets included, in one pass;
    // the spaces around it stay ("Gems (Pebblefen)" -> "Gems ").
    static std::string CleanTitle(std::string_view title);

    std::shared_ptr<const Backend::StoreProduct> Product() const override { return product_; }
    std::string ProductId() const override { return ToString(data_->PurchaseId()); }
    PurchaseData::Id PurchaseId() const override { return data_->PurchaseId(); }
    bool HasReceipt() const override { return product_->hasReceipt; }
    bool AvailableForPurchase() const override { return product_->availableToPurchase; }
    std::string Title() const override { return CleanTitle(product_->title); }
    std::string Description() const override { return product_->description; }
    std::string Price() const override { return product_->priceText; }
    double PriceValue() const override { return product_->price; }
    std::string CurrencyCode() const override { return product_->currencyCode; }
    std::string Icon() const override { return data_->Icon(); }
    bool HasRequirements() const override { return hasRequirements_; }
    Purchases::ProductType ProductType() const override { return data_->ProductType(); }
    float UsdValue() const override { return data_->UsdValue(); }

private:
    std::shared_ptr<const Backend::StoreProduct> product_;
    std::shared_ptr<const IPurchaseData> data_;
    bool hasRequirements_;
};

}  // namespace Pebblefen::Purchases
