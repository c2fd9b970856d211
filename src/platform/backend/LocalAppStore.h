#pragma once
// The app store on this machine: what the game's store layer expects of a phone's app store
// (products registered by id with an id per store, a connection, product and purchase fetches,
// purchases, confirmations, the per-purchase tags), imitating either "GooglePlay" or
// "AppleAppStore" (the setting PEBBLEFEN_APP_STORE or --app-store; Google Play by default).
//
// What the store sells comes from a listings file of the content ("Data/IAP/StoreListings.yaml"):
// per store id its title, description, price, price text and currency code, as a store's
// console would hold them. A paid order stays unconfirmed until the game confirms it; the
// unconfirmed orders are kept in the store's own folder ("appstore/orders.json" under the
// backend's server folder, each write crash-safe with a backup copy), so a restart, or a fresh
// data folder on the same server (a reinstall), gets them reported again by the purchases fetch.
//
// A purchase is decided by the next scripted outcome when one is queued (tests and automation:
// fail with a named reason, defer, stay silent, deliver another product, deliver untagged, deliver
// twice), else by the payment sheet when one is set (the window: pay, cancel, later), else it is
// paid (headless). A connection or a fetch can be scripted to fail once.
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/Task.h"

namespace Engine {
class Value;
}  // namespace Engine

namespace Async {
class Scheduler;
}  // namespace Async

namespace Backend {

class BackedUpFile;

// How a store names why an order failed.
enum class StoreFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
std::string ToString(StoreFailureReason reason);
bool TryParse(const std::string& text, StoreFailureReason& out);

enum class StoreProductType { Consumable, NonConsumable, Subscription };

struct StoreProduct {
    std::string definitionId;     // the id the game registered
    std::string storeSpecificId;  // its id at the imitated store
    StoreProductType type = StoreProductType::Consumable;
    std::string title;
    std::string description;
    std::string priceText;     // "€1.99"
    std::string currencyCode;  // ISO 4217
    double price = 0;
    bool availableToPurchase = true;
    bool hasReceipt = false;
};

struct StoreOrder {
    std::vector<std::shared_ptr<const StoreProduct>> cart;
    std::string transactionId;
    // Apple: the app account token set for the purchase; Google Play: the obfuscated ids.
    std::optional<std::string> appleAppAccountToken;
    std::string googleObfuscatedAccountId;
    std::string googleObfuscatedProfileId;
};

// What the payment sheet answers.
enum class PaymentChoice { Pay, Cancel, Later };

class LocalAppStore {
public:
    static constexpr const char* GooglePlay = "GooglePlay";
    static constexpr const char* AppleAppStore = "AppleAppStore";
    static constexpr const char* Variable = "PEBBLEFEN_APP_STORE";
    static constexpr const char* FolderName = "appstore";
    static constexpr const char* OrdersFileName = "orders.json";

    // The nine callbacks a store reports through.
    struct Listener {
        std::function<void(const std::string& message)> disconnected;
        std::function<void(const std::vector<std::shared_ptr<const StoreProduct>>&)> productsFetched;
        std::function<void(const std::string& reason, const std::vector<std::string>& failedIds)> productsFetchFailed;
        std::function<void()> purchasesFetched;
        std::function<void(const std::string& reason, const std::string& message)> purchasesFetchFailed;
        std::function<void(std::shared_ptr<const StoreOrder>)> purchasePending;
        std::function<void(std::shared_ptr<const StoreOrder>, StoreFailureReason)> purchaseFailed;
        std::function<void(std::shared_ptr<const StoreOrder>)> purchaseConfirmed;
        std::function<void(std::shared_ptr<const StoreOrder>)> purchaseDeferred;
    };

    // One scripted outcome of the next purchase.
    struct Outcome {
        enum class Kind { Pay, Fail, Defer, Silent, DeliverOther, Untagged, Twice };
        Kind kind = Kind::Pay;
        StoreFailureReason reason = StoreFailureReason::Unknown;  // Fail
        std::string otherProduct;                                 // DeliverOther: a definition id
    };

    // The sheet is asked with the product; it answers once, through the callback.
    using PaymentSheet = std::function<void(const StoreProduct&, std::function<void(PaymentChoice)>)>;

