#pragma once
// The store layer as the game sees it: connect and fetch once, the fetched catalog, purchases
// tagged with their ledger row, and every paid order handed to one delivery handler, which says
// when the goods are safe (only then is the order confirmed to the store).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/EventHandlers.h"
#include "platform/async/Task.h"
#include "platform/backend/LocalAppStore.h"
#include "purchases/framework/CatalogItem.h"
#include "purchases/framework/PurchaseData.h"

namespace Pebblefen::Purchases {

// The delivery handler's answer: the first three confirm the order, RetryLater leaves it open.
enum class PurchaseDeliveryResult : std::int32_t { Granted = 0, AlreadyDelivered = 1, Unresolved = 2, RetryLater = 3 };

struct PurchaseFailureInfo {
    std::optional<PurchaseData::Id> Sku;  // none when no product of the order could be named
    std::string Reason;                   // the store's reason by name ("DuplicateTransaction")
};

// One paid order handed to the delivery handler.
struct PurchaseDelivery {
    std::shared_ptr<const Backend::StoreOrder> Order;
    std::shared_ptr<const Backend::StoreProduct> Product;  // the cart's first product, or none
    PurchaseData::Id Sku = PurchaseData::Id::None;
    std::string TransactionId;
    std::optional<std::string> LedgerId;  // the ledger tag read from the order
    bool DuringPurchasesFetch = false;    // arrived while the store replayed unfinished orders
};

using DeliveryHandler = std::function<Async::Task<PurchaseDeliveryResult>(PurchaseDelivery)>;

class IPurchaseRestorer {
public:
    virtual ~IPurchaseRestorer() = default;
    virtual bool SupportsPurchaseRestore() const = 0;
    virtual void RestorePurchases(std::function<void(bool, const std::string&)> callback) = 0;
};

class IPurchases : public IPurchaseRestorer {
public:
    // Connects and fetches, once per instance; fails with the connection's error.
    virtual Async::Task<void> Init() = 0;
    // None until the store has been reached.
    virtual std::optional<std::vector<std::shared_ptr<ICatalogItem>>> ProductCatalog() const = 0;
    virtual Framework::Core::EventHandlers<>& OnCatalogReady() = 0;
    virtual Framework::Core::EventHandlers<std::shared_ptr<const Backend::StoreOrder>, std::string>&
    OnPurchaseSuccess() = 0;
    virtual Framework::Core::EventHandlers<std::string>& OnPurchaseFailure() = 0;
    virtual Framework::Core::EventHandlers<PurchaseFailureInfo>& OnPurchaseFailedDetailed() = 0;
    virtual Framework::Core::EventHandlers<std::optional<PurchaseData::Id>>& OnPurchaseDeferred() = 0;
    virtual const DeliveryHandler& GetDeliveryHandler() const = 0;
    virtual void SetDeliveryHandler(DeliveryHandler handler) = 0;
    virtual const std::string& ObfuscatedAccountId() const = 0;
    virtual void SetObfuscatedAccountId(std::string id) = 0;
    // Tags the next purchase with the ledger row id (a fresh GUID when empty), then asks the
    // store. Before Init nothing happens.
    virtual void PurchaseProduct(std::shared_ptr<const Backend::StoreProduct> product,
                                 std::optional<std::string> ledgerId = std::nullopt) = 0;
    virtual std::shared_ptr<const IPurchaseData> GetPurchaseData(PurchaseData::Id id) const = 0;
};

}  // namespace Pebblefen::Purchases
