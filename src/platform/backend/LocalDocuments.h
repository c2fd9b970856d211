#pragma once
// The document database client of the local backend: each call waits or fails as the backend
// settings give its operation ("getDocument", "queryDocuments", "setDocument", "updateDocument",
// "deleteDocument"; an injected failure has the code Unavailable unless one is set), then goes
// to the server with the signed-in account's ID token. A token the server refuses is renewed
// once (a forced refresh) and the call made again.
//
// A live query reads again every PollSeconds of game time (each read as a "queryDocuments"
// call) and answers when the documents differ from its last answer: the server's database is
// shared, so it sees what other processes write there too.
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/IDocumentDatabase.h"

namespace Async {
class Scheduler;
}

namespace Backend {

class DocumentServer;
class IAuthentication;
struct BackendConfig;
struct StoredDocument;

class LocalDocuments final : public IDocumentDatabase {
public:
    LocalDocuments(DocumentServer& server, IAuthentication& auth, Async::Scheduler& scheduler,
                   const BackendConfig& config);
    ~LocalDocuments() override;
    LocalDocuments(const LocalDocuments&) = delete;
    LocalDocuments& operator=(const LocalDocuments&) = delete;

    Async::Task<DocumentSnapshot> Get(std::string documentPath) override;
    Async::Task<QuerySnapshot> RunQuery(DocumentQuery query) override;
    Async::Task<void> Set(std::string documentPath, Fields fields) override;
    Async::Task<void> Update(std::string documentPath, Fields fields) override;
    Async::Task<void> Merge(std::string documentPath, Fields fields) override;
    Async::Task<void> Delete(std::string documentPath) override;
    ListenerRegistration Listen(DocumentQuery query, SnapshotListener onSnapshot, ListenerFailure onFailure) override;

    static constexpr double PollSeconds = 1.0;

private:
    // The operation's wait and injected failure, then the ID token to send.
    Async::Task<std::string> Prepare(std::string operation, bool forceRefresh);
    // Runs `call` with the kept ID token; should the server refuse the token, once more with a
    // new one.
    Async::Task<void> Send(std::string operation, std::function<void(const std::string& token)> call);
    DocumentSnapshot SnapshotOf(std::string path, const StoredDocument* document);
    Async::Task<void> Watch(DocumentQuery query, std::weak_ptr<bool> active, SnapshotListener onSnapshot,
                            ListenerFailure onFailure);

    DocumentServer& server_;
    IAuthentication& auth_;
    Async::Scheduler& scheduler_;
    const BackendConfig& config_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Backend
