/*
 * Registers the catalogue's products with the app store and takes each paid order from the store
 * to the delivery handler and back. Init installs the listener and connects; fetched products then
 * trigger a fetch of earlier purchases. A paid order enters through OnPending, and the handler's
 * answer in Deliver decides whether it is confirmed or stays open at the store. Outcomes go out
 * twice, as analytics events and as raised events for subscribers such as PurchaseProductCommand.
 * The player's purchase record is written for granted orders only.
 */
#include "purchases/framework/Purchases.h"

#include <cstdio>
#include <stdexcept>

#include "framework/core/Guid.h"
#include "platform/backend/Secrets.h"
#include "platform/base/Log.h"

namespace Pebblefen::Purchases {

using Backend::StoreOrder;
using Backend::StoreProduct;
using Engine::Log;

namespace {

// These texts are the event names sent to analytics, so changing one changes what is reported. An
// event without an entry is sent under its number.
constexpr std::pair<PurchaseEvent, const char*> kEvents[] = {
    {PurchaseEvent::PurchaseSuccessful, "PurchaseSuccessful"},
    {PurchaseEvent::PurchaseFailed, "PurchaseFailed"},
    {PurchaseEvent::OfferBuy, "OfferBuy"},
    {PurchaseEvent::OfferTabClick, "OfferTabClick"},
    {PurchaseEvent::OfferStart, "OfferStart"},
    {PurchaseEvent::OfferActive, "OfferActive"},
    {PurchaseEvent::OfferEnd, "OfferEnd"},
    {PurchaseEvent::OfferView, "OfferView"},
    {PurchaseEvent::PurchaseComplete, "PurchaseComplete"},
    {PurchaseEvent::PurchaseStartBuy, "PurchaseStartBuy"},
    {PurchaseEvent::StoreConnectionFailed, "StoreConnectionFailed"},
    {PurchaseEvent::ProductsFetchFailed, "ProductsFetchFailed"},
    {PurchaseEvent::PurchasesFetchFailed, "PurchasesFetchFailed"},
    {PurchaseEvent::PurchaseDuplicateTransaction, "PurchaseDuplicateTransaction"},
    {PurchaseEvent::PurchaseDeliveryRetry, "PurchaseDeliveryRetry"},
    {PurchaseEvent::PurchaseUnresolved, "PurchaseUnresolved"},
    {PurchaseEvent::PurchaseDeferred, "PurchaseDeferred"},
};

// There is no default case, so a compiler that warns about incomplete switches can point out a new
// product type. A value outside the enum ends up as Consumable.
Backend::StoreProductType StoreTypeOf(ProductType type) {
    switch (type) {
        case ProductType::NonConsumable: return Backend::StoreProductType::NonConsumable;
        case ProductType::Subscription: return Backend::StoreProductType::Subscription;
        case ProductType::Consumable: break;
    }
    return Backend::StoreProductType::Consumable;
}

// Each argument replaces the first occurrence of its own mark: "{0} tid={1}" with "NoAds" and "T7"
// becomes "NoAds tid=T7". A second use of the same mark stays as it is, and an argument without a
// mark is dropped.
std::string Fill(std::string text, std::initializer_list<std::string> args) {
    std::size_t i = 0;
    for (const auto& a : args) {
        const std::string mark = "{" + std::to_string(i++) + "}";
        if (auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), a);
    }
    return text;
}

}  // namespace

std::string ToString(PurchaseEvent event) {
    for (const auto& [e, name] : kEvents)
        if (e == event) return name;
    return std::to_string(static_cast<int>(event));
}

Purchases::Purchases(std::shared_ptr<ICatalogData> catalog,
                     std::shared_ptr<Framework::Data::ISaveManager<PlayerPurchases>> record,
                     std::shared_ptr<Backend::LocalAppStore> store, std::shared_ptr<Async::Scheduler> scheduler,
                     std::shared_ptr<Framework::Core::ITimeProvider> time,
                     Di::Optional<Framework::Core::IAnalyticsProvider> analytics,
                     Di::Optional<Framework::Core::ITestSettings> testSettings,
                     Di::Optional<Framework::Core::IExceptionHandler> errors, Di::Optional<Engine::DeviceInfo> device)
    : catalog_(std::move(catalog)),
      record_(std::move(record)),
      store_(std::move(store)),
      scheduler_(std::move(scheduler)),
      time_(std::move(time)),
      analytics_(analytics.Shared()),
      testSettings_(testSettings.Shared()),
      errors_(errors.Shared()),
      device_(device.Shared()) {}

