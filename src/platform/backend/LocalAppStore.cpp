/*
 * Simulates an app store on the local machine: products are registered, matched with listings,
 * bought, and confirmed, with results reported through the listener. A paid order goes into
 * unconfirmed_ and the orders file, and stays there until Confirm removes it, so FetchPurchases
 * can report it again after a restart. Most reports are posted through Later, which drops them
 * once the store is destroyed. Products must be registered and fetched before Purchase can find
 * them. Purchase takes its outcome from the scripted queue first, then from the payment sheet, and
 * Decide turns that outcome into orders and listener calls.
 */
#include "platform/backend/LocalAppStore.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/async/Scheduler.h"
#include "platform/backend/BackedUpFile.h"
#include "platform/base/Log.h"
#include "platform/base/RandomId.h"
#include "platform/base/Value.h"

namespace Backend {
namespace {

// Serves both directions, ToString and TryParse, so a reason added here is known to both.
constexpr std::pair<StoreFailureReason, const char*> kReasons[] = {
    {StoreFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    {StoreFailureReason::ExistingPurchasePending, "ExistingPurchasePending"},
    {StoreFailureReason::ProductUnavailable, "ProductUnavailable"},
    {StoreFailureReason::SignatureInvalid, "SignatureInvalid"},
    {StoreFailureReason::UserCancelled, "UserCancelled"},
    {StoreFailureReason::PaymentDeclined, "PaymentDeclined"},
    {StoreFailureReason::DuplicateTransaction, "DuplicateTransaction"},
    {StoreFailureReason::Unknown, "Unknown"},
};

// The cart is stored as definition ids alone; Load rebuilds products from them, so the keys here
// and there must match.
nlohmann::json OrderJson(const StoreOrder& order) {
    nlohmann::json cart = nlohmann::json::array();
    for (const auto& p : order.cart) cart.push_back(p->definitionId);
    nlohmann::json out = {{"transactionId", order.transactionId},
                          {"cart", std::move(cart)},
                          {"googleObfuscatedAccountId", order.googleObfuscatedAccountId},
                          {"googleObfuscatedProfileId", order.googleObfuscatedProfileId}};
    // Written as null when there is no token, which Load reads back as no token.
    out["appleAppAccountToken"] = order.appleAppAccountToken ? nlohmann::json(*order.appleAppAccountToken) : nullptr;
    return out;
}

}  // namespace

std::string ToString(StoreFailureReason reason) {
    for (const auto& [r, name] : kReasons)
        if (r == reason) return name;
    return "Unknown";
}

// The match is exact, including case; on false, out keeps its old value.
bool TryParse(const std::string& text, StoreFailureReason& out) {
    for (const auto& [r, name] : kReasons)
        if (text == name) {
            out = r;
            return true;
        }
    return false;
}

// The store name is checked first because it decides which product id is read from the listings.
// Load comes last, as it needs file_.
LocalAppStore::LocalAppStore(Async::Scheduler& scheduler, std::string storeName, std::filesystem::path folder,
                             const Engine::Value& listings)
    : scheduler_(scheduler), storeName_(std::move(storeName)) {
    if (storeName_ != GooglePlay && storeName_ != AppleAppStore)
        throw std::invalid_argument("Unknown app store '" + storeName_ + "': GooglePlay or AppleAppStore");
    if (const auto* list = listings.Find("Listings"); list && list->IsList()) {
        for (const auto& entry : list->Items()) {
            Listing l;
            l.title = entry.GetString("title");
            l.description = entry.GetString("description");
            l.priceText = entry.GetString("priceText");
            l.currencyCode = entry.GetString("currencyCode");
            l.price = entry.GetDouble("price");
            // One listing may name its product at both stores.
            const auto key = IsApple() ? "appleProductId" : "googleProductId";
            if (!entry.Has(key)) entry.Fail(key, "missing: the product's id at this store");
            // Keyed by the store's own id, not the game's; of two entries with the same id the
            // later one stays.
            listings_[entry.GetString(key)] = std::move(l);
        }
    }
    file_ = std::make_unique<BackedUpFile>(std::move(folder) / OrdersFileName);
    Load();
}

// Callbacks still queued hold their own share of this flag, so they can read it after the store is
// gone and do nothing.
LocalAppStore::~LocalAppStore() { *alive_ = false; }

// The option wins over the variable, and GooglePlay is the fallback. The name is not checked here;
// the constructor rejects an unknown one.
std::string LocalAppStore::ChooseStore(const std::string& option, const char* variable) {
    if (!option.empty()) return option;
    if (variable && *variable) return variable;
    return GooglePlay;
}

void LocalAppStore::Later(std::function<void()> fn) {
    scheduler_.Post([alive = alive_, fn = std::move(fn)] {
        if (*alive) fn();
    });
}

// Registering an id again replaces its type and store id but keeps its first place in the order,
// so it is not fetched twice.
void LocalAppStore::RegisterProduct(const std::string& id, StoreProductType type,
                                    const std::map<std::string, std::string>& storeIds) {
    auto it = storeIds.find(storeName_);
    // A missing or empty entry for this store falls back to the game's id: "coins" with an id for
    // the other store alone is looked up as "coins".
    const std::string storeId = it != storeIds.end() && !it->second.empty() ? it->second : id;
    if (!registered_.contains(id)) registeredOrder_.push_back(id);
    registered_[id] = {type, storeId};
}

void LocalAppStore::SetListener(Listener listener) { listener_ = std::move(listener); }

// Waits a frame, then succeeds unless a failure was set. That failure is used up by one attempt,
// so the next call can connect.
Async::Task<void> LocalAppStore::Connect() {
    co_await scheduler_.NextFrame();
    if (failConnect_) {
        // Copied out first, because the reset destroys the text that the listener and the
        // exception still need.
        const std::string message = *failConnect_;
        failConnect_.reset();
        if (listener_.disconnected) listener_.disconnected(message);
        throw std::runtime_error(message);
    }
}

std::shared_ptr<const StoreProduct> LocalAppStore::ProductFor(const std::string& definitionId) const {
    auto it = products_.find(definitionId);
    return it == products_.end() ? nullptr : it->second;
}

// A set failure replaces one whole fetch and names all registered ids. Otherwise the unlisted
// products are reported first and the found ones after: with three registered and one unlisted,
// productsFetchFailed gets one id, then productsFetched gets two products. The second report comes
// even when nothing was found.
void LocalAppStore::FetchProducts() {
    Later([this] {
        if (failProducts_) {
            const std::string reason = *failProducts_;
            failProducts_.reset();
            if (listener_.productsFetchFailed) listener_.productsFetchFailed(reason, registeredOrder_);
            return;
        }
        std::vector<std::shared_ptr<const StoreProduct>> fetched;
        std::vector<std::string> missing;
        for (const auto& id : registeredOrder_) {
            const auto& r = registered_.at(id);
            auto listing = listings_.find(r.storeSpecificId);
            if (listing == listings_.end()) {
                missing.push_back(id);
                continue;
            }
            auto p = std::make_shared<StoreProduct>();
            p->definitionId = id;
            p->storeSpecificId = r.storeSpecificId;
            p->type = r.type;
            p->title = listing->second.title;
            p->description = listing->second.description;
            p->priceText = listing->second.priceText;
            p->currencyCode = listing->second.currencyCode;
            p->price = listing->second.price;
            products_[id] = p;
            fetched.push_back(std::move(p));
        }
        // Orders read from the folder name their products by id: give them the fetched ones.
        for (auto& order : unconfirmed_) {
            // An item whose product was not found keeps the entry that carries just its id.
            for (auto& item : order->cart)
                if (auto p = ProductFor(item->definitionId)) item = p;
        }
        if (!missing.empty() && listener_.productsFetchFailed)
            listener_.productsFetchFailed(ToString(StoreFailureReason::ProductUnavailable), missing);
        if (listener_.productsFetched) listener_.productsFetched(fetched);
    });
}

void LocalAppStore::FetchPurchases() {
    Later([this] {
        if (failPurchases_) {
            const std::string reason = *failPurchases_;
            failPurchases_.reset();
            if (listener_.purchasesFetchFailed)
                listener_.purchasesFetchFailed(reason, "the store could not be reached");
            return;
        }
        // Kept in a local, since a listener may call Confirm during the loop and that erases from
        // unconfirmed_.
        const auto orders = Unconfirmed();
        for (const auto& order : orders)
            if (listener_.purchasePending) listener_.purchasePending(order);
        if (listener_.purchasesFetched) listener_.purchasesFetched();
    });
}

// Tags are read from the member fields, so the caller must have put the right purchase's tags
// there first. An Apple order carries the token, a Google order the account and profile ids.
std::shared_ptr<StoreOrder> LocalAppStore::NewOrder(std::shared_ptr<const StoreProduct> product, bool tagged) {
    auto order = std::make_shared<StoreOrder>();
    order->cart.push_back(std::move(product));
    order->transactionId = (IsApple() ? "2000000" : "GPA.") + Engine::NewRandomHexId().substr(0, 20);
    if (tagged) {
        if (IsApple())
            order->appleAppAccountToken = appleToken_;
        else {
            order->googleObfuscatedAccountId = googleAccount_;
            order->googleObfuscatedProfileId = googleProfile_;
        }
    }
    return order;
}

// With report false the order is paid and saved but also waits in silent_, unannounced here, until
// ReleaseSilent reports it.
void LocalAppStore::Charge(std::shared_ptr<StoreOrder> order, bool report) {
    // Paid: kept before anyone hears of it, so a kill right after still has it reported at the
    // next start.
    unconfirmed_.push_back(order);
    Save();
    if (!report) {
        silent_.push_back(order);
        return;
    }
    if (listener_.purchasePending) listener_.purchasePending(order);
}

// Tags and scripted outcome are taken during the call, while the decision runs later. Two
// purchases made in a row therefore each keep their own tags, and the scripted outcomes are used
// up in call order, even by a product that was never fetched.
void LocalAppStore::Purchase(const std::string& definitionId) {
    auto product = ProductFor(definitionId);
    // The tags belong to this purchase only.
    const auto token = appleToken_;
    appleToken_.reset();
    const auto account = googleAccount_, profile = googleProfile_;
    googleAccount_.clear();
    googleProfile_.clear();
    Outcome outcome;
    const bool scripted = !outcomes_.empty();
    if (scripted) {
        outcome = outcomes_.front();
        outcomes_.pop_front();
    }
    Later([this, product, outcome, scripted, token, account, profile] {
        // Put back for NewOrder, which reads the fields rather than these copies.
        appleToken_ = token;
        googleAccount_ = account;
        googleProfile_ = profile;
        if (!product) {
            // There is no product to put in the cart, so the failure carries an empty order.
            auto order = std::make_shared<StoreOrder>();
            if (listener_.purchaseFailed) listener_.purchaseFailed(order, StoreFailureReason::ProductUnavailable);
            return;
        }
        // A scripted outcome skips the sheet, and without a sheet the default Outcome decides.
        if (scripted || !sheet_) {
            Decide(product, outcome);
            return;
        }
        sheet_(*product, [this, alive = alive_, product, token, account, profile](PaymentChoice choice) {
            // The player may answer long after this call, when the store is already gone.
            if (!*alive) return;
            // Set again because another purchase may have changed the fields while the sheet was
            // open.
            appleToken_ = token;
            googleAccount_ = account;
            googleProfile_ = profile;
            Outcome o;
            if (choice == PaymentChoice::Cancel) o = {Outcome::Kind::Fail, StoreFailureReason::UserCancelled, {}};
            if (choice == PaymentChoice::Later) o = {Outcome::Kind::Defer, {}, {}};
            Decide(product, o);
        });
    });
}

// Pay, Silent, DeliverOther, Untagged and Twice keep a paid order through Charge; Fail and Defer
// build an order for the report alone and save nothing.
void LocalAppStore::Decide(std::shared_ptr<const StoreProduct> product, const Outcome& outcome) {
    using Kind = Outcome::Kind;
    switch (outcome.kind) {
        case Kind::Pay: Charge(NewOrder(product, true), true); break;
        case Kind::Fail: {
            auto order = NewOrder(product, true);
            if (listener_.purchaseFailed) listener_.purchaseFailed(order, outcome.reason);
            break;
        }
        case Kind::Defer: {
            auto order = NewOrder(product, true);
            if (listener_.purchaseDeferred) listener_.purchaseDeferred(order);
            break;
        }
        case Kind::Silent: Charge(NewOrder(product, true), false); break;
        case Kind::DeliverOther: {
            auto other = ProductFor(outcome.otherProduct);
            // Falls back to the requested product when the other one has not been fetched.
            Charge(NewOrder(other ? other : product, true), true);
            break;
        }
        case Kind::Untagged: Charge(NewOrder(product, false), true); break;
        case Kind::Twice: {
            auto order = NewOrder(product, true);
            // Stored once but reported twice, with the same transaction id both times.
            Charge(order, true);
            if (listener_.purchasePending) listener_.purchasePending(order);
            break;
        }
    }
    // Cleared after the switch, because NewOrder reads the tags in the cases above.
    appleToken_.reset();
    googleAccount_.clear();
    googleProfile_.clear();
}

void LocalAppStore::ReleaseSilent() {
    // Moved out before reporting, so a listener that calls Confirm, which erases from silent_,
    // does not disturb the loop.
    auto orders = std::move(silent_);
    silent_.clear();
    for (const auto& order : orders)
        if (listener_.purchasePending) listener_.purchasePending(order);
}

// Orders are matched by transaction id. An unknown or already confirmed one changes nothing,
// writes nothing and brings no purchaseConfirmed.
void LocalAppStore::Confirm(const StoreOrder& order) {
    const auto before = unconfirmed_.size();
    std::erase_if(unconfirmed_, [&](const auto& o) { return o->transactionId == order.transactionId; });
    std::erase_if(silent_, [&](const auto& o) { return o->transactionId == order.transactionId; });
    if (unconfirmed_.size() == before) return;
    Save();
    // The report runs later, when the caller's order may no longer exist, so it gets a copy.
    auto confirmed = std::make_shared<const StoreOrder>(order);
    Later([this, confirmed] {
        if (listener_.purchaseConfirmed) listener_.purchaseConfirmed(confirmed);
    });
}

// Reports success with no message and does not deliver orders itself; FetchPurchases does that.
void LocalAppStore::RestoreTransactions(std::function<void(bool, const std::string&)> done) {
    Later([done = std::move(done)] {
        if (done) done(true, {});
    });
}

void LocalAppStore::Load() {
    // The check throws for text that is not JSON or whose "orders" is missing or not an array.
    auto bytes = file_->Read(
        [](const std::string& b) { (void)nlohmann::json::parse(b).at("orders").get<nlohmann::json::array_t>(); },
        "App store orders");
    // With nothing to read, the store starts without unconfirmed orders.
    if (!bytes) return;
    const auto stored = nlohmann::json::parse(*bytes);
    for (const auto& o : stored.at("orders")) {
        auto order = std::make_shared<StoreOrder>();
        order->transactionId = o.value("transactionId", "");
        for (const auto& id : o.value("cart", nlohmann::json::array())) {
            // Products come with the next fetch; until then the order names them by id.
            auto p = std::make_shared<StoreProduct>();
            p->definitionId = id.get<std::string>();
            order->cart.push_back(std::move(p));
        }
        if (o.contains("appleAppAccountToken") && o["appleAppAccountToken"].is_string())
            order->appleAppAccountToken = o["appleAppAccountToken"].get<std::string>();
        order->googleObfuscatedAccountId = o.value("googleObfuscatedAccountId", "");
        order->googleObfuscatedProfileId = o.value("googleObfuscatedProfileId", "");
        unconfirmed_.push_back(std::move(order));
    }
}

// Rewrites the whole list each time, so callers change unconfirmed_ first. A failed write is
// logged and not thrown, and the purchase or confirmation carries on with the list in memory.
void LocalAppStore::Save() {
    nlohmann::json orders = nlohmann::json::array();
    for (const auto& o : unconfirmed_) orders.push_back(OrderJson(*o));
    try {
        // The folder may not exist before the first order is saved.
        std::filesystem::create_directories(file_->File().parent_path());
        file_->Write(nlohmann::json{{"orders", std::move(orders)}}.dump());
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("App store: the orders could not be kept: ") + e.what());
    }
}

}  // namespace Backend
