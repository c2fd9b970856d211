/*
 * Declares a store service that reports results through events and one replaceable delivery
 * handler rather than return values: PurchaseProduct returns nothing, so a caller subscribes to
 * the success, failure and deferred events to learn what happened. The private steps pass orders
 * around as shared pointers to const, so a handler can keep an order but not change it. The flags,
 * the fetched products and the definitions are state shared by all these steps. Catalog readiness
 * can be heard as an event or polled.
 */
#pragma once
// The store layer over the app store (LocalAppStore): registers the catalog's products, connects,
// fetches the products and then the unfinished orders, starts tagged purchases, hands every paid
// order to the delivery handler and confirms it when the handler's answer allows, and records
// each granted purchase in PlayerPurchases (transactions and spend).
#include <map>
#include <memory>
#include <string>

#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/core/ITestSettings.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/di/Deps.h"
#include "platform/engine/DeviceInfo.h"
#include "purchases/framework/IPurchases.h"
#include "purchases/framework/PlayerPurchases.h"

namespace Pebblefen::Purchases {

// The store's analytics events, sent under the member's name.
enum class PurchaseEvent : std::int32_t {
    // The values are written out and skip 2 and 15, so give a new member its own number. Without
    // one it takes the previous value plus one: placed after PurchaseFailed = 3 it would silently
    // become 4, the same as OfferBuy.
    PurchaseSuccessful = 1,
    PurchaseFailed = 3,
    OfferBuy = 4,
    OfferTabClick = 5,
    OfferStart = 6,
    OfferActive = 7,
    OfferEnd = 8,
    OfferView = 9,
    PurchaseComplete = 10,
    PurchaseStartBuy = 11,
    StoreConnectionFailed = 12,
    ProductsFetchFailed = 13,
    PurchasesFetchFailed = 14,
    PurchaseDuplicateTransaction = 16,
    PurchaseDeliveryRetry = 17,
    PurchaseUnresolved = 18,
    PurchaseDeferred = 19,
};
std::string ToString(PurchaseEvent event);

class Purchases final : public IPurchases {
public:
    using Interfaces = Di::Interfaces<IPurchases, IPurchaseRestorer>;
    using Deps =
        Di::Deps<ICatalogData, Framework::Data::ISaveManager<PlayerPurchases>, Backend::LocalAppStore, Async::Scheduler,
                 Framework::Core::ITimeProvider, Di::Optional<Framework::Core::IAnalyticsProvider>,
                 Di::Optional<Framework::Core::ITestSettings>, Di::Optional<Framework::Core::IExceptionHandler>,
                 Di::Optional<Engine::DeviceInfo>>;

    // The parameters follow the order of the Deps list above. The first five are required; the
    // last four are optional, so code that uses them must cope with their absence.
    Purchases(std::shared_ptr<ICatalogData> catalog,
              std::shared_ptr<Framework::Data::ISaveManager<PlayerPurchases>> record,
              std::shared_ptr<Backend::LocalAppStore> store, std::shared_ptr<Async::Scheduler> scheduler,
              std::shared_ptr<Framework::Core::ITimeProvider> time,
              Di::Optional<Framework::Core::IAnalyticsProvider> analytics,
              Di::Optional<Framework::Core::ITestSettings> testSettings,
              Di::Optional<Framework::Core::IExceptionHandler> errors, Di::Optional<Engine::DeviceInfo> device);
    ~Purchases() override;

