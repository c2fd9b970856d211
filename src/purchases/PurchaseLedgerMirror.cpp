/*
 * Writes ledger rows to the backend and reads them back by id, leaving the field conversion to
 * PurchaseLedgerDocument. Both calls first ask UserId for a signed-in player and end quietly
 * without one. Standard exceptions from the backend calls are caught and logged here, so callers
 * see only the result.
 */
#include "purchases/PurchaseLedgerMirror.h"

#include <exception>

#include "platform/base/Log.h"
#include "purchases/PurchaseLedgerDocument.h"

namespace Pebblefen::Purchases {

using Engine::Log;

// An exception while asking for the user, or an empty id, counts as not signed in.
std::optional<std::string> PurchaseLedgerMirror::UserId() const {
    try {
        if (auto user = auth_->CurrentUser(); user && !user->UserId.empty()) return user->UserId;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

Async::Task<bool> PurchaseLedgerMirror::Write(PurchaseLedgerRow row) {
    const auto user = UserId();
    if (!user) co_return false;
    std::string error;
    try {
        auto fields = PurchaseLedgerDocument::ToDictionary(row, *user);
        // The backend fills in this time, so it does not depend on the device's clock.
        fields["updatedAt"] = Backend::DocumentValue::ServerTimestamp();
        co_await db_->Collection(PurchaseLedgerDocument::Collection).Document(row.Id).MergeAsync(std::move(fields));
        co_return true;
    } catch (const std::exception& e) {
        error = e.what();
    }
    Log::Warning("[PurchaseLedgerMirror] Write failed for row " + row.Id + ": " + error);
    co_return false;
}

namespace {
// Takes its arguments by value so that the coroutine owns the database pointer and the id while it
// is suspended.
Async::Task<Backend::DocumentSnapshot> Read(std::shared_ptr<Backend::IDocumentDatabase> db, std::string id) {
    co_return co_await db->Collection(PurchaseLedgerDocument::Collection).Document(id).GetSnapshotAsync();
}
}  // namespace

Async::Task<std::optional<PurchaseLedgerRow>> PurchaseLedgerMirror::Fetch(std::string ledgerId) {
    if (ledgerId.empty() || !UserId()) co_return std::nullopt;
    std::string error;
    try {
        // The limit becomes 5.0 seconds. An empty result means the time ran out; a snapshot whose
        // Exists is false means the backend answered that there is no such document.
        auto snapshot = co_await scheduler_->WithRealTimeout(Read(db_, ledgerId), FetchTimeoutMs / 1000.0);
        if (!snapshot) {
            Log::Warning("[PurchaseLedgerMirror] Fetch of row " + ledgerId + " timed out");
            co_return std::nullopt;
        }
        if (!snapshot->Exists) co_return std::nullopt;
        co_return PurchaseLedgerDocument::FromDictionary(snapshot->Id(), snapshot->Data);
    } catch (const std::exception& e) {
        error = e.what();
    }
    Log::Warning("[PurchaseLedgerMirror] Fetch failed for row " + ledgerId + ": " + error);
    co_return std::nullopt;
}

}  // namespace Pebblefen::Purchases
