/*
 * Turns each document call into a coroutine that obtains an ID token and then runs a synchronous
 * call on the DocumentServer. The reads and writes hand a lambda to Send, which takes the token
 * from Prepare and repeats the lambda once after a refusal. Live queries are a loop over RunQuery,
 * so they share its waits, injected failures and token handling. A suspended coroutine can outlive
 * the client or the listener, so weak pointers to alive_ and to the listener's flag tell it when
 * to stop.
 */
#include "platform/backend/LocalDocuments.h"

#include "platform/async/Scheduler.h"
#include "platform/backend/BackendConfig.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/DocumentException.h"
#include "platform/backend/DocumentServer.h"
#include "platform/backend/IAuthentication.h"

namespace Backend {

namespace {

bool Refused(const DocumentException& e) { return e.Code() == DocumentErrorCode::Unauthenticated; }

// Compares position by position, so the same two documents in another order count as a change.
bool SameDocuments(const QuerySnapshot& a, const QuerySnapshot& b) {
    if (a.Documents.size() != b.Documents.size()) return false;
    for (std::size_t i = 0; i < a.Documents.size(); ++i)
        if (a.Documents[i].Reference.Path() != b.Documents[i].Reference.Path() ||
            a.Documents[i].Data != b.Documents[i].Data)
            return false;
    return true;
}

}  // namespace

LocalDocuments::LocalDocuments(DocumentServer& server, IAuthentication& auth, Async::Scheduler& scheduler,
                               const BackendConfig& config)
    : server_(server), auth_(auth), scheduler_(scheduler), config_(config) {}

LocalDocuments::~LocalDocuments() = default;

Async::Task<std::string> LocalDocuments::Prepare(std::string operation, bool forceRefresh) {
    // The forced pass is the second half of a call that has already waited, so it skips the delay
    // and the injected failure.
    if (!forceRefresh) {
        const OperationBehaviour behaviour = config_.Operation(operation);
        // Taken before the wait: afterwards this object may be gone, and no member may be touched
        // until the check below has passed.
        std::weak_ptr<int> alive = alive_;
        co_await scheduler_.Delay(behaviour.delaySeconds);
        if (alive.expired()) throw DocumentException(DocumentErrorCode::Cancelled, "The backend has shut down.");
        if (!behaviour.failure.empty()) {
            // A negative code falls back to Unavailable; 7, say, is cast to the DocumentErrorCode
            // of that value.
            const auto code =
                behaviour.code >= 0 ? static_cast<DocumentErrorCode>(behaviour.code) : DocumentErrorCode::Unavailable;
            throw DocumentException(code, behaviour.failure);
        }
    }
    if (!auth_.CurrentUser())
        throw DocumentException(DocumentErrorCode::Unauthenticated, "There is no signed-in user.");
    std::string token;
    bool unavailable = false;
    std::string problem;
    try {
        token = co_await auth_.GetIdToken(forceRefresh);
    } catch (const AuthException& e) {
        // Only a network failure becomes Unavailable; other sign-in errors end as Unauthenticated.
        unavailable = e.Error() == AuthError::NetworkRequestFailed;
        problem = e.what();
    }
    if (!problem.empty())
        throw DocumentException(unavailable ? DocumentErrorCode::Unavailable : DocumentErrorCode::Unauthenticated,
                                problem);
    co_return token;
}

// A missing document gives a snapshot with its path and false, not an error.
DocumentSnapshot LocalDocuments::SnapshotOf(std::string path, const StoredDocument* document) {
    if (!document) return {Document(std::move(path)), false};
    return {Document(std::move(path)), true, document->fields};
}

Async::Task<void> LocalDocuments::Send(std::string operation, std::function<void(const std::string& token)> call) {
    // Outside the try on purpose: an Unauthenticated from Prepare itself, as when nobody is signed
    // in, goes straight to the caller without a renewal.
    std::string token = co_await Prepare(operation, false);
    bool renew = false;
    try {
        call(token);
    } catch (const DocumentException& e) {
        if (!Refused(e)) throw;
        // C++ forbids co_await inside a catch handler, so the handler leaves a flag and the
        // renewal follows it.
        renew = true;
    }
    // A second refusal is not caught here, which limits a call to two attempts.
    if (renew) call(co_await Prepare(operation, true));
}

Async::Task<DocumentSnapshot> LocalDocuments::Get(std::string documentPath) {
    std::optional<StoredDocument> document;
    auto call = [&](const std::string& token) { document = server_.Get(token, documentPath); };
    co_await Send(Operations::GetDocument, call);
    co_return SnapshotOf(documentPath, document ? &*document : nullptr);
}

Async::Task<QuerySnapshot> LocalDocuments::RunQuery(DocumentQuery query) {
    std::optional<DocumentFilter> filter;
    if (query.Field) filter = DocumentFilter{*query.Field, query.Value};
    std::vector<StoredDocument> documents;
    auto call = [&](const std::string& token) {
        documents = server_.Query(token, query.Collection, filter, query.Limit);
    };
    co_await Send(Operations::QueryDocuments, call);
    QuerySnapshot snapshot;
    snapshot.Documents.reserve(documents.size());
    for (const auto& document : documents) snapshot.Documents.push_back(SnapshotOf(document.path, &document));
    co_return snapshot;
}

Async::Task<void> LocalDocuments::Set(std::string documentPath, Fields fields) {
    // The fields are passed without being moved from, since Send may run this lambda twice.
    auto call = [&](const std::string& token) { server_.Set(token, documentPath, fields); };
    co_await Send(Operations::SetDocument, call);
}

Async::Task<void> LocalDocuments::Update(std::string documentPath, Fields fields) {
    auto call = [&](const std::string& token) { server_.Update(token, documentPath, fields); };
    co_await Send(Operations::UpdateDocument, call);
}

Async::Task<void> LocalDocuments::Merge(std::string documentPath, Fields fields) {
    auto call = [&](const std::string& token) { server_.Merge(token, documentPath, fields); };
    // Merges share the wait and injected failure of "setDocument"; they have no operation name of
    // their own.
    co_await Send(Operations::SetDocument, call);
}

Async::Task<void> LocalDocuments::Delete(std::string documentPath) {
    auto call = [&](const std::string& token) { server_.Delete(token, documentPath); };
    co_await Send(Operations::DeleteDocument, call);
}

}  // namespace Backend

