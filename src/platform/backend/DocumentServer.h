#pragma once
// The server side of the document database: every call of a player carries its ID token, which
// the account records check (LocalServer::VerifyIdToken), and then the access rules
// (DocumentRules.h) decide with the caller's own account; support calls carry the support key
// (SupportIdentity.h). The documents are kept in the server folder (DocumentStore.h). Calls are
// synchronous; the client (LocalDocuments) puts the network's waiting and failures around them.
// Failures throw DocumentException.
//
// The support side is what support tools and tests use, as Publish is for cloud files:
//
//   auto support = backend.DocumentServer().Support(key);       // PermissionDenied for a bad key
//   support.Add("users/" + uid + "/commands", {{"CommandType", 2}, {"Id", "Gems"},
//                                               {"Quantity", 50}, {"IsProcessed", false}});
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/DocumentRules.h"
#include "platform/backend/DocumentStore.h"
#include "platform/backend/SupportIdentity.h"
#include "platform/base/Clock.h"

namespace Backend {

class LocalServer;
class DocumentServer;

// Support's access to every document, each call checking the key again (a key removed from
// the server stops working at once).
class SupportDocuments {
public:
    SupportDocuments(DocumentServer& server, std::string key) : server_(&server), key_(std::move(key)) {}

    std::optional<StoredDocument> Get(const std::string& documentPath);
    std::vector<StoredDocument> Query(const std::string& collectionPath,
                                      const std::optional<DocumentFilter>& filter = {}, std::size_t limit = 0);
    void Set(const std::string& documentPath, const Fields& fields);
    void Update(const std::string& documentPath, const Fields& fields);
    void Delete(const std::string& documentPath);
    // A new document under an id that sorts after every earlier one; returns its id.
    std::string Add(const std::string& collectionPath, const Fields& fields);

private:
    DocumentCaller Caller() const;

    DocumentServer* server_;
    std::string key_;
};

class DocumentServer {
public:
    // Documents in `serverFolder`/documents.sqlite3; who is support as `support` says; stored
    // documents that do not read reported to `skipped`.
    DocumentServer(const std::filesystem::path& serverFolder, LocalServer& accounts, const Engine::IClock& clock,
                   SupportIdentity support, SkippedBodies* skipped = nullptr);

    // ---- A player's calls (InvalidArgument for a malformed path, Unauthenticated for an ID
    // token the server does not accept, PermissionDenied where the rules refuse) ----
    std::optional<StoredDocument> Get(const std::string& idToken, const std::string& documentPath);
    std::vector<StoredDocument> Query(const std::string& idToken, const std::string& collectionPath,
                                      const std::optional<DocumentFilter>& filter, std::size_t limit = 0);
    void Set(const std::string& idToken, const std::string& documentPath, const Fields& fields);
    void Update(const std::string& idToken, const std::string& documentPath, const Fields& fields);
    void Merge(const std::string& idToken, const std::string& documentPath, const Fields& fields);
    void Delete(const std::string& idToken, const std::string& documentPath);

    // Support's calls; throws PermissionDenied unless the key is the server's support key.
    SupportDocuments Support(std::string key);
    const SupportIdentity& Identity() const { return support_; }
    DocumentStore& Store() { return store_; }
    // The moderation every user name written into users/{uid} passes (SocialDirectory sets it).
    void SetNameModeration(std::function<bool(std::string_view)> allowsName) { allowsName_ = std::move(allowsName); }
    // The backend's own players (seed players) write as themselves, under the same rules as a
    // player's client; the server's code alone calls this, never a client.
    void WriteAsPlayer(const std::string& uid, const std::string& documentPath, const Fields& fields);
    // The server's own record of relations between players ("social/{uid}": who was handed out
    // to whom, saved friends, counted likes; no player reads or writes it).
    static constexpr const char* RelationsCollection = "social";
    // The account `uid` was deleted: its documents go with it.
    std::size_t RemoveUserDocuments(const std::string& uid) { return store_.RemoveUserDocuments(uid); }

private:
    friend class SupportDocuments;
    DocumentCaller Player(const std::string& idToken);
    std::optional<StoredDocument> GetAs(const DocumentCaller& caller, const std::string& documentPath);
    std::vector<StoredDocument> QueryAs(const DocumentCaller& caller, const std::string& collectionPath,
                                        const std::optional<DocumentFilter>& filter, std::size_t limit);
    void WriteAs(const DocumentCaller& caller, const std::string& documentPath, DocumentStore::WriteKind kind,
                 const Fields& fields);
    std::string Add(const std::string& collectionPath, const Fields& fields);
    ReadContext ReadFacts(const DocumentCaller& caller, const DocumentPath& path);
    FeedWriteFacts GatherFeedFacts(const std::string& author, const std::string& owner);
    bool InRelation(const std::string& of, const char* relation, const std::string& other);

    std::function<bool(std::string_view)> allowsName_;
    LocalServer& accounts_;
    const Engine::IClock& clock_;
    SupportIdentity support_;
    DocumentStore store_;
};

}  // namespace Backend
