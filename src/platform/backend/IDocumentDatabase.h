#pragma once
// The backend's document database as the game sees it: the signed-in player's documents, by
// path. Collections hold documents, documents hold fields and collections of their own;
// references name them and read or write them:
//
//   auto commands = db.Collection("users").Document(uid).Collection("commands");
//   QuerySnapshot open = co_await commands.WhereEqualTo("IsProcessed", false).GetSnapshotAsync();
//   for (const auto& doc : open.Documents) {
//       std::int64_t quantity = doc.GetInteger("Quantity").value_or(1);
//       co_await doc.Reference.SetAsync(fields);   // the whole document, no merge
//   }
//
// Every operation is a coroutine that resumes on the main thread and carries the signed-in
// account's ID token; the server checks the token and its access rules (DocumentRules.h) on
// every call. Failures throw DocumentException (DocumentException.h).
//
// A live query answers again whenever what it reads changes, whoever wrote it (another process
// sharing the backend's server included):
//
//   listener_ = feed.Listen([this](const QuerySnapshot& s) { Apply(s); },
//                           [](const DocumentException& e) { Log(e.what()); });
//
// The first answer comes soon after the call; dropping the registration ends the listening.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/Task.h"
#include "platform/backend/DocumentValue.h"

namespace Backend {

class IDocumentDatabase;
class CollectionReference;
class DocumentException;
class DocumentSnapshot;
struct QuerySnapshot;

using SnapshotListener = std::function<void(const QuerySnapshot&)>;
using ListenerFailure = std::function<void(const DocumentException&)>;

// A live query while it is held; moving keeps it, dropping it (or Remove) ends it.
class [[nodiscard]] ListenerRegistration {
public:
    ListenerRegistration() = default;
    explicit ListenerRegistration(std::shared_ptr<bool> active) : active_(std::move(active)) {}
    ListenerRegistration(ListenerRegistration&&) noexcept = default;
    ListenerRegistration& operator=(ListenerRegistration&& o) noexcept {
        if (this != &o) {
            Remove();
            active_ = std::move(o.active_);
        }
        return *this;
    }
    ListenerRegistration(const ListenerRegistration&) = delete;
    ListenerRegistration& operator=(const ListenerRegistration&) = delete;
    ~ListenerRegistration() { Remove(); }

    void Remove() {
        if (active_) *active_ = false;
        active_.reset();
    }
    bool Active() const { return active_ && *active_; }

private:
    std::shared_ptr<bool> active_;
};

class DocumentReference {
public:
    DocumentReference(IDocumentDatabase& db, std::string path) : db_(&db), path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    std::string Id() const { return path_.substr(path_.rfind('/') + 1); }
    CollectionReference Collection(std::string_view name) const;

    Async::Task<DocumentSnapshot> GetSnapshotAsync() const;
    // Writes the whole document: afterwards it holds exactly `fields`.
    Async::Task<void> SetAsync(Fields fields) const;
    // Replaces the named fields and keeps the others; fails with NotFound when there is none.
    Async::Task<void> UpdateAsync(Fields fields) const;
    // The same, making the document when there is none (a set that merges).
    Async::Task<void> MergeAsync(Fields fields) const;
    Async::Task<void> DeleteAsync() const;

private:
    IDocumentDatabase* db_;
    std::string path_;
};

// The documents of a collection, or those whose one field equals a value; at most Limit of
// them (0: all). Documents come in the order of their ids.
struct DocumentQuery {
    std::string Collection;
    std::optional<std::string> Field;
    DocumentValue Value;
    std::size_t Limit = 0;
};

class Query {
public:
    Query(IDocumentDatabase& db, DocumentQuery query) : db_(&db), query_(std::move(query)) {}
    Query Limit(std::size_t count) const;
    Async::Task<QuerySnapshot> GetSnapshotAsync() const;
    ListenerRegistration Listen(SnapshotListener onSnapshot, ListenerFailure onFailure = {}) const;

private:
    IDocumentDatabase* db_;
    DocumentQuery query_;
};

class CollectionReference {
public:
    CollectionReference(IDocumentDatabase& db, std::string path) : db_(&db), path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    DocumentReference Document(std::string_view id) const { return {*db_, path_ + "/" + std::string(id)}; }
    Query WhereEqualTo(std::string field, DocumentValue value) const {
        return {*db_, DocumentQuery{path_, std::move(field), std::move(value)}};
    }
    // Every document of the collection.
    Async::Task<QuerySnapshot> GetSnapshotAsync() const;
    ListenerRegistration Listen(SnapshotListener onSnapshot, ListenerFailure onFailure = {}) const;

private:
    IDocumentDatabase* db_;
    std::string path_;
};

// One document as read: Exists is false (and Fields empty) for a path that holds none.
class DocumentSnapshot {
public:
    DocumentSnapshot(DocumentReference reference, bool exists, Fields fields = {})
        : Reference(std::move(reference)), Exists(exists), Data(std::move(fields)) {}