    // `storeName` is GooglePlay or AppleAppStore (anything else throws std::invalid_argument);
    // `folder` the store's own folder; `listings` the parsed listings file.
    LocalAppStore(Async::Scheduler& scheduler, std::string storeName, std::filesystem::path folder,
                  const Engine::Value& listings);
    ~LocalAppStore();
    LocalAppStore(const LocalAppStore&) = delete;
    LocalAppStore& operator=(const LocalAppStore&) = delete;

    // The store named by `option` (command line), else the variable, else Google Play.
    static std::string ChooseStore(const std::string& option, const char* variable);

    const std::string& StoreName() const { return storeName_; }
    bool IsApple() const { return storeName_ == AppleAppStore; }

    // ---- What the game calls -------------------------------------------------------------------
    void RegisterProduct(const std::string& id, StoreProductType type,
                         const std::map<std::string, std::string>& storeIds);
    void SetListener(Listener listener);
    // Completes on the next frame, or fails with std::runtime_error (the disconnected callback
    // is told first) when a failure is scripted.
    Async::Task<void> Connect();
    // The registered products the listings sell at this store; a registered product without a
    // listing fails the fetch for it ("ProductUnavailable"). Reported on the next frame.
    void FetchProducts();
    // Every unconfirmed order reported again as pending, then the fetch's end.
    void FetchPurchases();
    void Purchase(const std::string& definitionId);
    // After this the order is no longer reported. Unknown orders are ignored.
    void Confirm(const StoreOrder& order);
    // Apple only.
    void SetAppAccountToken(const std::string& guid) { appleToken_ = guid; }
    void ContinuePromotionalPurchases() { promotionsContinued_ = true; }
    void RestoreTransactions(std::function<void(bool, const std::string&)> done);
    // Google Play only.
    void SetObfuscatedAccountId(const std::string& id) { googleAccount_ = id; }
    void SetObfuscatedProfileId(const std::string& id) { googleProfile_ = id; }

    // ---- Tests and automation --------------------------------------------------------------------
    void Script(Outcome outcome) { outcomes_.push_back(std::move(outcome)); }
    void FailNextConnect(std::string message) { failConnect_ = std::move(message); }
    void FailNextProductFetch(std::string reason) { failProducts_ = std::move(reason); }
    void FailNextPurchasesFetch(std::string reason) { failPurchases_ = std::move(reason); }
    void SetPaymentSheet(PaymentSheet sheet) { sheet_ = std::move(sheet); }
    // Orders paid and not confirmed, oldest first.
    std::vector<std::shared_ptr<const StoreOrder>> Unconfirmed() const {
        return {unconfirmed_.begin(), unconfirmed_.end()};
    }
    // Orders left silent (paid, never reported): Release reports them now.
    std::size_t SilentCount() const { return silent_.size(); }
    void ReleaseSilent();
    bool PromotionsContinued() const { return promotionsContinued_; }
    std::shared_ptr<const StoreProduct> ProductFor(const std::string& definitionId) const;

private:
    struct Registered {
        StoreProductType type;
        std::string storeSpecificId;
    };
    struct Listing {
        std::string title, description, priceText, currencyCode;
        double price = 0;
    };

    void Decide(std::shared_ptr<const StoreProduct> product, const Outcome& outcome);
    std::shared_ptr<StoreOrder> NewOrder(std::shared_ptr<const StoreProduct> product, bool tagged);
    void Charge(std::shared_ptr<StoreOrder> order, bool report);
    void Load();
    void Save();
    void Later(std::function<void()> fn);

    Async::Scheduler& scheduler_;
    std::string storeName_;
    std::unique_ptr<BackedUpFile> file_;
    std::map<std::string, Listing> listings_;  // by store-specific id
    std::map<std::string, Registered> registered_;
    std::vector<std::string> registeredOrder_;
    std::map<std::string, std::shared_ptr<const StoreProduct>> products_;
    Listener listener_;
    std::deque<Outcome> outcomes_;
    std::optional<std::string> failConnect_, failProducts_, failPurchases_;
    PaymentSheet sheet_;
    std::vector<std::shared_ptr<StoreOrder>> unconfirmed_;
    std::vector<std::shared_ptr<const StoreOrder>> silent_;
    std::optional<std::string> appleToken_;
    std::string googleAccount_, googleProfile_;
    bool promotionsContinued_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Backend
