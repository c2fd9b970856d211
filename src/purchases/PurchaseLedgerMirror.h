#pragma once
// The purchase ledger's copy on the backend: each row written (merged) to its document in
// "purchase_ledger", and a row read back by id, so a store order tagged with a row this device no
// longer has (a reinstall, lost data) can be matched to the row written when the purchase began.
// Without a signed-in player nothing is written or read; errors are logged and answered with
// false or none; a read slower than five seconds counts as not found.
#include <memory>
#include <optional>
#include <string>

#include "platform/async/Scheduler.h"
#include "platform/async/Task.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/IDocumentDatabase.h"
#include "platform/di/Deps.h"
#include "purchases/framework/PurchaseLedgerRow.h"

namespace Pebblefen::Purchases {

class PurchaseLedgerMirror {
public:
    static constexpr int FetchTimeoutMs = 5000;

    using Deps = Di::Deps<Backend::IDocumentDatabase, Backend::IAuthentication, Async::Scheduler>;
    PurchaseLedgerMirror(std::shared_ptr<Backend::IDocumentDatabase> db, std::shared_ptr<Backend::IAuthentication> auth,
                         std::shared_ptr<Async::Scheduler> scheduler)
        : db_(std::move(db)), auth_(std::move(auth)), scheduler_(std::move(scheduler)) {}

    // True when the document was written. The row is copied: later changes to it do not reach
    // this write.
    Async::Task<bool> Write(PurchaseLedgerRow row);
    Async::Task<std::optional<PurchaseLedgerRow>> Fetch(std::string ledgerId);

private:
    std::optional<std::string> UserId() const;

    std::shared_ptr<Backend::IDocumentDatabase> db_;
    std::shared_ptr<Backend::IAuthentication> auth_;
    std::shared_ptr<Async::Scheduler> scheduler_;
};

}  // namespace Pebblefen::Purchases