Purchases::~Purchases() {
    // The store outlives the game's containers: it must not call into a gone layer.
    if (connected_) store_->SetListener({});
}

void Purchases::Send(PurchaseEvent event, Framework::Core::EventParameters parameters) {
    if (analytics_) analytics_->SendEvent(ToString(event), parameters);
}

// `None` stands for a null product as well as for an id that does not parse, so callers need only
// one check for an unknown product.
PurchaseData::Id Purchases::SkuOf(const StoreProduct* product) {
    PurchaseData::Id id = PurchaseData::Id::None;
    if (!product || !TryParse(product->definitionId, id)) return PurchaseData::Id::None;
    return id;
}

Async::Task<void> Purchases::Init() {
    // The flag is set before any work, so a second call returns at once even while the first still
    // waits for the connection. Its completion therefore does not mean that the store is
    // connected.
    if (initialised_) co_return;
    initialised_ = true;
    for (const auto& data : catalog_->Purchases()) {
        const auto id = data->PurchaseId();
        // Two definitions under one id would make every lookup by id ambiguous. The throw comes
        // before the listener is installed, so `connected_` stays false and PurchaseProduct and
        // GetCatalog keep refusing.
        if (definitions_.contains(id)) throw std::runtime_error("Duplicate purchase definition " + ToString(id));
        definitions_[id] = data;
        // The store knows a product by its enum member name, and SkuOf parses that same name back:
        // `NoAds` is registered as "NoAds", and an order for "NoAds" gives `NoAds` again.
        store_->RegisterProduct(ToString(id), StoreTypeOf(data->ProductType()),
                                {{Backend::LocalAppStore::GooglePlay, data->Data().googleProductId},
                                 {Backend::LocalAppStore::AppleAppStore, data->Data().appleProductId}});
    }
    Backend::LocalAppStore::Listener l;
    l.disconnected = [this](const std::string& message) {
        Log::Error("Store connection failure: " + message);
        Send(PurchaseEvent::StoreConnectionFailed, {{"Reason", message}});
    };
    l.productsFetched = [this](const auto& products) { OnProductsFetched(products); };
    l.productsFetchFailed = [this](const std::string& reason, const std::vector<std::string>& failed) {
        Log::Error("Store product fetch failure: " + reason);
        for (const auto& id : failed) Log::Error("Failed product definition: " + id);
        Send(PurchaseEvent::ProductsFetchFailed, {{"Reason", reason}});
    };
    // Success and failure must both lower this flag; otherwise later orders would be marked as
    // coming from the purchases fetch.
    l.purchasesFetched = [this] { fetchingPurchases_ = false; };
    l.purchasesFetchFailed = [this](const std::string& reason, const std::string& message) {
        fetchingPurchases_ = false;
        Log::Error(Fill("Store purchase fetch failure: {0} {1}", {reason, message}));
        Send(PurchaseEvent::PurchasesFetchFailed, {{"Reason", reason}, {"Message", message}});
    };
    l.purchasePending = [this](std::shared_ptr<const StoreOrder> order) { OnPending(std::move(order)); };
    l.purchaseFailed = [this](std::shared_ptr<const StoreOrder> order, Backend::StoreFailureReason reason) {
        OnFailed(std::move(order), reason);
    };
    l.purchaseConfirmed = [](std::shared_ptr<const StoreOrder>) { Log::Info("Order confirmed"); };
    l.purchaseDeferred = [this](std::shared_ptr<const StoreOrder> order) { OnDeferredOrder(std::move(order)); };
    store_->SetListener(std::move(l));
    // Means that the listener is installed, not that the connection has succeeded. It is set
    // before the wait so that the destructor removes the listener even if this object goes away
    // while connecting.
    connected_ = true;
    co_await store_->Connect();
    // The answer comes through the listener, in OnProductsFetched or the failure callback, so the
    // success message below does not yet mean that products are available.
    store_->FetchProducts();
    // Comes after the listener is in place, so that an order it brings finds OnPending ready.
    if (store_->IsApple()) store_->ContinuePromotionalPurchases();
    Log::Info("Store successfully initialized");
}

void Purchases::OnProductsFetched(const std::vector<std::shared_ptr<const StoreProduct>>& products) {
    // Replaces the earlier list rather than adding to it. It must come before the event, since a
    // subscriber that calls GetCatalog from its handler should see the new products.
    fetched_ = products;
    Log::Info("Store product fetch successful");
    for (const auto& p : products) Log::Info(p->title + " " + p->description + " " + p->priceText);
    onCatalogReady_.Raise("Purchases::OnCatalogReady");
    catalogReady_ = true;
    // Raised before the request, in case the store answers within the call. Orders that arrive
    // until the fetch ends are marked `DuringPurchasesFetch` for the handler.
    fetchingPurchases_ = true;
    store_->FetchPurchases();
}

