#pragma once
// The game's side of every real-money purchase: it keeps the purchase ledger moving. A Pending
// row is saved before the store is asked; every paid order the store delivers is matched to a
// row (its tag, the backend's copy of the row after a reinstall, the newest Pending row of the
// product, or a new row for a delivery nobody began), its goods are resolved and frozen, the row
// is saved Granted, the goods are applied once (in one commit with the row's `Applied`) and
// shown, and the row is Delivered when the player closes the reward popup. Every step is
// mirrored to the backend. It is the store layer's delivery handler, so the store confirms an
// order only once the pipeline has saved what it owes; a start replays what a stop interrupted.
//
// Delivery result -> what the store does:
//   Granted           confirmed, recorded (transaction, spend)
//   AlreadyDelivered  confirmed, nothing granted (a settled row, a processed transaction)
//   Unresolved        confirmed, the row parked for support, the player told
//   RetryLater        left open; delivered again at the next start (an error on the way)
//
// One delivery flow at a time per transaction id and per row: a second delivery of the same
// order waits, then decides afresh from the saved ledger; each flow looks its row up again after
// every wait.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/core/EventHandlers.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "purchases/framework/IPurchases.h"
#include "purchases/framework/PurchaseLedgerRow.h"
#include "purchases/framework/PurchaseProductCommand.h"

namespace Di {
class SignalBus;
}
namespace Async {
class Scheduler;
}
namespace Backend {
class IAuthentication;
}
namespace Engine {
class DeviceInfo;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
class ISaveCommits;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Framework::Core {
class ITimeProvider;
class ICrashReporter;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Core {
class ILocalizedTextProvider;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
struct IPackContents;
class PlayerState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Purchases {

class PlayerPurchases;
class PurchaseGranter;
class PurchaseLedgerMirror;

class PurchaseHandler final : public Di::IInitializable, public Di::IDisposable {
public:
    static constexpr double StoreSilenceTimeoutSeconds = 90;
    static constexpr double StartDelaySeconds = 1;
    static constexpr int FailedResyncDays = 7;

    // After a row's rewards were applied, at every grant and every replay.
    struct PurchaseGrantedSignal {
        std::string LedgerId;
        PendingPurchaseType Type = PendingPurchaseType::Sku;
        PurchaseData::Id Sku = PurchaseData::Id::None;
        std::optional<std::string> Identifier;
        std::optional<std::string> TransactionId;
    };

    using Record = Framework::Data::ISaveManager<PlayerPurchases>;
    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    using Deps =
        Di::Deps<Di::SignalBus, Record, IPurchases, IPurchaseProductCommand, PurchaseGranter, Async::Scheduler,
                 Framework::Core::ITimeProvider, Di::Optional<PurchaseLedgerMirror>, Di::Optional<PlayerRecord>,
                 Di::Optional<Framework::Data::ISaveCommits>, Di::Optional<Core::ILocalizedTextProvider>,
                 Di::Optional<Core::ISendAnalyticsCommand>, Di::Optional<Backend::IAuthentication>,
                 Di::Optional<Framework::Core::ICrashReporter>, Di::Optional<Engine::DeviceInfo>>;
    PurchaseHandler(
        std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Record> record, std::shared_ptr<IPurchases> purchases,
        std::shared_ptr<IPurchaseProductCommand> command, std::shared_ptr<PurchaseGranter> granter,
        std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Framework::Core::ITimeProvider> time,
        Di::Optional<PurchaseLedgerMirror> mirror = {}, Di::Optional<PlayerRecord> player = {},
        Di::Optional<Framework::Data::ISaveCommits> commits = {}, Di::Optional<Core::ILocalizedTextProvider> texts = {},
        Di::Optional<Core::ISendAnalyticsCommand> analytics = {}, Di::Optional<Backend::IAuthentication> auth = {},
        Di::Optional<Framework::Core::ICrashReporter> crashes = {}, Di::Optional<Engine::DeviceInfo> device = {});
    ~PurchaseHandler() override;

    // Prunes the ledger, hears the store layer, becomes its delivery handler and, one game
    // second later, replays the undelivered grants, resynchronises the mirror and starts the store.
    void Initialize() override;
    void Dispose() override;

    // Saves a Pending row (and mirrors it) and starts the store-silence watch; the caller then
    // asks the store with the returned ledger id.
    std::string BeginPurchase(PendingPurchaseType type, PurchaseData::Id sku, std::optional<std::string> identifier);
    // Grants a pack through the ledger with no store; true when the pack could be resolved.
    bool GrantWithoutStore(PendingPurchaseType type, PurchaseData::Id sku, std::optional<std::string> identifier,
                           const Data::IPackContents* pack, std::string transactionId);
    Async::Task<PurchaseDeliveryResult> HandleDelivery(PurchaseDelivery delivery);
    void MarkDelivered(const std::string& ledgerId);
    // Every Granted row, oldest grant first: applied when it was not, shown again.
    void ReplayUndelivered();
    void ResyncMirror();

    // Hooks for the store's answers, kept public for the tests.
    void OnPurchaseFailed(const PurchaseProductCommand::PurchaseFailedSignal& signal);
    void OnPurchaseDeferred();
    void OnPurchaseSuccess(const PurchaseProductCommand::PurchaseSuccessSignal& signal);

    int ActiveDeliveries() const { return static_cast<int>(busyTransactions_->size()); }

private:
    using Time = std::chrono::system_clock::time_point;

    Async::Task<PurchaseDeliveryResult> Decide(PurchaseDelivery delivery);
    void Grant(PurchaseLedgerRow& row);
    void ApplyAndPresent(const std::string& rowId);
    void ApplyAndPresentGuarded(const std::string& rowId);
    void ParkUnresolved(PurchaseLedgerRow& row);
    void Mirror(const PurchaseLedgerRow& row);
    Async::Task<void> MirrorWrite(PurchaseLedgerRow row);
    Async::Task<void> WatchSilence(std::string rowId, Time started);
    Async::Task<void> Start();
    PurchaseLedgerRow* Find(const std::string& rowId);
    void LogLedger(const PurchaseLedgerRow& row, const std::string& transition, const std::string& reason = {});
    void ShowMessage(const char* titleKey, const char* messageKey, bool overlayCloses, bool closeButton);
    void HideMessage();
    void ReportError(const std::string& line, const std::exception& e);
    std::optional<std::string> UserId() const;
    Time Now() const;

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Record> record_;
    std::shared_ptr<IPurchases> purchases_;
    std::shared_ptr<IPurchaseProductCommand> command_;
    std::shared_ptr<PurchaseGranter> granter_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<PurchaseLedgerMirror> mirror_;
    std::shared_ptr<PlayerRecord> player_;
    std::shared_ptr<Framework::Data::ISaveCommits> commits_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Backend::IAuthentication> auth_;
    std::shared_ptr<Framework::Core::ICrashReporter> crashes_;
    std::shared_ptr<Engine::DeviceInfo> device_;

    Time lastStoreEventUtc_ = Time::min();
    std::shared_ptr<std::set<std::string>> busyTransactions_ = std::make_shared<std::set<std::string>>();
    std::vector<Di::Subscription> subscriptions_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Purchases
