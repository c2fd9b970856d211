/*
 * Drives ledger rows through their states from two entries: store deliveries, which HandleDelivery
 * serialises by transaction id before Decide picks a row, and local grants from GrantWithoutStore.
 * Both end in Grant or ParkUnresolved, which save the new state before anything is shown. The
 * ledger in record_ is the shared state, so steps that follow a wait or a callback find their row
 * again by id instead of keeping a pointer. Initialize has to install the signal and delivery
 * hooks before Start opens the store, and lifetime_ is the token that tells late continuations
 * that Dispose has run.
 */
#include "purchases/PurchaseHandler.h"

#include <algorithm>
#include <stdexcept>

#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/records/PlayerState.h"
#include "framework/core/ICrashReporter.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveCommits.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/IAuthentication.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/DeviceInfo.h"
#include "purchases/PurchaseGranter.h"
#include "purchases/PurchaseLedgerMirror.h"
#include "purchases/framework/PlayerPurchases.h"
#include "ui/MessageData.h"
#include "ui/MessageView.h"
#include "ui/SignalView.h"

namespace Pebblefen::Purchases {

using Engine::Log;

namespace {

// Holds a key of the busy set for as long as it lives (the set may outlive the pipeline's own
// end, since the store layer's flow does).
class BusyKey {
public:
    // The key is inserted on construction and erased on destruction, so a flow that ends by return
    // or by exception frees its transaction either way.
    BusyKey(std::shared_ptr<std::set<std::string>> set, std::string key) : set_(std::move(set)), key_(std::move(key)) {
        set_->insert(key_);
    }
    // A copy would erase the key when it died, while the first holder was still working.
    BusyKey(const BusyKey&) = delete;
    BusyKey& operator=(const BusyKey&) = delete;
    ~BusyKey() { set_->erase(key_); }

private:
    std::shared_ptr<std::set<std::string>> set_;
    std::string key_;
};

// The event passes' products (their tracks come with the event pass).
bool IsEventPass(PurchaseData::Id sku) {
    // The test is an inclusive range over the numeric enum values, so it depends on the passes
    // staying contiguous in PurchaseData::Id; a product inserted between the two ends would be
    // treated as a pass.
    const int id = static_cast<int>(sku);
    return id >= static_cast<int>(PurchaseData::Id::Season00499_1) &&
           id <= static_cast<int>(PurchaseData::Id::Season01499_1);
}

// Saved times carry whole milliseconds, and the cast truncates instead of rounding: 5.1239 s after
// the epoch becomes 5123 ms.
Framework::Data::SaveTime ToSave(std::chrono::system_clock::time_point t) {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(t);
}

}  // namespace

PurchaseHandler::PurchaseHandler(
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Record> record, std::shared_ptr<IPurchases> purchases,
    std::shared_ptr<IPurchaseProductCommand> command, std::shared_ptr<PurchaseGranter> granter,
    std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Framework::Core::ITimeProvider> time,
    Di::Optional<PurchaseLedgerMirror> mirror, Di::Optional<PlayerRecord> player,
    Di::Optional<Framework::Data::ISaveCommits> commits, Di::Optional<Core::ILocalizedTextProvider> texts,
    Di::Optional<Core::ISendAnalyticsCommand> analytics, Di::Optional<Backend::IAuthentication> auth,
    Di::Optional<Framework::Core::ICrashReporter> crashes, Di::Optional<Engine::DeviceInfo> device)
    : signals_(std::move(signals)),
      record_(std::move(record)),
      purchases_(std::move(purchases)),
      command_(std::move(command)),
      granter_(std::move(granter)),
      scheduler_(std::move(scheduler)),
      time_(std::move(time)),
      mirror_(mirror.Shared()),
      player_(player.Shared()),
      commits_(commits.Shared()),
      texts_(texts.Shared()),
      analytics_(analytics.Shared()),
      auth_(auth.Shared()),
      crashes_(crashes.Shared()),
      device_(device.Shared()) {}

PurchaseHandler::~PurchaseHandler() { Dispose(); }

// Runs again from the destructor after an explicit call, which is harmless because clearing an
// empty list and resetting a null pointer do nothing. Resetting lifetime_ expires the weak copies
// held by waiting deliveries and open reward popups.
void PurchaseHandler::Dispose() {
    subscriptions_.clear();
    lifetime_.reset();
    // The store layer outlives the world: it must not call into a gone pipeline.
    if (purchases_) purchases_->SetDeliveryHandler({});
}

PurchaseHandler::Time PurchaseHandler::Now() const { return time_->Now(); }

// An absent service, a signed-out player, an empty id and a throwing lookup all give nullopt, so a
// failing sign-in never stops a purchase; the callers pass an empty string to the store instead.
std::optional<std::string> PurchaseHandler::UserId() const {
    if (!auth_) return std::nullopt;
    try {
        if (auto user = auth_->CurrentUser(); user && !user->UserId.empty()) return user->UserId;
    } catch (const std::exception& e) {
        Log::Warning(std::string("[PurchaseHandler] Could not read the signed-in user: ") + e.what());
    }
    return std::nullopt;
}

void PurchaseHandler::Initialize() {
    auto& data = record_->Data();
    data.Rows();
    // The ledger is written only when pruning removed at least one row.
    if (data.PruneLedger(ToSave(Now())) > 0) record_->ForceSave();
    subscriptions_.push_back(signals_->Subscribe<PurchaseProductCommand::PurchaseSuccessSignal>(
        [this](const PurchaseProductCommand::PurchaseSuccessSignal& s) { OnPurchaseSuccess(s); }));
    subscriptions_.push_back(signals_->Subscribe<PurchaseProductCommand::PurchaseFailedSignal>(
        [this](const PurchaseProductCommand::PurchaseFailedSignal& s) { OnPurchaseFailed(s); }));
    subscriptions_.push_back(signals_->Subscribe<PurchaseProductCommand::PurchaseDeferredSignal>(
        [this](const PurchaseProductCommand::PurchaseDeferredSignal&) { OnPurchaseDeferred(); }));
    purchases_->SetDeliveryHandler([this](PurchaseDelivery d) { return HandleDelivery(std::move(d)); });
    purchases_->SetObfuscatedAccountId(UserId().value_or(""));
    // The rest of the startup is delayed, but the hooks above are already in place when the store
    // is started there.
    scheduler_->Start(Start(), lifetime_, "PurchaseHandler::Start");
}

// The order matters: the granter is prepared before replay asks it to apply goods, and owed grants
// are replayed before InitStore can bring new deliveries.
Async::Task<void> PurchaseHandler::Start() {
    co_await scheduler_->Delay(StartDelaySeconds);
    auto prepare = granter_->Prepare();
    co_await std::move(prepare);
    ReplayUndelivered();
    ResyncMirror();
    command_->InitStore();
}

PurchaseLedgerRow* PurchaseHandler::Find(const std::string& rowId) { return record_->Data().FindLedgerRow(rowId); }

std::string PurchaseHandler::BeginPurchase(PendingPurchaseType type, PurchaseData::Id sku,
                                           std::optional<std::string> identifier) {
    // Set again for each purchase because the signed-in user may have changed since Initialize.
    purchases_->SetObfuscatedAccountId(UserId().value_or(""));
    auto row = PurchaseLedgerRow::Create(type, sku, std::move(identifier), ToSave(Now()),
                                         device_ ? device_->Platform() : "Linux", device_ ? device_->AppVersion() : "");
    const std::string id = row.Id;
    record_->Data().Rows().push_back(row);
    record_->ForceSave();  // the row is on disk before the store is asked to charge
    LogLedger(row, "Pending");
    Mirror(row);
    // The watch receives the start time so that it can tell store events after this purchase from
    // older ones.
    scheduler_->Start(WatchSilence(id, Now()), lifetime_, "PurchaseHandler::WatchSilence");
    return id;
}

Async::Task<void> PurchaseHandler::WatchSilence(std::string rowId, Time started) {
    co_await scheduler_->Delay(StoreSilenceTimeoutSeconds);
    const auto* row = Find(rowId);
    // Any store event after the start counts as an answer, whichever product it concerned. With a
    // start at 12:00:00 and an event at 12:00:20, the check at 12:01:30 ends quietly even if this
    // row is still Pending.
    if (!row || !row->IsPending() || lastStoreEventUtc_ > started) co_return;
    Log::Warning("[PurchaseHandler] No store response for row " + rowId +
                 " after 90s; releasing the processing dialog");
    LogLedger(*row, "StoreSilent");
    // Only the dialog changes; the row stays Pending, so a late delivery can still match it. The
    // call also stamps lastStoreEventUtc_, so of two silent purchases begun at 0 s and 10 s, the
    // first reports at 90 s and the second finds 90 > 10 and stays quiet.
    OnPurchaseDeferred();
}

Async::Task<PurchaseDeliveryResult> PurchaseHandler::HandleDelivery(PurchaseDelivery delivery) {
    lastStoreEventUtc_ = Now();
    // The store layer's flow outlives a world that unloads while it waits: after every wait it
    // checks the pipeline is still there before it touches it.
    const std::weak_ptr<int> alive = lifetime_;
    // The set and the scheduler are copied into the coroutine so that the waiting loop reads
    // neither through `this`, which may be gone when it resumes.
    const auto busySet = busyTransactions_;
    const auto scheduler = scheduler_;
    // A second flow of the same order waits for the first, then decides from what it saved.
    const std::string key = delivery.TransactionId;
    // The set is checked again after each frame because another waiter may have taken the key
    // first. There is no wait between the last check and the insert below, so one flow wins. An
    // empty transaction id cannot identify an order, so such deliveries neither wait nor block
    // others.
    while (!key.empty() && busySet->contains(key)) {
        co_await scheduler->NextFrame();
        if (alive.expired()) co_return PurchaseDeliveryResult::RetryLater;
    }
    // Declared outside the `if` so that the key is held until Decide has finished, including its
    // backend fetch.
    std::optional<BusyKey> busy;
    if (!key.empty()) busy.emplace(busySet, key);
    auto decided = Decide(std::move(delivery));
    co_return co_await std::move(decided);
}

// Works in three stages: find a row for the order, let that row's state decide whether anything is
// still owed, then resolve the goods. Matching goes from the strongest evidence to the weakest,
// and `rule` records which one succeeded.
Async::Task<PurchaseDeliveryResult> PurchaseHandler::Decide(PurchaseDelivery delivery) {
    auto& data = record_->Data();
    data.Rows();
    std::string rowId;
    std::string rule;
    if (delivery.LedgerId && !delivery.LedgerId->empty()) {
        if (auto* row = data.FindLedgerRow(*delivery.LedgerId)) {
            rowId = row->Id;
            rule = MatchRules::Tag;
        } else if (mirror_) {
            const std::weak_ptr<int> alive = lifetime_;
            const auto mirror = mirror_;  // kept while the fetch runs
            // Only a tag that no local row carries costs a backend request.
            auto fetch = mirror->Fetch(*delivery.LedgerId);
            auto fetched = co_await std::move(fetch);
            if (alive.expired()) co_return PurchaseDeliveryResult::RetryLater;
            // Another flow may have adopted the row while this one waited.
            if (auto* again = data.FindLedgerRow(*delivery.LedgerId)) {
                rowId = again->Id;
                rule = MatchRules::Tag;
            } else if (fetched && fetched->IsSettled()) {
                Log::Info("[PurchaseHandler] Row " + fetched->Id + " was already " + ToString(fetched->State) +
                          " on the server; treating as delivered");
                co_return PurchaseDeliveryResult::AlreadyDelivered;
            } else if (fetched) {
                // The backend's copy restarts as an unapplied Pending row, so it passes through
                // the same resolve, save and apply steps as a local one. Clearing MirroredState
                // makes ResyncMirror treat it as not yet mirrored.
                PurchaseLedgerRow adopted = *fetched;
                adopted.State = PurchaseLedgerState::Pending;
                adopted.Applied = false;
                adopted.MirroredState.reset();
                rowId = adopted.Id;
                rule = MatchRules::ServerTag;
                data.Rows().push_back(std::move(adopted));
            }
        }
    }
    if (rowId.empty()) {
        // This has to come before the newest-Pending match. Otherwise a repeated delivery of an
        // old order could claim the Pending row of a newer purchase of the same product and grant
        // it a second time.
        if (data.HasDeliveredTransaction(delivery.TransactionId)) {
            Log::Info("[PurchaseHandler] Transaction " + delivery.TransactionId + " already delivered");
            co_return PurchaseDeliveryResult::AlreadyDelivered;
        }
        // With no usable tag, the product is the only link left between the order and a row.
        if (auto* row = data.NewestPendingLedgerRow(delivery.Sku)) {
            rowId = row->Id;
            rule = MatchRules::NewestPending;
        }
    }
    if (!rowId.empty()) {
        auto* row = data.FindLedgerRow(rowId);
        switch (row->State) {
            case PurchaseLedgerState::Delivered:
            case PurchaseLedgerState::Unresolved: co_return PurchaseDeliveryResult::AlreadyDelivered;
            case PurchaseLedgerState::Granted:
                // The goods were already frozen when the row became Granted, so they are applied
                // without being resolved again. An already applied row is left to its popup or to
                // the next replay.
                if (!row->Applied) ApplyAndPresentGuarded(row->Id);
                co_return PurchaseDeliveryResult::AlreadyDelivered;
            case PurchaseLedgerState::Failed:
                // A delivery outranks an earlier failure report: the order is paid, so the row is
                // reopened and the suffix keeps that visible in its match rule.
                row->State = PurchaseLedgerState::Pending;
                rule += MatchRules::ReopenedFailedSuffix;
                break;
            case PurchaseLedgerState::Pending: break;
        }
    } else {
        // Event passes are resolved by their events, which this build does not run yet: the
        // order stays open at the store until they do.
        if (IsEventPass(delivery.Sku)) {
            Log::Warning("[PurchaseHandler] Event schedule not loaded for transaction " + delivery.TransactionId +
                         " (" + ToString(delivery.Sku) + "); retrying on next launch");
            co_return PurchaseDeliveryResult::RetryLater;
        }
        // Paid with no row of this device (a promoted or redeemed product, an untagged order).
        auto row =
            PurchaseLedgerRow::Create(PendingPurchaseType::Promotional, delivery.Sku, std::nullopt, ToSave(Now()),
                                      device_ ? device_->Platform() : "Linux", device_ ? device_->AppVersion() : "");
        rowId = row.Id;
        rule = MatchRules::Promotional;
        data.Rows().push_back(std::move(row));
    }
    // Looked up afresh because the row may just have been appended; every path that arrives here
    // has left it Pending.
    auto* row = data.FindLedgerRow(rowId);
    // Returns before the attempt counter and the transaction id are touched, so a postponed
    // delivery leaves the row Pending and a later one can match it again.
    if (row->Type == PendingPurchaseType::Milestone && !granter_->ServesEventPasses()) {
        Log::Warning("[PurchaseHandler] Event schedule not loaded for transaction " + delivery.TransactionId + " (" +
                     ToString(delivery.Sku) + "); retrying on next launch");
        co_return PurchaseDeliveryResult::RetryLater;
    }
    if (row->Sku != delivery.Sku) {
        Log::Warning("[PurchaseHandler] Row " + row->Id + " was created for " + ToString(row->Sku) +
                     " but the store delivered " + ToString(delivery.Sku) + "; trusting the store");
        // Corrected before resolving, so that the goods follow the product that was paid for.
        row->Sku = delivery.Sku;
    }
    row->TransactionId = delivery.TransactionId;
    row->MatchRule = rule;
    // These fields are set in memory only; the forced save in Grant or ParkUnresolved writes them
    // together with the new state.
    ++row->DeliveryAttempts;
    // No pack is supplied for a store order; GrantWithoutStore is the caller that passes one.
    if (granter_->TryResolve(*row, nullptr)) {
        Grant(*row);
        co_return PurchaseDeliveryResult::Granted;
    }
    ParkUnresolved(*row);
    HideMessage();
    ShowMessage("PURCHASE_UNRESOLVED_TITLE", "PURCHASE_UNRESOLVED_MESSAGE", true, true);
    co_return PurchaseDeliveryResult::Unresolved;
}

// Saving Granted before applying means that a stop in between leaves a row which the next start
// still finds and applies.
void PurchaseHandler::Grant(PurchaseLedgerRow& row) {
    row.State = PurchaseLedgerState::Granted;
    row.GrantedUtc = ToSave(Now());
    const std::string id = row.Id;
    record_->ForceSave();  // the frozen goods are owed from here on, whatever stops the game
    LogLedger(row, "Granted");
    ApplyAndPresentGuarded(id);
    // Mirrored last and from a fresh lookup, so that the copy sent includes what applying changed,
    // such as the `Applied` flag.
    if (auto* saved = Find(id)) Mirror(*saved);
}

// Keeps the exception from reaching Decide, which then still returns a confirming result. The row
// stays Granted, so the goods remain owed to the next replay.
void PurchaseHandler::ApplyAndPresentGuarded(const std::string& rowId) {
    try {
        ApplyAndPresent(rowId);
    } catch (const std::exception& e) {
        // The row may be missing by now, so its type and product are reported as empty strings in
        // that case.
        const auto* row = Find(rowId);
        ReportError("Ledger apply failed for row " + rowId + " (" + (row ? ToString(row->Type) : std::string()) + " " +
                        (row ? ToString(row->Sku) : std::string()) + "); confirming, replay will retry",
                    e);
    }
}

void PurchaseHandler::ApplyAndPresent(const std::string& rowId) {
    auto* row = Find(rowId);
    if (!row) return;
    // A replayed row that was applied before skips this block and is only announced and shown
    // again.
    if (!row->Applied) {
        // The goods and the row's `Applied` land in one write: a stop never keeps one without
        // the other.
        std::optional<Framework::Data::ISaveCommits::Scope> commit;
        if (commits_) commit.emplace(commits_->BeginCommit());
        // The granter gets a copy, so changes it causes in the ledger cannot alter the row it is
        // reading. If it throws, `Applied` stays false.
        const PurchaseLedgerRow copy = *row;
        granter_->Apply(copy);
        if (auto* again = Find(rowId)) {
            again->Applied = true;
            record_->ForceSave();
        }
    }
    // The commit scope has closed by here, so listeners and the popup run outside it.
    row = Find(rowId);
    if (!row) return;
    const PurchaseLedgerRow copy = *row;
    signals_->Fire(PurchaseGrantedSignal{copy.Id, copy.Type, copy.Sku, copy.Identifier, copy.TransactionId});
    // The popup may be closed long after this call, even after Dispose; the expired token then
    // skips MarkDelivered and the row stays Granted for the next start.
    std::weak_ptr<int> alive = lifetime_;
    granter_->Present(copy, [this, alive, rowId] {
        if (!alive.expired()) MarkDelivered(rowId);
    });
}

void PurchaseHandler::MarkDelivered(const std::string& ledgerId) {
    auto* row = Find(ledgerId);
    // Accepting only Granted makes a repeated close harmless: the second call finds Delivered and
    // keeps the first DeliveredUtc.
    if (!row || row->State != PurchaseLedgerState::Granted) return;
    row->State = PurchaseLedgerState::Delivered;
    row->DeliveredUtc = ToSave(Now());
    record_->ForceSave();
    LogLedger(*row, "Delivered");
    Mirror(*row);
}

void PurchaseHandler::ParkUnresolved(PurchaseLedgerRow& row) {
    row.State = PurchaseLedgerState::Unresolved;
    // For a parked row, GrantedUtc holds the time of parking.
    row.GrantedUtc = ToSave(Now());
    record_->ForceSave();
    LogLedger(row, "Unresolved");
    Mirror(row);
    if (analytics_) {
        Framework::Core::EventParameters p{{"OfferId", row.Identifier.value_or("")},
                                           {"TransactionId", row.TransactionId.value_or("")},
                                           {"Sku", ToString(row.Sku)}};
        analytics_->Invoke(Core::PebblefenEvents::PurchaseRecoveryFailed, p);
    }
}

// Enters the pipeline after the matching stage, with a row made on the spot. No Pending state is
// saved first, because no store is about to charge; the first save is the one in Grant or
// ParkUnresolved.
bool PurchaseHandler::GrantWithoutStore(PendingPurchaseType type, PurchaseData::Id sku,
                                        std::optional<std::string> identifier, const Data::IPackContents* pack,
                                        std::string transactionId) {
    auto made =
        PurchaseLedgerRow::Create(type, sku, std::move(identifier), ToSave(Now()),
                                  device_ ? device_->Platform() : "Linux", device_ ? device_->AppVersion() : "");
    made.TransactionId = std::move(transactionId);
    // This mark separates such rows from store purchases later, for example when OnPurchaseSuccess
    // looks for earlier ones.
    made.MatchRule = MatchRules::Local;
    const std::string id = made.Id;
    record_->Data().Rows().push_back(std::move(made));
    auto* row = Find(id);
    const bool resolved = granter_->TryResolve(*row, pack);
    if (resolved)
        Grant(*row);
    else
        ParkUnresolved(*row);
    return resolved;
}

void PurchaseHandler::ReplayUndelivered() {
    std::vector<std::string> ids;
    // Ids are collected first because applying a grant can change the ledger that these pointers
    // refer to.
    for (auto* row : record_->Data().UndeliveredGrants()) ids.push_back(row->Id);
    for (const auto& id : ids) {
        auto* row = Find(id);
        if (!row) continue;
        // Copied before the attempt, since the row may no longer exist when the error is reported.
        const std::string type = ToString(row->Type), sku = ToString(row->Sku);
        try {
            LogLedger(*row, "Replay");
            // The unguarded version is called so that the failure is logged as a replay; the catch
            // sits inside the loop, so one bad row does not hold up the rest.
            ApplyAndPresent(id);
        } catch (const std::exception& e) {
            ReportError("Ledger replay failed for row " + id + " (" + type + " " + sku + ")", e);
        }
    }
}

void PurchaseHandler::ResyncMirror() {
    // Failed rows older than this are not worth sending again: with FailedResyncDays at 7, a start
    // on the 15th skips those created before the same time on the 8th.
    const auto oldest = ToSave(Now() - std::chrono::hours(24 * FailedResyncDays));
    std::vector<PurchaseLedgerRow> rows;
    for (const auto& row : record_->Data().Rows()) {
        // A row that was never mirrored has an empty MirroredState, which equals no state name, so
        // it is sent.
        if (row.MirroredState == ToString(row.State)) continue;
        if (row.State == PurchaseLedgerState::Failed && row.CreatedUtc < oldest) continue;
        rows.push_back(row);
    }
    // The writes start from copies after the loop, so that nothing they do to the ledger disturbs
    // the iteration.
    for (const auto& row : rows) Mirror(row);
}

void PurchaseHandler::Mirror(const PurchaseLedgerRow& row) {
    if (!mirror_) return;
    scheduler_->Start(MirrorWrite(row), lifetime_, "PurchaseHandler::Mirror");
}

// Takes the row by value because the coroutine can outlive the caller's reference.
Async::Task<void> PurchaseHandler::MirrorWrite(PurchaseLedgerRow row) {
    const std::string state = ToString(row.State);
    const std::string id = row.Id;
    auto write = mirror_->Write(std::move(row));
    const bool written = co_await std::move(write);
    if (!written) co_return;
    if (auto* saved = Find(id)) {
        // Records the state that was sent, not the current one. If a Granted write finishes after
        // the row became Delivered, the two differ and the next ResyncMirror sends the row again.
        // A failed write leaves the old mark, with the same effect.
        saved->MirroredState = state;
        record_->RequestSave();
    }
}

void PurchaseHandler::OnPurchaseFailed(const PurchaseProductCommand::PurchaseFailedSignal& signal) {
    const std::string product = ToString(signal.Id);
    // Returns before the event time is stamped, so this report neither counts as an answer for
    // WatchSilence nor fails a Pending row.
    if (signal.Reason == "DuplicateTransaction") {
        Log::Info("[PurchaseHandler] Ignoring store DuplicateTransaction report (" + product + ")");
        return;
    }
    lastStoreEventUtc_ = Now();
    Log::Warning("[PurchaseHandler] Purchase failed: " + signal.Reason + " (" + product + ")");
    HideMessage();
    ShowMessage("PURCHASE_FAILED_TITLE", "PURCHASE_FAILED_MESSAGE", true, false);
    // The player has been told by now; without a product there is no row to look for.
    if (signal.Id == PurchaseData::Id::None) return;
    try {
        // The row is found by product alone, so with two Pending rows of the same product the
        // newer one is failed.
        auto* row = record_->Data().NewestPendingLedgerRow(signal.Id);
        if (!row) return;
        row->State = PurchaseLedgerState::Failed;
        record_->ForceSave();
        LogLedger(*row, "Failed", signal.Reason);
        Mirror(*row);
    } catch (const std::exception& e) {
        ReportError("[PurchaseHandler] Could not fail the row of " + product, e);
    }
}

// Leaves the ledger alone, since a deferred purchase may still be delivered. It serves both the
// store's own signal and the timeout in WatchSilence.
void PurchaseHandler::OnPurchaseDeferred() {
    lastStoreEventUtc_ = Now();
    HideMessage();
    ShowMessage("PURCHASE_PENDING_TITLE", "PURCHASE_PENDING_MESSAGE", true, true);
}

void PurchaseHandler::OnPurchaseSuccess(const PurchaseProductCommand::PurchaseSuccessSignal& signal) {
    if (!player_ || player_->Data().FirstPurchaseEventSent) return;
    // Set and saved before the checks, so the question is settled once per player, even when an
    // earlier purchase is found or analytics is absent.
    player_->Data().FirstPurchaseEventSent = true;
    player_->ForceSave();
    auto& data = record_->Data();
    // One entry in either map is tolerated, while two or more mean an earlier purchase; a single
    // status entry is enough.
    bool earlier = data.TransactionMap().size() > 1 || data.Ltv().size() > 1 || !data.Status().empty();
    // Local grants and the row of this very transaction do not count as earlier purchases.
    for (const auto& row : data.Rows())
        if (row.IsSettled() && row.MatchRule != MatchRules::Local && row.TransactionId != signal.TransactionId)
            earlier = true;
    if (earlier || !analytics_) return;
    Framework::Core::EventParameters p{{"TransactionId", signal.TransactionId}, {"CatalogId", ToString(signal.Sku)}};
    analytics_->Invoke(Core::PebblefenEvents::FirstPurchase, p);
}

void PurchaseHandler::LogLedger(const PurchaseLedgerRow& row, const std::string& transition,
                                const std::string& reason) {
    Log::Info("[PurchaseHandler] Ledger " + row.Id + " " + transition + " (" + ToString(row.Type) + " " +
              ToString(row.Sku) + ")");
    if (!analytics_) return;
    Framework::Core::EventParameters p{{"LedgerId", row.Id},
                                       {"Transition", transition},
                                       {"State", ToString(row.State)},
                                       {"Type", ToString(row.Type)},
                                       {"CatalogId", ToString(row.Sku)},
                                       {"OfferId", row.Identifier.value_or("")},
                                       {"TransactionId", row.TransactionId.value_or("")},
                                       {"MatchRule", row.MatchRule.value_or("")},
                                       {"Attempts", std::to_string(row.DeliveryAttempts)}};
    // Reason is sent only when there is one, so most transitions carry no such parameter.
    if (!reason.empty()) p.emplace_back("Reason", reason);
    analytics_->Invoke(Core::PebblefenEvents::PurchaseLedger, p);
}

void PurchaseHandler::ShowMessage(const char* titleKey, const char* messageKey, bool overlayCloses, bool closeButton) {
    // Without a text provider the key itself is shown, so the message still appears.
    auto text = [this](const char* key) { return texts_ ? texts_->GetLocalString(key) : std::string(key); };
    signals_->Fire(Ui::SignalView::ShowViewSignal{
        .ViewToShow = Ui::ViewType::Of<Ui::MessageView>(),
        .Data = Ui::MessageData{.Title = text(titleKey), .Message = text(messageKey), .ShowCloseButton = closeButton},
        .OverlayClickClosesView = overlayCloses});
}

void PurchaseHandler::HideMessage() {
    signals_->Fire(Ui::SignalView::HideViewSignal{Ui::ViewType::Of<Ui::MessageView>(), {}});
}

void PurchaseHandler::ReportError(const std::string& line, const std::exception& e) {
    if (crashes_) {
        crashes_->Log(line);
        // typeid on the reference gives the thrown object's dynamic type, not std::exception.
        crashes_->RecordException(typeid(e).name(), e.what(), "");
    }
    Log::Exception(e, line);
}

}  // namespace Pebblefen::Purchases