namespace Backend {

ListenerRegistration LocalDocuments::Listen(DocumentQuery query, SnapshotListener onSnapshot,
                                            ListenerFailure onFailure) {
    // The registration receives the shared flag and the loop only weak pointers to it, so the loop
    // does not keep its own subscription alive.
    auto active = std::make_shared<bool>(true);
    scheduler_.Start(Watch(std::move(query), active, std::move(onSnapshot), std::move(onFailure)),
                     std::weak_ptr<bool>(active), "LocalDocuments.Listen");
    return ListenerRegistration(active);
}

Async::Task<void> LocalDocuments::Watch(DocumentQuery query, std::weak_ptr<bool> active, SnapshotListener onSnapshot,
                                        ListenerFailure onFailure) {
    std::weak_ptr<int> alive = alive_;
    // Empty until the first successful read, so that read is answered even when it finds no
    // documents.
    std::optional<QuerySnapshot> last;
    auto listening = [&] {
        auto flag = active.lock();
        return flag && *flag && !alive.expired();
    };
    while (listening()) {
        std::optional<QuerySnapshot> read;
        std::optional<DocumentException> failure;
        try {
            read = co_await RunQuery(query);
        } catch (const DocumentException& e) {
            failure = e;
        }
        // The read may have outlasted the listener or this client; neither callback may run then.
        if (!listening()) co_return;
        if (failure) {
            // A failure leaves the last answer in place and the loop running: if the next read
            // matches that answer, onSnapshot stays quiet.
            if (onFailure) onFailure(*failure);
        } else if (!last || !SameDocuments(*last, *read)) {
            last = std::move(read);
            onSnapshot(*last);
        }
        // The callback may have ended the subscription or the client, so this is checked again
        // before scheduler_ is used.
        if (!listening()) co_return;
        co_await scheduler_.Delay(PollSeconds);
    }
}

}  // namespace Backend
