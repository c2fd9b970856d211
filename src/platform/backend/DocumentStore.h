#pragma once
// The document database of the local backend's server: one SQLite file in the server folder
// ("documents.sqlite3", owner-only), opened at the first call. Every statement takes its
// values as bound parameters, never as text put into SQL. Each call is one transaction, so
// several processes sharing the server folder (ServerFolder.h) each see whole writes only, and
// a write that a check refuses leaves nothing behind.
//
// A document is stored with its fields (encoded as tagged JSON, so that every value reads back
// as the kind it was written) and, beside it, one row per top-level field that queries can
// match: null, booleans, numbers, texts and timestamps. Queries on a map or an array value are
// refused.
//
// Query order: documents come in the order of their ids (byte order), and the ids Add makes are
// ordered by creation, so documents a support tool adds one after another are read in that
// order.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/backend/DocumentPath.h"
#include "platform/backend/DocumentValue.h"
#include "platform/backend/StoredBody.h"
#include "platform/base/Clock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Backend {

struct StoredDocument {
    std::string path;  // "users/u1/commands/c7"
    std::string id;    // "c7"
    Fields fields;
    DocumentValue::Timestamp created{};
    DocumentValue::Timestamp updated{};
};

// A query's one condition: the field `field` equals `value`.
struct DocumentFilter {
    std::string field;
    DocumentValue value;
};

class DocumentStore {
public:
    static constexpr const char* FileName = "documents.sqlite3";
    // Limits on what a write may hold; more is refused with InvalidArgument.
    static constexpr std::size_t MaxDocumentBytes = StoredBody::MaxBytes;  // the encoded fields
    static constexpr int MaxDepth = 20;                                    // maps and arrays inside each other
    static constexpr std::size_t MaxFieldNameBytes = 1500;
    // The encoded fields nest this deep at most: a map of fields whose values are tagged (one
    // map more per value) and 20 deep.
    static constexpr int MaxBodyDepth = 2 * MaxDepth + 1;

    // Merge: the named fields replace theirs, the others stay; a document is made when none is.
    enum class WriteKind { Create, Set, Update, Merge, Delete };
    // Sees the document as it is and as the write would leave it (null: none), inside the
    // write's transaction; throws to refuse the write.
    using WriteCheck = std::function<void(const StoredDocument* before, const Fields* after)>;

    // Documents that do not read are reported to `skipped` (and logged) as they are met.
    explicit DocumentStore(std::filesystem::path file, SkippedBodies* skipped = nullptr);
    ~DocumentStore();
    DocumentStore(const DocumentStore&) = delete;
    DocumentStore& operator=(const DocumentStore&) = delete;

    // Each call throws DocumentException: InvalidArgument for a path of the wrong kind or a
    // malformed value, Aborted when the database stayed busy, Internal when it can't be used.
    //
    // Every stored body is read back within the limits a write keeps to (StoredBody.h). A
    // document whose body does not (put there by another program, or by hand) is skipped and
    // reported: a query leaves it out and returns the others, Get and Update fail with Internal,
    // and only a whole Set or a Delete changes it.

    std::optional<StoredDocument> Get(const DocumentPath& document);
    // The documents of `collection` that match `filter` (all without one), in id order; at most
    // `limit` of them (0: no limit).
    std::vector<StoredDocument> Query(const DocumentPath& collection, const std::optional<DocumentFilter>& filter,
                                      std::size_t limit = 0);

    // Create: fails with AlreadyExists over an existing document. Set: the whole document
    // becomes `fields`. Update: the named fields are replaced, the others kept; NotFound when
    // there is no document. Delete: the document goes (a missing one is no error).
    void Write(const DocumentPath& document, WriteKind kind, const Fields& fields, Engine::UtcTime now,
               const WriteCheck& check = {});
    // A new document of `collection` under an id of its own, which sorts after every id made
    // before it; returns the id.
    std::string Add(const DocumentPath& collection, const Fields& fields, Engine::UtcTime now);

    // Removes "users/<uid>" and every document below it; how many went.
    std::size_t RemoveUserDocuments(const std::string& uid);

    const std::filesystem::path& File() const { return file_; }

    // Throws DocumentException InvalidArgument for a field name or value that can't be stored.
    static void CheckFields(const Fields& fields);
    // The stored body of `fields`: tagged JSON ({"Quantity":{"i":50}}). Throws as CheckFields.
    static std::string EncodeBody(const Fields& fields);
    // The fields of a stored body; throws StoredBodyException for one that does not read.
    static Fields DecodeBody(std::string_view text);

private:
    class Statement;
    class Transaction;
    sqlite3* Db();
    void Open();
    struct Found {
        bool exists = false;
        std::optional<StoredDocument> document;  // none for a stored body that does not read
    };
    Found Read(const std::string& collection, const std::string& id);
    // A row of (id, body, created, updated); none, reported, when the body does not read.
    std::optional<StoredDocument> Row(const std::string& collection, const Statement& row);
    [[noreturn]] static void Unreadable(const DocumentPath& document);
    void Store(const std::string& collection, const std::string& id, const Fields& fields, std::int64_t now,
               bool existed);

    std::filesystem::path file_;
    SkippedBodies* skipped_;
    sqlite3* db_ = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> statements_;  // by the SQL text's address
};

}  // namespace Backend