    DocumentReference Reference;
    bool Exists;
    Fields Data;

    std::string Id() const { return Reference.Id(); }
    // The field of that name, or null when the document has none.
    const DocumentValue* Get(std::string_view field) const;
    // The field when it is there and of that kind; none otherwise.
    std::optional<bool> GetBool(std::string_view field) const;
    std::optional<std::int64_t> GetInteger(std::string_view field) const;
    std::optional<double> GetDouble(std::string_view field) const;
    std::optional<std::string> GetString(std::string_view field) const;
    std::optional<DocumentValue::Timestamp> GetTimestamp(std::string_view field) const;
};

struct QuerySnapshot {
    std::vector<DocumentSnapshot> Documents;
};

class IDocumentDatabase {
public:
    virtual ~IDocumentDatabase() = default;

    CollectionReference Collection(std::string path) { return {*this, std::move(path)}; }
    DocumentReference Document(std::string path) { return {*this, std::move(path)}; }

    virtual Async::Task<DocumentSnapshot> Get(std::string documentPath) = 0;
    virtual Async::Task<QuerySnapshot> RunQuery(DocumentQuery query) = 0;
    virtual Async::Task<void> Set(std::string documentPath, Fields fields) = 0;
    virtual Async::Task<void> Update(std::string documentPath, Fields fields) = 0;
    virtual Async::Task<void> Merge(std::string documentPath, Fields fields) = 0;
    virtual Async::Task<void> Delete(std::string documentPath) = 0;
    // Calls `onSnapshot` with the query's documents now and after every change to them; a read
    // that fails goes to `onFailure` and the listening goes on.
    virtual ListenerRegistration Listen(DocumentQuery query, SnapshotListener onSnapshot,
                                        ListenerFailure onFailure) = 0;
};

inline CollectionReference DocumentReference::Collection(std::string_view name) const {
    return {*db_, path_ + "/" + std::string(name)};
}
inline Async::Task<DocumentSnapshot> DocumentReference::GetSnapshotAsync() const { return db_->Get(path_); }
inline Async::Task<void> DocumentReference::SetAsync(Fields fields) const { return db_->Set(path_, std::move(fields)); }
inline Async::Task<void> DocumentReference::UpdateAsync(Fields fields) const {
    return db_->Update(path_, std::move(fields));
}
inline Async::Task<void> DocumentReference::MergeAsync(Fields fields) const {
    return db_->Merge(path_, std::move(fields));
}
inline Async::Task<void> DocumentReference::DeleteAsync() const { return db_->Delete(path_); }
inline Query Query::Limit(std::size_t count) const {
    DocumentQuery limited = query_;
    limited.Limit = count;
    return {*db_, std::move(limited)};
}
inline Async::Task<QuerySnapshot> Query::GetSnapshotAsync() const { return db_->RunQuery(query_); }
inline Async::Task<QuerySnapshot> CollectionReference::GetSnapshotAsync() const {
    return db_->RunQuery(DocumentQuery{path_, std::nullopt, {}});
}
inline ListenerRegistration Query::Listen(SnapshotListener onSnapshot, ListenerFailure onFailure) const {
    return db_->Listen(query_, std::move(onSnapshot), std::move(onFailure));
}
inline ListenerRegistration CollectionReference::Listen(SnapshotListener onSnapshot, ListenerFailure onFailure) const {
    return db_->Listen(DocumentQuery{path_, std::nullopt, {}}, std::move(onSnapshot), std::move(onFailure));
}

}  // namespace Backend