// No value means that the listener is not installed yet; an empty list means that no fetched
// product has a definition, or that none has been fetched. The items are built anew on each call
// and judge the requirements at that moment, so a list kept across a purchase can be out of date.
std::optional<std::vector<std::shared_ptr<ICatalogItem>>> Purchases::GetCatalog() const {
    if (!connected_) return std::nullopt;
    std::vector<std::shared_ptr<ICatalogItem>> items;
    for (const auto& p : fetched_) {
        const auto id = SkuOf(p.get());
        auto def = definitions_.find(id);
        // A product the store returns without a matching definition is left out, since its item
        // could not be given a definition or requirements.
        if (id == PurchaseData::Id::None || def == definitions_.end()) {
            Log::Info("Purchase definition missing for " + p->definitionId);
            continue;
        }
        const auto& d = def->second->Data();
        items.push_back(
            std::make_shared<CatalogItem>(p, def->second, HasAllRequirements(&d.requirements, d.invalidIfAnyOther)));
    }
    return items;
}

// Each listed product must have been bought. With `invalidIfAnyOther` the record must also hold no
// purchase at all: an empty list with the flag set passes for a player who has bought nothing and
// fails after the first purchase. A null list passes whatever the flag says.
bool Purchases::HasAllRequirements(const std::vector<PurchaseData::Id>* ids, bool invalidIfAnyOther) const {
    if (!ids) return true;
    const auto& record = record_->Data();
    for (auto id : *ids)
        if (!record.HasPurchasedItem(id)) return false;
    return !invalidIfAnyOther || !record.HasPurchasedAnyItem();
}

std::shared_ptr<const IPurchaseData> Purchases::GetPurchaseData(PurchaseData::Id id) const {
    auto it = definitions_.find(id);
    if (it != definitions_.end()) return it->second;
    // The map is filled by Init, so before that the catalogue itself is searched. An id found in
    // neither gives null.
    for (const auto& d : catalog_->Purchases())
        if (d->PurchaseId() == id) return d;
    return nullptr;
}

// The account id is preferred; without one, a hash of the device id takes its place, so the raw
// device id is not sent. A SHA-256 in hex is exactly 64 characters, so the cut can only shorten a
// long account id.
std::string Purchases::AccountTag() const {
    std::string tag = accountId_;
    if (tag.empty()) tag = Backend::Secrets::Sha256Hex(device_ ? device_->DeviceUniqueIdentifier() : std::string());
    if (tag.size() > 64) tag.resize(64);
    return tag;
}

void Purchases::PurchaseProduct(std::shared_ptr<const StoreProduct> product, std::optional<std::string> ledgerId) {
    if (!connected_ || !product) return;  // before Init there is no store to tag or ask
    std::string id = ledgerId.value_or("");
    // A purchase started without a ledger row still gets a tag of its own.
    if (id.empty()) id = Framework::Core::Guid::NewGuid().ToString();
    // The app account token has to be a GUID. With any other id the error is logged and the
    // purchase still goes ahead.
    if (Framework::Core::Guid::Parse(id))
        store_->SetAppAccountToken(id);
    else
        Log::Error("Ledger id '" + id + "' is not a GUID; Apple transaction will not be tagged");
    // These fields take plain text, so the id is set here even if it is not a GUID. ReadLedgerTag
    // later reads the profile id back from the order.
    if (!store_->IsApple()) {
        store_->SetObfuscatedAccountId(AccountTag());
        store_->SetObfuscatedProfileId(id);
    }
    // Must stay last: the tags belong to the purchase that this call starts.
    store_->Purchase(product->definitionId);
}

// Finds the ledger id that PurchaseProduct attached. The Apple token is parsed and written out
// again, so a different spelling of the same GUID still gives the same text. An empty GUID counts
// as no tag, and the search moves on to the profile id, which is returned as it stands.
std::optional<std::string> Purchases::ReadLedgerTag(const StoreOrder& order) {
    if (order.appleAppAccountToken) {
        if (auto guid = Framework::Core::Guid::Parse(*order.appleAppAccountToken); guid && !guid->IsEmpty())
            return guid->ToString();
    }
    if (!order.googleObfuscatedProfileId.empty()) return order.googleObfuscatedProfileId;
    return std::nullopt;
}

