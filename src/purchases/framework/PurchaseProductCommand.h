/*
 * Passes purchase requests down to the store layer and hands its callbacks on as bus signals.
 * InitStore has to run first, since it attaches the handlers and starts the connection; Invoke
 * then only asks for a purchase, and the outcome arrives later as a signal. The handlers stay
 * attached until the object is destroyed.
 */
#pragma once
// Starts store purchases for the pipeline and turns the store layer's results into signals:
// success (a processed purchase whose product parses), failure (the reason by name) and
// deferral (the store waits for approval, or a delivery is retried later).
#include <memory>
#include <optional>
#include <string>

#include "framework/core/IAnalyticsProvider.h"
#include "platform/di/Deps.h"
#include "platform/di/SignalBus.h"
#include "purchases/framework/IPurchases.h"

namespace Di {
class Container;
}  // namespace Di

namespace Pebblefen::Purchases {

class IPurchaseProductCommand {
public:
    virtual ~IPurchaseProductCommand() = default;
    virtual void InitStore() = 0;
    // The ledger id travels with the purchase as a tag, so that the delivery can be matched to its
    // row. Without one the purchase layer tags the purchase with a fresh GUID.
    virtual void Invoke(const ICatalogItem& item, std::optional<std::string> ledgerId = std::nullopt) = 0;
    virtual void ClearListeners() = 0;
};

class PurchaseProductCommand final : public IPurchaseProductCommand {
public:
    // Carries the first product of the order and the store's transaction id. It is fired after the
    // delivery handler has answered Granted.
    struct PurchaseSuccessSignal {
        PurchaseData::Id Sku = PurchaseData::Id::None;
        std::string TransactionId;
    };
    struct PurchaseFailedSignal {
        PurchaseData::Id Id = PurchaseData::Id::None;
        std::string TransactionId;  // left empty
        std::string Reason;
    };
    // `Sku` stays `None` when the order's product could not be identified.
    struct PurchaseDeferredSignal {
        PurchaseData::Id Sku = PurchaseData::Id::None;
    };

    using Interfaces = Di::Interfaces<IPurchaseProductCommand>;
    using Deps =
        Di::Deps<IPurchases, Di::SignalBus, Di::Optional<Framework::Core::IAnalyticsProvider>, Async::Scheduler>;
    PurchaseProductCommand(std::shared_ptr<IPurchases> purchases, std::shared_ptr<Di::SignalBus> bus,
                           Di::Optional<Framework::Core::IAnalyticsProvider> analytics,
                           std::shared_ptr<Async::Scheduler> scheduler);
    ~PurchaseProductCommand() override;

    void InitStore() override;
    void Invoke(const ICatalogItem& item, std::optional<std::string> ledgerId = std::nullopt) override;
    // Does nothing: the handlers from InitStore stay until the destructor removes them.
    void ClearListeners() override {}

    static void DeclareSignals(Di::Container& container);

private:
    void PurchaseSuccessful(const std::shared_ptr<const Backend::StoreOrder>& order, const std::string& transactionId);

    std::shared_ptr<IPurchases> purchases_;
    std::shared_ptr<Di::SignalBus> bus_;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    bool started_ = false;
    // These ids are valid only once `started_` is true, which is why the destructor checks that
    // flag before using them.
    Framework::Core::EventHandlers<>::Id successId_ = 0, failedId_ = 0, deferredId_ = 0;
    // Handed to the scheduler together with the connection task. Only the pointer matters; the
    // number in it is not read here.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Purchases
