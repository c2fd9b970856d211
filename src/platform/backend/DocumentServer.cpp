/*
 * Serves reads and writes of the document database to players and to support. A player is known by
 * an ID token or, in WriteAsPlayer, by a uid, and support by its key; both end in GetAs, QueryAs
 * and WriteAs, which parse the path, gather the facts the rules need and apply DocumentRules
 * around the store access. Those facts are read straight from the store, without rule checks,
 * since they can lie in documents the player may not read. Add stands apart: it applies no rules,
 * so its caller must be settled beforehand.
 */
#include "platform/backend/DocumentServer.h"

#include "platform/backend/BackendErrors.h"
#include "platform/backend/DocumentException.h"
#include "platform/backend/LocalServer.h"

namespace Backend {

namespace {

// Refuses a malformed path as InvalidArgument before a rule or the store sees it.
DocumentPath PathOf(const std::string& text) {
    auto path = DocumentPath::Parse(text);
    if (!path) throw DocumentException(DocumentErrorCode::InvalidArgument, "Not a path of plain names: '" + text + "'");
    return *std::move(path);
}

}  // namespace

DocumentServer::DocumentServer(const std::filesystem::path& serverFolder, LocalServer& accounts,
                               const Engine::IClock& clock, SupportIdentity support, SkippedBodies* skipped)
    : accounts_(accounts),
      clock_(clock),
      support_(std::move(support)),
      store_(serverFolder / DocumentStore::FileName, skipped) {}

// Turns a failed token check into the database's own exception type; exceptions other than
// AuthException pass through.
DocumentCaller DocumentServer::Player(const std::string& idToken) {
    try {
        return DocumentCaller::Player(accounts_.VerifyIdToken(idToken));
    } catch (const AuthException& e) {
        throw DocumentException(DocumentErrorCode::Unauthenticated, e.what());
    }
}

std::optional<StoredDocument> DocumentServer::GetAs(const DocumentCaller& caller, const std::string& documentPath) {
    const DocumentPath path = PathOf(documentPath);
    DocumentRules::CheckRead(caller, path, ReadFacts(caller, path));
    return store_.Get(path);
}

std::vector<StoredDocument> DocumentServer::QueryAs(const DocumentCaller& caller, const std::string& collectionPath,
                                                    const std::optional<DocumentFilter>& filter, std::size_t limit) {
    const DocumentPath path = PathOf(collectionPath);
    // A duelist's score documents are listed in full to their owner; the paired opponent of a
    // duel sees that duel's document only, and any other player none.
    if (const auto owner = DocumentRules::DuelScoresOwner(path); owner && !caller.support && !caller.uid.empty()) {
        // The owner needs no check per document, so the store can apply the limit itself.
        if (*owner == caller.uid) return store_.Query(path, filter, limit);
        std::vector<StoredDocument> shown;
        // The limit counts only documents shown, so it is applied in this loop. With limit 2 and
        // ten duels of which the caller is paired in the last one, limiting the query itself would
        // lose that match.
        for (auto& doc : store_.Query(path, filter, 0)) {
            if (limit && shown.size() >= limit) break;
            const auto document = DocumentPath::Parse(doc.path);
            if (document && ReadFacts(caller, *document).duelReader) shown.push_back(std::move(doc));
        }
        // A player paired in none of the duels gets an empty list, not an error.
        return shown;
    }
    DocumentRules::CheckRead(caller, path, ReadFacts(caller, path));
    return store_.Query(path, filter, limit);
}

// Looks up the one record that proves the reader's place. For u1 reading
// event_instances/e1/groups/g1/users/u2 it is the document u1 in the same collection; for a duel's
// score document it is readers/u1 below it. Other paths leave both flags false.
ReadContext DocumentServer::ReadFacts(const DocumentCaller& caller, const DocumentPath& path) {
    ReadContext context;
    // Support passes CheckRead without facts, and an empty uid names no record to look up.
    if (caller.support || caller.uid.empty()) return context;
    if (const auto users = DocumentRules::GroupUsers(path))
        if (const auto record = DocumentPath::Parse(*users + "/" + caller.uid))
            context.groupMember = store_.Get(*record).has_value();
    if (DocumentRules::DuelScoreOwner(path))
        if (const auto reader =
                DocumentPath::Parse(path.Text() + "/" + DocumentRules::DuelReadersCollection + "/" + caller.uid))
            context.duelReader = store_.Get(*reader).has_value();
    return context;
}

// Tells whether the map field `relation` in the record of `of` has the key `other`. A missing
// record, field or map counts as no relation. It looks one way only, so callers ask twice where
// either side will do.
bool DocumentServer::InRelation(const std::string& of, const char* relation, const std::string& other) {
    const auto path = DocumentPath::Parse(std::string(RelationsCollection) + "/" + of);
    if (!path) return false;
    const auto record = store_.Get(*path);
    if (!record) return false;
    auto it = record->fields.find(relation);
    const Fields* map = it == record->fields.end() ? nullptr : it->second.AsMap();
    return map && map->count(other) > 0;
}

// Pool and Friends count from either side; a like counts only from author to owner.
FeedWriteFacts DocumentServer::GatherFeedFacts(const std::string& author, const std::string& owner) {
    FeedWriteFacts facts;
    if (const auto user = DocumentPath::Parse(std::string(DocumentRules::UsersCollection) + "/" + author))
        if (auto record = store_.Get(*user)) facts.authorRecord = std::move(record->fields);
    facts.related = InRelation(author, "Pool", owner) || InRelation(owner, "Pool", author) ||
                    InRelation(author, "Friends", owner) || InRelation(owner, "Friends", author);
    const auto wroteTo = [&](const std::string& writer, const std::string& reader) {
        const auto feed = DocumentPath::Parse(std::string(DocumentRules::UsersCollection) + "/" + reader + "/" +
                                              DocumentRules::FeedCollection);
        // One entry is proof enough, so the query asks for no more.
        return feed && !store_.Query(*feed, DocumentFilter{"AuthorId", writer}, 1).empty();
    };
    // The feeds are queried only when the relation records show nothing.
    if (!facts.related) facts.related = wroteTo(author, owner) || wroteTo(owner, author);
    facts.liked = InRelation(author, "Likes", owner);
    return facts;
}

void DocumentServer::WriteAs(const DocumentCaller& caller, const std::string& documentPath,
                             DocumentStore::WriteKind kind, const Fields& fields) {
    const DocumentPath path = PathOf(documentPath);
    // The facts a write into another player's feed is judged by, read before the write's own
    // transaction.
    std::optional<FeedWriteFacts> facts;
    // A write into the caller's own feed skips this, since CheckOwnFeedWrite uses no facts.
    if (const auto owner = DocumentRules::FeedOwner(path); owner && !caller.support && *owner != caller.uid)
        facts = GatherFeedFacts(caller.uid, *owner);
    // Points into the local `facts`, which must therefore outlive the write below.
    SocialContext social{facts ? &*facts : nullptr, allowsName_};
    // The rules judge the document as stored and as the write would leave it, so an Update or
    // Merge is judged by its result and not by the fields passed in.
    store_.Write(path, kind, fields, clock_.UtcNow(), [&](const StoredDocument* before, const Fields* after) {
        DocumentRules::CheckWrite(caller, path, before, after, social);
    });
}

// No token is checked here, so the uid must already be proven; the rules for players still apply.
void DocumentServer::WriteAsPlayer(const std::string& uid, const std::string& documentPath, const Fields& fields) {
    WriteAs(DocumentCaller::Player(uid), documentPath, DocumentStore::WriteKind::Set, fields);
}

// Takes no caller and checks none; SupportDocuments::Add has the key checked before it calls this.
std::string DocumentServer::Add(const std::string& collectionPath, const Fields& fields) {
    return store_.Add(PathOf(collectionPath), fields, clock_.UtcNow());
}

std::optional<StoredDocument> DocumentServer::Get(const std::string& idToken, const std::string& documentPath) {
    return GetAs(Player(idToken), documentPath);
}

std::vector<StoredDocument> DocumentServer::Query(const std::string& idToken, const std::string& collectionPath,
                                                  const std::optional<DocumentFilter>& filter, std::size_t limit) {
    return QueryAs(Player(idToken), collectionPath, filter, limit);
}

void DocumentServer::Set(const std::string& idToken, const std::string& documentPath, const Fields& fields) {
    WriteAs(Player(idToken), documentPath, DocumentStore::WriteKind::Set, fields);
}

void DocumentServer::Update(const std::string& idToken, const std::string& documentPath, const Fields& fields) {
    WriteAs(Player(idToken), documentPath, DocumentStore::WriteKind::Update, fields);
}

void DocumentServer::Merge(const std::string& idToken, const std::string& documentPath, const Fields& fields) {
    WriteAs(Player(idToken), documentPath, DocumentStore::WriteKind::Merge, fields);
}

// A delete carries no fields; the rules recognise it by a null `after`.
void DocumentServer::Delete(const std::string& idToken, const std::string& documentPath) {
    WriteAs(Player(idToken), documentPath, DocumentStore::WriteKind::Delete, {});
}

// The message tells a wrong key from a server without a support identity, though both are
// PermissionDenied. The returned handle keeps the key so that it can be checked again, and it
// works through this server, which must outlive it.
SupportDocuments DocumentServer::Support(std::string key) {
    if (!support_.Accepts(key))
        throw DocumentException(DocumentErrorCode::PermissionDenied,
                                support_.IsSetUp() ? "Not the support key of this server."
                                                   : "No support identity is set up on this server.");
    return SupportDocuments(*this, std::move(key));
}

// Support is called for its check alone and the handle it returns is dropped. The key is thus
// tested at every operation, not only when the handle was first made.
DocumentCaller SupportDocuments::Caller() const {
    server_->Support(key_);
    return DocumentCaller::Support();
}

std::optional<StoredDocument> SupportDocuments::Get(const std::string& documentPath) {
    return server_->GetAs(Caller(), documentPath);
}

std::vector<StoredDocument> SupportDocuments::Query(const std::string& collectionPath,
                                                    const std::optional<DocumentFilter>& filter, std::size_t limit) {
    return server_->QueryAs(Caller(), collectionPath, filter, limit);
}

void SupportDocuments::Set(const std::string& documentPath, const Fields& fields) {
    server_->WriteAs(Caller(), documentPath, DocumentStore::WriteKind::Set, fields);
}

void SupportDocuments::Update(const std::string& documentPath, const Fields& fields) {
    server_->WriteAs(Caller(), documentPath, DocumentStore::WriteKind::Update, fields);
}

void SupportDocuments::Delete(const std::string& documentPath) {
    server_->WriteAs(Caller(), documentPath, DocumentStore::WriteKind::Delete, {});
}

std::string SupportDocuments::Add(const std::string& collectionPath, const Fields& fields) {
    // The result is not needed, but the call throws on a refused key and the server's Add would
    // not.
    Caller();
    return server_->Add(collectionPath, fields);
}

}  // namespace Backend