void Purchases::OnPending(std::shared_ptr<const StoreOrder> order) {
    // With this test setting the order is confirmed and dropped: the handler is not asked, nothing
    // is recorded and no success is raised.
    if (testSettings_ && testSettings_->IgnorePurchases()) {
        store_->Confirm(*order);
        return;
    }
    Log::Info("Pending order transaction ID: " + order->transactionId);
    // The order is moved into the task, so anything that reads it, like the log line above, has to
    // come first.
    scheduler_->Start(Deliver(std::move(order)), lifetime_, "Purchases::Deliver");
}

// Takes the order by shared pointer and by value, which keeps it alive while the handler is
// awaited. Each path through the switch reports the outcome, but only some confirm the order.
Async::Task<void> Purchases::Deliver(std::shared_ptr<const StoreOrder> order) {
    PurchaseDelivery delivery;
    delivery.Order = order;
    delivery.TransactionId = order->transactionId;
    delivery.LedgerId = ReadLedgerTag(*order);
    delivery.Product = order->cart.empty() ? nullptr : order->cart.front();
    delivery.Sku = SkuOf(delivery.Product.get());
    // Copied now because the fetch may end while the handler is awaited, and the retry event
    // should report how the order arrived.
    delivery.DuringPurchasesFetch = fetchingPurchases_;
    if (order->cart.size() > 1)
        Log::Error("Carts with multiple products are not supported. Only the first product will be delivered.");
    const std::string catalogId = ToString(delivery.Sku);
    const std::string ledgerText = delivery.LedgerId.value_or("");
    const bool duringFetch = delivery.DuringPurchasesFetch;
    // The cautious answer is the starting value: with no handler set, or with one that throws, the
    // order stays unconfirmed instead of being closed without goods.
    PurchaseDeliveryResult result = PurchaseDeliveryResult::RetryLater;
    if (handler_) {
        try {
            result = co_await handler_(delivery);
        } catch (const std::exception& e) {
            Log::Exception(e, Fill("Purchase delivery threw for {0} tid={1} ledger={2}",
                                   {catalogId, order->transactionId, ledgerText}));
            result = PurchaseDeliveryResult::RetryLater;
        }
    }
    switch (result) {
        // The handler has already granted the goods at this point. An exception from the
        // bookkeeping is therefore only logged; letting it out would skip the confirmation and
        // leave a granted order open at the store.
        case PurchaseDeliveryResult::Granted: try { ProcessPurchase(*order, order->transactionId);
            } catch (const std::exception& e) {
                if (errors_)
                    errors_->LogException("ProcessPurchase", e);
                else
                    Log::Exception(e, "ProcessPurchase");
            }
            // Raised even if the bookkeeping failed, and before the confirmation. If the game
            // stops between the two, the order is still open at the store.
            onSuccess_.Raise("Purchases::OnPurchaseSuccess", order, order->transactionId);
            store_->Confirm(*order);
            break;
        // Confirmed so that the store can close the order, but with no purchase record and no
        // success event, since a repeated delivery must not count as a second purchase.
        case PurchaseDeliveryResult::AlreadyDelivered:
            Log::Warning("Duplicate delivery for transaction " + order->transactionId +
                         ", confirming without granting");
            Send(PurchaseEvent::PurchaseDuplicateTransaction,
                 {{"TransactionId", order->transactionId}, {"CatalogId", catalogId}});
            store_->Confirm(*order);
            break;
        // Confirmed as well, although the goods are unknown. The event carries the ledger id in
        // addition to the transaction, so that the parked row can be found.
        case PurchaseDeliveryResult::Unresolved:
            Log::Error(Fill("Unresolved delivery for transaction {0} ({1}), parked for support",
                            {order->transactionId, catalogId}));
            Send(PurchaseEvent::PurchaseUnresolved,
                 {{"TransactionId", order->transactionId}, {"CatalogId", catalogId}, {"LedgerId", ledgerText}});
            store_->Confirm(*order);
            break;
        // Covers RetryLater and any result added without its own case. There is deliberately no
        // Confirm here: an order confirmed now would not be offered again.
        default:
            Log::Warning(Fill("Delivery for transaction {0} ({1}) will be retried on next launch",
                              {order->transactionId, catalogId}));
            Send(PurchaseEvent::PurchaseDeliveryRetry, {{"TransactionId", order->transactionId},
                                                        {"CatalogId", catalogId},
                                                        {"LedgerId", ledgerText},
                                                        {"DuringFetch", duringFetch ? "True" : "False"}});
            // Subscribers get no value when the product is unknown, rather than the `None` id.
            onDeferred_.Raise("Purchases::OnPurchaseDeferred",
                              delivery.Sku == PurchaseData::Id::None ? std::nullopt : std::optional(delivery.Sku));
            break;
    }
}

