#include "purchases/OfferPurchases.h"

#include <chrono>

#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "purchases/framework/PlayerPurchases.h"
#include "purchases/framework/Purchases.h"

namespace Pebblefen::Purchases {

OfferPurchases::OfferPurchases(std::shared_ptr<Record> record, std::shared_ptr<ICatalogData> catalog,
                               std::shared_ptr<Framework::Core::ITimeProvider> time, Di::Optional<Purchases> store)
    : record_(std::move(record)), catalog_(std::move(catalog)), time_(std::move(time)), store_(store.Shared()) {}

OfferPurchases::~OfferPurchases() {
    if (store_)
        for (auto id : listeners_) store_->OnCatalogReady().Remove(id);
}

bool OfferPurchases::IsCatalogReady() const { return !store_ || store_->IsCatalogReady(); }

Di::Subscription OfferPurchases::OnCatalogReady(std::function<void()> handler) {
    if (IsCatalogReady()) {
        if (handler) handler();
        return {};
    }
    auto once = std::make_shared<std::function<void()>>(std::move(handler));
    listeners_.push_back(store_->OnCatalogReady().Add([once] {
        if (auto run = std::exchange(*once, nullptr)) run();
    }));
    return {};
}

const std::map<std::string, int>& OfferPurchases::Transactions() const {
    transactions_.clear();
    for (const auto& [id, product] : record_->Data().TransactionMap()) transactions_[id] = static_cast<int>(product);
    return transactions_;
}

std::optional<float> OfferPurchases::UsdValue(int productId) const {
    for (const auto& product : catalog_->Purchases())
        if (static_cast<int>(product->PurchaseId()) == productId) return product->UsdValue();
    return std::nullopt;
}

float OfferPurchases::CalculateRollingLtv(int days) const {
    return record_->Data().CalculateRollingLtv(days,
                                               std::chrono::time_point_cast<std::chrono::milliseconds>(time_->Now()));
}

bool OfferPurchases::HasPurchasedItem(int productId) const {
    return record_->Data().HasPurchasedItem(static_cast<PurchaseData::Id>(productId));
}

}  // namespace Pebblefen::Purchases
