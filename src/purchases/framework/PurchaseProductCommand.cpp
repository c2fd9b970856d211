/*
 * Connects the purchase layer to the signal bus: requests go down through Invoke, and results come
 * back through three handlers that InitStore attaches. The handlers must be in place before the
 * store connection starts, and they are taken off again in the destructor. Analytics is optional,
 * and purchases and signals work the same without it.
 */
#include "purchases/framework/PurchaseProductCommand.h"

#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/Container.h"

namespace Pebblefen::Purchases {

using Engine::Log;

PurchaseProductCommand::PurchaseProductCommand(std::shared_ptr<IPurchases> purchases,
                                               std::shared_ptr<Di::SignalBus> bus,
                                               Di::Optional<Framework::Core::IAnalyticsProvider> analytics,
                                               std::shared_ptr<Async::Scheduler> scheduler)
    : purchases_(std::move(purchases)),
      bus_(std::move(bus)),
      analytics_(analytics.Shared()),
      scheduler_(std::move(scheduler)) {}

PurchaseProductCommand::~PurchaseProductCommand() {
    // The handlers hold a plain pointer to this object, and the purchase layer is shared and may
    // live longer, so they must be removed here. Without InitStore there are no ids to remove.
    if (!started_) return;
    purchases_->OnPurchaseSuccess().Remove(successId_);
    purchases_->OnPurchaseFailedDetailed().Remove(failedId_);
    purchases_->OnPurchaseDeferred().Remove(deferredId_);
}

// These are the three signals fired by the handlers below; a new signal type fired from this class
// belongs here too.
void PurchaseProductCommand::DeclareSignals(Di::Container& c) {
    c.DeclareSignal<PurchaseSuccessSignal>().OptionalSubscriber();
    c.DeclareSignal<PurchaseFailedSignal>().OptionalSubscriber();
    c.DeclareSignal<PurchaseDeferredSignal>().OptionalSubscriber();
}

void PurchaseProductCommand::InitStore() {
    // A second call would attach the handlers again, and each store result would then be signalled
    // twice.
    if (started_) return;
    started_ = true;
    successId_ = purchases_->OnPurchaseSuccess().Add(
        [this](std::shared_ptr<const Backend::StoreOrder> order, std::string id) { PurchaseSuccessful(order, id); });
    // A failure whose product is not known is still signalled, with `None` as its id, so a
    // listener must be ready for that value.
    failedId_ = purchases_->OnPurchaseFailedDetailed().Add([this](PurchaseFailureInfo info) {
        bus_->Fire(PurchaseFailedSignal{info.Sku.value_or(PurchaseData::Id::None), {}, info.Reason});
    });
    deferredId_ = purchases_->OnPurchaseDeferred().Add([this](std::optional<PurchaseData::Id> sku) {
        bus_->Fire(PurchaseDeferredSignal{sku.value_or(PurchaseData::Id::None)});
    });
    // Not waited for: a failed connection is logged by the store layer and stays failed.
    scheduler_->Start(purchases_->Init(), lifetime_, "PurchaseProductCommand::InitStore");
}

// Returns before the outcome is known; that comes later as one of the signals. The checkout event
// is sent first, so it counts attempts, including one that PurchaseProduct drops because the
// product is null or the layer is not connected.
void PurchaseProductCommand::Invoke(const ICatalogItem& item, std::optional<std::string> ledgerId) {
    if (analytics_) analytics_->SendBeginCheckoutEvent();
    purchases_->PurchaseProduct(item.Product(), std::move(ledgerId));
}

void PurchaseProductCommand::PurchaseSuccessful(const std::shared_ptr<const Backend::StoreOrder>& order,
                                                const std::string& transactionId) {
    // `front()` on an empty cart would be undefined behaviour, so such an order ends here without
    // signal or analytics.
    if (order->cart.empty()) {
        Log::Error("Order contains no products");
        return;
    }
    const auto& product = order->cart.front();
    Log::Info("purchaseProductCommand PurchaseSuccessful " + product->storeSpecificId);
    PurchaseData::Id id = PurchaseData::Id::None;
    // The text must parse and also name a real product: `None` is the value for "no product" and
    // must not be announced as a success.
    if (TryParse(product->definitionId, id) && id != PurchaseData::Id::None)
        bus_->Fire(PurchaseSuccessSignal{id, transactionId});
    else
        Log::Error("Unable to parse product definition ID: " + product->definitionId);
    if (!analytics_) return;
    analytics_->SendDesignEvent(Framework::Core::DesignEvent::CompletePurchasedUpgrade);
    // The last branch takes whatever is neither of the first two types, so a new store product
    // type would be reported as "Subscription" until it gets a branch.
    const char* type = product->type == Backend::StoreProductType::Consumable      ? "Consumable"
                       : product->type == Backend::StoreProductType::NonConsumable ? "NonConsumable"
                                                                                   : "Subscription";
    analytics_->SendBusinessEvent(product->currencyCode, static_cast<int>(product->price * 100), type,
                                  product->definitionId, "Upgrade");
}

}  // namespace Pebblefen::Purchases