// Reports the purchase and writes it to the player's record. It may throw, and Deliver catches
// that.
void Purchases::ProcessPurchase(const StoreOrder& order, const std::string& transactionId) {
    for (const auto& product : order.cart) {
        Log::Info("ProcessPurchase definition.storeSpecificId " + product->storeSpecificId);
        Log::Info("ProcessPurchase definition.id " + product->definitionId);
        Log::Info("ProcessPurchase definition.type " + std::to_string(static_cast<int>(product->type)));
        const auto id = SkuOf(product.get());
        // A product whose id does not parse is passed over, so it is neither reported nor
        // recorded.
        if (id == PurchaseData::Id::None) continue;
        std::shared_ptr<ICatalogItem> item;
        if (auto catalog = GetCatalog())
            for (const auto& c : *catalog)
                if (c->PurchaseId() == id) item = c;
        // Thrown before the event and the record are touched, so this product leaves no
        // half-written entry.
        if (!item) throw std::runtime_error("No catalog item for " + ToString(id));
        char value[64];
        // The event carries the store's price in the player's currency, always with two decimals:
        // 4.5 becomes "4.50". The record below adds up the catalogue's dollar price instead, so
        // that purchases in different currencies can be summed.
        std::snprintf(value, sizeof value, "%.2f", item->PriceValue());
        Send(PurchaseEvent::PurchaseSuccessful, {{"TransactionId", transactionId},
                                                 {"Value", value},
                                                 {"Currency", item->CurrencyCode()},
                                                 {"CatalogId", ToString(id)}});
        auto& record = record_->Data();
        // Orders without a transaction id would all share one empty key and overwrite each other,
        // so they are left out of the map. Their value still counts towards the total.
        if (!transactionId.empty()) record.TransactionMap()[transactionId] = id;
        // Two purchases in one millisecond both count.
        record.Ltv()[std::chrono::time_point_cast<std::chrono::milliseconds>(time_->Now())] += item->UsdValue();
        // Saved for each product, so an exception on a later one does not lose those already
        // recorded.
        record_->ForceSave();
    }
}

void Purchases::OnFailed(std::shared_ptr<const StoreOrder> order, Backend::StoreFailureReason reason) {
    const std::string name = Backend::ToString(reason);
    Log::Warning(Fill("Purchase failed: {0} ({1} item(s))", {name, std::to_string(order->cart.size())}));
    // Keeps the first product in the cart that can be identified. It stays empty for an empty cart
    // or when no id parses.
    std::optional<PurchaseData::Id> sku;
    for (const auto& p : order->cart) {
        Send(PurchaseEvent::PurchaseFailed, {{"Type", p->definitionId}, {"Reason", name}});
        if (!sku && SkuOf(p.get()) != PurchaseData::Id::None) sku = SkuOf(p.get());
    }
    // Both events are raised once per order, however many products it holds. The first gives only
    // the reason; the second adds the product, and PurchaseProductCommand listens to that one.
    onFailure_.Raise("Purchases::OnPurchaseFailure", name);
    onFailedDetailed_.Raise("Purchases::OnPurchaseFailedDetailed", PurchaseFailureInfo{sku, name});
}

// Nothing is granted or confirmed here. It raises the same event as a delivery that will be
// retried, so a subscriber cannot tell the two apart from the event alone.
void Purchases::OnDeferredOrder(std::shared_ptr<const StoreOrder> order) {
    // Only the first product is looked at; an empty cart is passed on as null, which SkuOf turns
    // into `None`.
    const auto id = SkuOf(order->cart.empty() ? nullptr : order->cart.front().get());
    const std::optional<PurchaseData::Id> sku = id == PurchaseData::Id::None ? std::nullopt : std::optional(id);
    Log::Info("Purchase deferred (awaiting payment approval): " + (sku ? ToString(*sku) : std::string("Unknown")));
    Send(PurchaseEvent::PurchaseDeferred, {{"Type", sku ? ToString(*sku) : std::string("Unknown")}});
    onDeferred_.Raise("Purchases::OnPurchaseDeferred", sku);
}

// On Apple the callback goes to the store, which reports the result. Elsewhere it is called before
// this method returns, with false and the same text that is logged, and an empty callback is
// skipped.
void Purchases::RestorePurchases(std::function<void(bool, const std::string&)> callback) {
    if (store_->IsApple()) {
        Log::Info("Restoring purchases...");
        store_->RestoreTransactions(std::move(callback));
        return;
    }
    const std::string text = "Restoring purchases not supported on this platform";
    Log::Warning(text);
    if (callback) callback(false, text);
}

}  // namespace Pebblefen::Purchases