    // Returns a task, so the return of the call alone does not mean that the store is ready; use
    // IsCatalogReady or OnCatalogReady for that.
    Async::Task<void> Init() override;
    std::optional<std::vector<std::shared_ptr<ICatalogItem>>> ProductCatalog() const override { return GetCatalog(); }
    // No value and an empty vector are different answers, so test the optional before reading it.
    // The vector is the caller's own copy, but the items in it are shared.
    std::optional<std::vector<std::shared_ptr<ICatalogItem>>> GetCatalog() const;
    bool IsCatalogReady() const { return catalogReady_; }
    // Hands out the member itself, as the other event accessors do, so handlers are added to the
    // live list and the reference must not outlive this object.
    Framework::Core::EventHandlers<>& OnCatalogReady() override { return onCatalogReady_; }
    Framework::Core::EventHandlers<std::shared_ptr<const Backend::StoreOrder>, std::string>& OnPurchaseSuccess()
        override {
        return onSuccess_;
    }
    Framework::Core::EventHandlers<std::string>& OnPurchaseFailure() override { return onFailure_; }
    Framework::Core::EventHandlers<PurchaseFailureInfo>& OnPurchaseFailedDetailed() override {
        return onFailedDetailed_;
    }
    // The id is optional: a handler must be ready for a deferral that names no product.
    Framework::Core::EventHandlers<std::optional<PurchaseData::Id>>& OnPurchaseDeferred() override {
        return onDeferred_;
    }
    const DeliveryHandler& GetDeliveryHandler() const override { return handler_; }
    // There is one handler, not a list: setting a new one replaces the last, and a reference got
    // earlier from GetDeliveryHandler then shows the new one.
    void SetDeliveryHandler(DeliveryHandler handler) override { handler_ = std::move(handler); }
    const std::string& ObfuscatedAccountId() const override { return accountId_; }
    void SetObfuscatedAccountId(std::string id) override { accountId_ = std::move(id); }
    // C++ picks a default argument by the static type of the call, so a call through IPurchases
    // uses the default declared there. Keep the two the same.
    void PurchaseProduct(std::shared_ptr<const Backend::StoreProduct> product,
                         std::optional<std::string> ledgerId = std::nullopt) override;
    std::shared_ptr<const IPurchaseData> GetPurchaseData(PurchaseData::Id id) const override;
    // A constant, so a caller that asks first is told there is no restore, even though
    // RestorePurchases can be called.
    bool SupportsPurchaseRestore() const override { return false; }
    void RestorePurchases(std::function<void(bool, const std::string&)> callback) override;

    // True when every id is bought and, with `invalidIfAnyOther`, nothing at all is.
    bool HasAllRequirements(const std::vector<PurchaseData::Id>* ids, bool invalidIfAnyOther) const;
    // The Google Play account tag: the account id, else the SHA-256 of the device id; at most 64.
    std::string AccountTag() const;
    // The ledger tag an order carries: the Apple token unless all zero, else the Google profile id.
    static std::optional<std::string> ReadLedgerTag(const Backend::StoreOrder& order);

private:
    void OnProductsFetched(const std::vector<std::shared_ptr<const Backend::StoreProduct>>& products);
    void OnPending(std::shared_ptr<const Backend::StoreOrder> order);
    // Takes the pointer by value, so a delivery that has to wait keeps its own share of the order.
    Async::Task<void> Deliver(std::shared_ptr<const Backend::StoreOrder> order);
    void ProcessPurchase(const Backend::StoreOrder& order, const std::string& transactionId);
    void OnFailed(std::shared_ptr<const Backend::StoreOrder> order, Backend::StoreFailureReason reason);
    void OnDeferredOrder(std::shared_ptr<const Backend::StoreOrder> order);
    void Send(PurchaseEvent event, Framework::Core::EventParameters parameters);
    static PurchaseData::Id SkuOf(const Backend::StoreProduct* product);

    std::shared_ptr<ICatalogData> catalog_;
    std::shared_ptr<Framework::Data::ISaveManager<PlayerPurchases>> record_;
    std::shared_ptr<Backend::LocalAppStore> store_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    // These four come from the optional constructor parameters; check each before use.
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics_;
    std::shared_ptr<Framework::Core::ITestSettings> testSettings_;
    std::shared_ptr<Framework::Core::IExceptionHandler> errors_;
    std::shared_ptr<Engine::DeviceInfo> device_;

    // Holds at most one definition for an id and iterates in id order, not in the order of the
    // catalog.
    std::map<PurchaseData::Id, std::shared_ptr<const PurchaseDataAsset>> definitions_;
    std::vector<std::shared_ptr<const Backend::StoreProduct>> fetched_;
    bool initialised_ = false;
    bool connected_ = false;
    // This is all that IsCatalogReady reads, so whoever subscribes after onCatalogReady_ was
    // raised can still find out.
    bool catalogReady_ = false;
    bool fetchingPurchases_ = false;
    DeliveryHandler handler_;
    std::string accountId_;
    Framework::Core::EventHandlers<> onCatalogReady_;
    Framework::Core::EventHandlers<std::shared_ptr<const Backend::StoreOrder>, std::string> onSuccess_;
    Framework::Core::EventHandlers<std::string> onFailure_;
    Framework::Core::EventHandlers<PurchaseFailureInfo> onFailedDetailed_;
    Framework::Core::EventHandlers<std::optional<PurchaseData::Id>> onDeferred_;
    // The number means nothing; only the pointer's life counts, as a weak pointer to it can tell a
    // late callback that this object is gone. Members are destroyed in reverse order, so as the
    // last one it goes before the event lists and the services. Keep it last.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Purchases
