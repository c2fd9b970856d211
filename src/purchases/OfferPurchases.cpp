/*
 * Answers the offers' questions about purchases by translating between plain product numbers and
 * the purchase types. History and spend come from the saved record, dollar values from the catalog
 * data, and names and prices of products on sale from the optional store. Store lookups give empty
 * results while there is no store or no fetched catalog, so callers that need products wait for
 * the ready event first.
 */
#include "purchases/OfferPurchases.h"

#include <chrono>

#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/SignalBus.h"
#include "purchases/PurchaseHandler.h"
#include "purchases/framework/CatalogItem.h"
#include "purchases/framework/PlayerPurchases.h"
#include "purchases/framework/Purchases.h"

namespace Pebblefen::Purchases {

OfferPurchases::OfferPurchases(std::shared_ptr<Record> record, std::shared_ptr<ICatalogData> catalog,
                               std::shared_ptr<Framework::Core::ITimeProvider> time, Di::Optional<Purchases> store,
                               Di::Optional<Di::SignalBus> signals)
    : record_(std::move(record)),
      catalog_(std::move(catalog)),
      time_(std::move(time)),
      store_(store.Shared()),
      signals_(signals.Shared()) {}

OfferPurchases::~OfferPurchases() {
    // The registered handlers capture this object, and the store is shared and may outlive it.
    if (store_)
        for (auto id : listeners_) store_->OnCatalogReady().Remove(id);
}

bool OfferPurchases::IsCatalogReady() const { return !store_ || store_->IsCatalogReady(); }

// The returned subscription is empty on both paths, so dropping it cancels nothing: what the
// handler captures must stay valid until it has run or this object is gone. With a ready catalog
// the handler runs before this call returns.
Di::Subscription OfferPurchases::OnCatalogReady(std::function<void()> handler) {
    if (IsCatalogReady()) {
        if (handler) handler();
        return {};
    }
    // Each handler runs once: it lets go of the store's event as it runs (this object's end
    // removes those that never ran).
    auto once = std::make_shared<std::function<void()>>(std::move(handler));
    // The id is known only after Add returns, but the handler needs it to remove itself, so both
    // share this box.
    auto id = std::make_shared<std::uint64_t>(0);
    *id = store_->OnCatalogReady().Add([this, once, id] {
        auto run = std::exchange(*once, nullptr);
        store_->OnCatalogReady().Remove(*id);
        std::erase(listeners_, *id);
        if (run) run();
    });
    listeners_.push_back(*id);
    return {};
}

// The map is rebuilt on each call and returned by reference. A later call changes what an earlier
// caller still holds and invalidates its iterators, so copy it to keep it.
const std::map<std::string, int>& OfferPurchases::Transactions() const {
    transactions_.clear();
    for (const auto& [id, product] : record_->Data().TransactionMap()) transactions_[id] = static_cast<int>(product);
    return transactions_;
}

// An unknown product gives no value, which callers can tell apart from a price of 0.
std::optional<float> OfferPurchases::UsdValue(int productId) const {
    for (const auto& product : catalog_->Purchases())
        if (static_cast<int>(product->PurchaseId()) == productId) return product->UsdValue();
    return std::nullopt;
}

float OfferPurchases::CalculateRollingLtv(int days) const {
    // The current time is cut to whole milliseconds, the precision the record is given.
    return record_->Data().CalculateRollingLtv(days,
                                               std::chrono::time_point_cast<std::chrono::milliseconds>(time_->Now()));
}

bool OfferPurchases::HasPurchasedItem(int productId) const {
    return record_->Data().HasPurchasedItem(static_cast<PurchaseData::Id>(productId));
}

namespace {
Shop::OfferProduct ToOffer(const ICatalogItem& item) {
    return {.Id = static_cast<int>(item.PurchaseId()),
            .Title = item.Title(),
            .Icon = item.Icon(),
            .Price = item.Price(),
            .PriceValue = item.PriceValue(),
            .NonConsumable = item.ProductType() == ProductType::NonConsumable};
}
}  // namespace

std::string OfferPurchases::ProductName(int productId) const {
    return ToString(static_cast<PurchaseData::Id>(productId));
}

// Empty without a store, before the catalog is fetched and for an unlisted product alike; null
// entries are skipped.
std::optional<Shop::OfferProduct> OfferPurchases::Product(int productId) const {
    if (!store_) return std::nullopt;
    if (auto products = store_->ProductCatalog())
        for (const auto& p : *products)
            if (p && static_cast<int>(p->PurchaseId()) == productId) return ToOffer(*p);
    return std::nullopt;
}

std::vector<Shop::OfferProduct> OfferPurchases::Products() const {
    std::vector<Shop::OfferProduct> out;
    if (!store_) return out;
    if (auto products = store_->ProductCatalog())
        for (const auto& p : *products)
            if (p) out.push_back(ToOffer(*p));
    return out;
}

Di::Subscription OfferPurchases::OnOfferGranted(std::function<void(const Shop::GrantedOffer&)> handler) {
    if (!signals_ || !handler) return {};
    // The lambda holds the handler itself and not this object, so the subscription does not rely
    // on this object staying alive.
    return signals_->Subscribe<PurchaseHandler::PurchaseGrantedSignal>(
        [handler = std::move(handler)](const PurchaseHandler::PurchaseGrantedSignal& s) {
            // A grant without an identifier reaches the handler as an empty string.
            handler(Shop::GrantedOffer{static_cast<int>(s.Type), s.Identifier.value_or("")});
        });
}

}  // namespace Pebblefen::Purchases
