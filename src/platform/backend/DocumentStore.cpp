/*
 * Keeps documents as JSON text in one SQLite file, with a second table holding the matchable
 * top-level fields so that a query can find documents by value. The connection opens on first use
 * through Db, which creates the tables in a new file. A change runs inside a Transaction: Write
 * reads the stored document, works out the new fields, lets the caller's check refuse them and
 * hands them to Store, which writes the body and its field rows together. Reads go the other way,
 * from a Statement's row through Row and DecodeBody, and a body that does not decode is reported
 * rather than returned. Statements share one cache on the store, and exceptions undo an open
 * transaction as they leave.
 */
#include "platform/backend/DocumentStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/backend/DocumentException.h"
#include "platform/backend/Secrets.h"
#include "platform/backend/StoredBody.h"
#include "platform/base/Log.h"

namespace Backend {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int SchemaVersion = 1;
// A lock held by someone else for longer than these 5 seconds comes back as SQLITE_BUSY, which
// callers see as Aborted.
constexpr int BusyTimeoutMs = 5000;

// Both tables are clustered on keys that begin with the collection, so listing a collection by id
// is one ordered range. The value column has no declared type and keeps numbers and texts as they
// were bound. In fields_by_value the id follows the value, so the matches of one filter already
// come in id order. Deleting a document row takes its field rows with it, which works only while
// foreign_keys is on for the connection.
constexpr const char* Schema = R"sql(
CREATE TABLE documents (
  collection TEXT NOT NULL,
  id TEXT NOT NULL,
  body TEXT NOT NULL,
  created INTEGER NOT NULL,
  updated INTEGER NOT NULL,
  PRIMARY KEY (collection, id)
) WITHOUT ROWID;
CREATE TABLE fields (
  collection TEXT NOT NULL,
  id TEXT NOT NULL,
  name TEXT NOT NULL,
  kind INTEGER NOT NULL,
  value,
  PRIMARY KEY (collection, id, name),
  FOREIGN KEY (collection, id) REFERENCES documents (collection, id) ON DELETE CASCADE
) WITHOUT ROWID;
CREATE INDEX fields_by_value ON fields (collection, name, kind, value, id);
CREATE TABLE meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID;
)sql";

// How a top-level field is matched by queries; maps and arrays are not matched.
enum class IndexKind : int { Null = 0, Boolean = 1, Number = 2, String = 3, Timestamp = 4, None = -1 };

// Integers and doubles share one kind, so a filter for 2 also finds a stored 2.0. The other kinds
// stay apart although their bound values can be equal: true and the number 1 are both bound as 1
// and differ only in this column.
IndexKind IndexKindOf(const DocumentValue& value) {
    switch (value.GetKind()) {
        case DocumentValue::Kind::Null: return IndexKind::Null;
        case DocumentValue::Kind::Boolean: return IndexKind::Boolean;
        case DocumentValue::Kind::Integer:
        case DocumentValue::Kind::Double: return IndexKind::Number;
        case DocumentValue::Kind::String: return IndexKind::String;
        case DocumentValue::Kind::Timestamp: return IndexKind::Timestamp;
        default: return IndexKind::None;
    }
}

[[noreturn]] void Invalid(const std::string& message) {
    throw DocumentException(DocumentErrorCode::InvalidArgument, message);
}

// Cuts off whatever is finer than a microsecond; the created and updated columns hold this number
// and FromMicros turns it back.
std::int64_t Micros(Engine::UtcTime time) {
    return std::chrono::duration_cast<std::chrono::microseconds>(time.time_since_epoch()).count();
}

DocumentValue::Timestamp FromMicros(std::int64_t micros) {
    return DocumentValue::Timestamp(std::chrono::microseconds(micros));
}

// Shared by the encoder, for names at the top and inside nested maps, and by Query for the
// filter's field. The length counts bytes, so a name with accented letters reaches the limit with
// fewer characters.
void CheckFieldName(std::string_view name) {
    if (name.empty()) Invalid("A field name is empty.");
    if (name.size() > DocumentStore::MaxFieldNameBytes) Invalid("A field name is longer than 1500 bytes.");
    for (const char c : name) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as below
        // 0x20; the cast keeps names outside ASCII allowed.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) Invalid("A field name holds a control character.");
    }
}

// Wraps a value in an object with a single one-letter key that tells its type, because plain JSON
// could not tell a timestamp from an integer: the integer 2 becomes {"i":2} and a timestamp
// {"t":...}. Each map or array adds one level, and the depth test also bounds the recursion.
// Decode must know each tag written here.
json Encode(const DocumentValue& value, int depth) {
    if (depth > DocumentStore::MaxDepth) Invalid("Values are nested more than 20 deep.");
    using Kind = DocumentValue::Kind;
    switch (value.GetKind()) {
        case Kind::Null: return {{"n", nullptr}};
        case Kind::Boolean: return {{"b", *value.AsBool()}};
        case Kind::Integer: return {{"i", *value.AsInteger()}};
        case Kind::Double: {
            const double d = *value.AsDouble();
            // JSON has no NaN or infinity, and the library would write null instead, which Decode
            // refuses under the tag "d". Refusing it here keeps such a body from being stored.
            if (!std::isfinite(d)) Invalid("A number is not finite.");
            return {{"d", d}};
        }
        case Kind::String: return {{"s", *value.AsString()}};
        case Kind::Timestamp: return {{"t", value.AsTimestamp()->time_since_epoch().count()}};
        case Kind::Map: {
            json map = json::object();
            for (const auto& [name, item] : *value.AsMap()) {
                CheckFieldName(name);
                map[name] = Encode(item, depth + 1);
            }
            return {{"m", std::move(map)}};
        }
        case Kind::Array: {
            json array = json::array();
            for (const auto& item : *value.AsArray()) array.push_back(Encode(item, depth + 1));
            return {{"a", std::move(array)}};
        }
    }
    Invalid("A value of no known kind.");
}

[[noreturn]] void Malformed(const std::string& detail) {
    throw StoredBodyException(StoredBodyError::Malformed, detail);
}

// `depth` as Encode counts it: a field's value is 1 deep. The text was checked for depth before
// it was parsed; this keeps the walk within the same bound whatever its input.
DocumentValue Decode(const json& j, int depth) {
    if (depth > DocumentStore::MaxDepth)
        throw StoredBodyException(StoredBodyError::TooDeep, "values nested more than 20 deep");
    // Exactly one key is required, and it must agree with the type of what it holds: {"i":"5"}
    // matches none of the branches below and ends as Malformed.
    if (!j.is_object() || j.size() != 1) Malformed("a value is not one tagged value");
    const auto entry = j.begin();
    const std::string& tag = entry.key();
    const json& v = entry.value();
    if (tag == "n" && v.is_null()) return {};
    if (tag == "b" && v.is_boolean()) return v.get<bool>();
    if (tag == "i" && v.is_number_integer()) return v.get<std::int64_t>();
    if (tag == "d" && v.is_number()) return v.get<double>();
    if (tag == "s" && v.is_string()) return v.get<std::string>();
    if (tag == "t" && v.is_number_integer()) return FromMicros(v.get<std::int64_t>());
    if (tag == "m" && v.is_object()) {
        Fields map;
        for (auto it = v.begin(); it != v.end(); ++it) map.emplace(it.key(), Decode(it.value(), depth + 1));
        return map;
    }
    if (tag == "a" && v.is_array()) {
        DocumentValue::Array array;
        for (const auto& item : v) array.push_back(Decode(item, depth + 1));
        return array;
    }
    Malformed("a value of no known kind");
}

}  // namespace

// Produces the stored text and applies the limits on the way: names, depth, finite numbers, valid
// UTF-8 and size. A document without fields is valid and gives "{}".
std::string DocumentStore::EncodeBody(const Fields& fields) {
    json body = json::object();
    for (const auto& [name, value] : fields) {
        CheckFieldName(name);
        body[name] = Encode(value, 1);
    }
    std::string text;
    // The library checks UTF-8 only while writing the text out, so a bad name or string shows up
    // here and not in Encode.
    try {
        text = body.dump();
    } catch (const json::type_error&) {
        Invalid("A text is not valid UTF-8.");
    }
    // The size is that of the encoded text, tags and punctuation included: a field n holding the
    // integer 1 counts as the 13 bytes of {"n":{"i":1}}.
    if (text.size() > DocumentStore::MaxDocumentBytes) Invalid("The document is larger than 1 MiB.");
    return text;
}

// The reverse of EncodeBody. Failures leave as StoredBodyException, which Row turns into a report;
// starting at depth 1 keeps the count in step with the encoder.
Fields DocumentStore::DecodeBody(std::string_view text) {
    const json body = StoredBody::Parse(text, MaxBodyDepth);
    if (!body.is_object()) Malformed("the fields are not a map");
    Fields fields;
    for (auto it = body.begin(); it != body.end(); ++it) fields.emplace(it.key(), Decode(it.value(), 1));
    return fields;
}

namespace {

// A busy or locked database becomes Aborted, which a caller may retry, and is not logged. Anything
// else is logged in detail while the caller gets a general message. `db` may be null when there is
// no connection left to ask, as when opening failed; the text then comes from the code alone.
[[noreturn]] void Fail(sqlite3* db, int rc, const char* what) {
    const std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        throw DocumentException(DocumentErrorCode::Aborted, "The database is busy; try again.");
    Engine::Log::Error(std::string("[Backend] Documents: ") + what + ": " + detail);
    throw DocumentException(DocumentErrorCode::Internal, "The document database could not be used.");
}

}  // namespace

// A prepared statement of the connection, made once per SQL text and kept; reset and its
// values unbound when the object goes. One object per SQL text at a time.
class DocumentStore::Statement {
public:
    // Db() runs first and opens the database if needed, so making a Statement can throw for
    // reasons that have nothing to do with its SQL. The cache entry is held by reference, so the
    // prepared statement lands directly in the store's map, whose destructor finalizes it.
    Statement(DocumentStore& store, const char* sql) : db_(store.Db()) {
        sqlite3_stmt*& cached = store.statements_[sql];
        if (!cached) {
            const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &cached, nullptr);
            if (rc != SQLITE_OK) {
                // Leaves the entry empty, so the next use of this SQL prepares it again.
                cached = nullptr;
                Fail(db_, rc, "prepare");
            }
        }
        stmt_ = cached;
    }
    ~Statement() {
        // The result is ignored because reset repeats the error of the last step, which Step has
        // already thrown. Without the reset, a statement left in the middle of its rows, as after
        // a single-row read, would keep its read open.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameter numbers start at 1. SQLITE_TRANSIENT makes SQLite copy the text, so a temporary
    // string may be passed.
    Statement& Bind(int index, std::string_view text) {
        Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int index, std::int64_t value) {
        Check(sqlite3_bind_int64(stmt_, index, value));
        return *this;
    }
    // Used both to store a field row and to match one, so the two sides agree on how a value is
    // represented. Null is bound as 0, not as SQL NULL, because `value = NULL` is never true in
    // SQL; the kind column keeps it apart from the number 0.
    Statement& BindValue(int index, const DocumentValue& value) {
        using Kind = DocumentValue::Kind;
        switch (value.GetKind()) {
            case Kind::Null: return Bind(index, std::int64_t{0});
            case Kind::Boolean: return Bind(index, std::int64_t{*value.AsBool() ? 1 : 0});
            case Kind::Integer: return Bind(index, *value.AsInteger());
            case Kind::Double: Check(sqlite3_bind_double(stmt_, index, *value.AsDouble())); return *this;
            case Kind::String: return Bind(index, std::string_view(*value.AsString()));
            case Kind::Timestamp: return Bind(index, value.AsTimestamp()->time_since_epoch().count());
            // Maps and arrays do not get this far from Store, which skips them, or from Query,
            // which refuses them first.
            default: Invalid("Only null, booleans, numbers, texts and timestamps can be matched.");
        }
    }
    // True while there is a row.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        Fail(db_, rc, "step");
    }
    void Run() {
        while (Step()) {
        }
    }
    // The text is fetched before its length, so the byte count belongs to the UTF-8 form. Using
    // that count keeps a text with a zero byte inside whole. SQL NULL reads as an empty string.
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    std::int64_t Integer(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    void Check(int rc) {
        if (rc != SQLITE_OK) Fail(db_, rc, "bind");
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// A write transaction: the database's write lock is taken at once (other processes wait up to
// the busy time-out), rolled back unless committed.
class DocumentStore::Transaction {
public:
    // If the lock is not obtained this throws, and since the object was never completed, no
    // rollback is sent.
    explicit Transaction(sqlite3* db) : db_(db) { Exec("BEGIN IMMEDIATE"); }
    // Statements made after the transaction in the same scope are destroyed before it, so they are
    // already reset when the rollback runs. The rollback's own result is ignored, since a
    // destructor running during an exception must not throw.
    ~Transaction() {
        if (db_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        Exec("COMMIT");
        // Cleared only after COMMIT succeeded; when it fails, the exception leaves db_ set and the
        // destructor rolls back.
        db_ = nullptr;
    }

private:
    void Exec(const char* sql) {
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) Fail(db_, rc, sql);
    }
    sqlite3* db_;
};

// Touches no file; the first call that needs Db() opens it, and errors in opening appear there.
DocumentStore::DocumentStore(fs::path file, SkippedBodies* skipped) : file_(std::move(file)), skipped_(skipped) {}

DocumentStore::~DocumentStore() {
    // Statements belong to the connection and go first; sqlite3_close_v2 would otherwise keep the
    // connection alive behind them.
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    if (db_) sqlite3_close_v2(db_);
}

// Encodes the whole body and drops the text, so what passes here meets the same limits when Store
// encodes it again.
void DocumentStore::CheckFields(const Fields& fields) { EncodeBody(fields); }

sqlite3* DocumentStore::Db() {
    // db_ is set only at the end of a successful Open, so after a failure the next call starts
    // again from the beginning.
    if (!db_) Open();
    return db_;
}

void DocumentStore::Open() {
    std::error_code ec;
    // An error is not looked at here: if the folder is missing, the open below fails and reports
    // it.
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    // Made owner-only before the database library first opens it (its journal files take the
    // database file's mode).
    const int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        Engine::Log::Error("[Backend] Documents: can't open " + file_.string() + ": " +
                           std::generic_category().message(errno));
        throw DocumentException(DocumentErrorCode::Internal, "The document database could not be used.");
    }
    ::fchmod(fd, 0600);
    ::close(fd);

    sqlite3* db = nullptr;
    // There is no create flag because the file was made just above with its mode set. NOMUTEX
    // turns off SQLite's own locking of the connection, so one store must not be used by two
    // threads at once.
    int rc = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                             nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails, and it has to be closed
        // as well.
        sqlite3_close_v2(db);
        Fail(nullptr, rc, "open");
    }
    auto closeOnFailure = [&](int code, const char* what) {
        // The message belongs to the connection, so it is copied before closing. Closing also
        // rolls back a transaction that was begun.
        const std::string detail = sqlite3_errmsg(db);
        sqlite3_close_v2(db);
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            throw DocumentException(DocumentErrorCode::Aborted, "The database is busy; try again.");
        Engine::Log::Error(std::string("[Backend] Documents: ") + what + ": " + detail);
        throw DocumentException(DocumentErrorCode::Internal, "The document database could not be used.");
    };
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    // With extended codes off, results are the primary ones, so comparing with SQLITE_BUSY and
    // SQLITE_LOCKED catches their variants too.
    sqlite3_extended_result_codes(db, 0);
    // These come before BEGIN because SQLite does not switch to WAL, and ignores foreign_keys,
    // inside a transaction. foreign_keys also has to be set again on each connection.
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA foreign_keys=ON"})
        if ((rc = sqlite3_exec(db, pragma, nullptr, nullptr, nullptr)) != SQLITE_OK) closeOnFailure(rc, pragma);
    // Taking the write lock before reading the version lets two processes open a new file
    // together: the second waits, then sees version 1 and leaves the tables alone.
    if ((rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr)) != SQLITE_OK) closeOnFailure(rc, "begin");
    int version = 0;
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            version = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    if (version > SchemaVersion) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
        Engine::Log::Error("[Backend] Documents: " + file_.string() + " was written by a newer version");
        throw DocumentException(DocumentErrorCode::Internal, "The document database could not be used.");
    }
    if (version == 0) {
        if ((rc = sqlite3_exec(db, Schema, nullptr, nullptr, nullptr)) != SQLITE_OK) closeOnFailure(rc, "schema");
        // Written in the same transaction as the tables, so a file never has one without the
        // other.
        if ((rc = sqlite3_exec(db, "PRAGMA user_version=1", nullptr, nullptr, nullptr)) != SQLITE_OK)
            closeOnFailure(rc, "schema version");
    }
    if ((rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK) closeOnFailure(rc, "commit");
    db_ = db;
}

// Expects the columns id, body, created, updated in this order, so a query passed here must select
// them that way. An empty result means the body did not decode and was reported to skipped_.
std::optional<StoredDocument> DocumentStore::Row(const std::string& collection, const Statement& row) {
    StoredDocument document{
        collection + "/" + row.Text(0), row.Text(0), {}, FromMicros(row.Integer(2)), FromMicros(row.Integer(3))};
    try {
        document.fields = DecodeBody(row.Text(1));
    } catch (const StoredBodyException& e) {
        SkippedBodies::Report(skipped_, {"Document", document.path, e.Error(), e.Detail()});
        return std::nullopt;
    }
    return document;
}

// Tells three cases apart: no row, a row that decodes, and a row that exists without a readable
// document. Get and Write treat the last one differently from a missing document.
DocumentStore::Found DocumentStore::Read(const std::string& collection, const std::string& id) {
    Statement read(*this, "SELECT id, body, created, updated FROM documents WHERE collection = ?1 AND id = ?2");
    read.Bind(1, collection).Bind(2, id);
    if (!read.Step()) return {};
    return {true, Row(collection, read)};
}

std::optional<StoredDocument> DocumentStore::Get(const DocumentPath& document) {
    if (!document.IsDocument()) Invalid("'" + document.Text() + "' names a collection, not a document.");
    Found found = Read(document.Parent(), document.Id());
    if (found.exists && !found.document) Unreadable(document);
    return std::move(found.document);
}

void DocumentStore::Unreadable(const DocumentPath& document) {
    throw DocumentException(DocumentErrorCode::Internal,
                            "The stored document " + document.Text() + " does not read (see the server's log).");
}

std::vector<StoredDocument> DocumentStore::Query(const DocumentPath& collection,
                                                 const std::optional<DocumentFilter>& filter, std::size_t limit) {
    if (collection.IsDocument()) Invalid("'" + collection.Text() + "' names a document, not a collection.");
    const std::string name = collection.Text();
    // SQLite takes a negative LIMIT as no limit. The limit counts rows, not returned documents:
    // with a limit of 10 and one unreadable body among the rows, 9 come back.
    const auto max = limit == 0 ? std::int64_t{-1} : static_cast<std::int64_t>(limit);
    std::optional<Statement> query;
    if (filter) {
        CheckFieldName(filter->field);
        const IndexKind kind = IndexKindOf(filter->value);
        if (kind == IndexKind::None) Invalid("Only null, booleans, numbers, texts and timestamps can be matched.");
        query.emplace(*this,
                      "SELECT d.id, d.body, d.created, d.updated FROM fields f JOIN documents d "
                      "ON d.collection = f.collection AND d.id = f.id "
                      "WHERE f.collection = ?1 AND f.name = ?2 AND f.kind = ?3 AND f.value = ?4 "
                      "ORDER BY f.id LIMIT ?5");
        query->Bind(1, name)
            .Bind(2, filter->field)
            .Bind(3, std::int64_t{static_cast<int>(kind)})
            .BindValue(4, filter->value);
        query->Bind(5, max);
    } else {
        query.emplace(*this,
                      "SELECT id, body, created, updated FROM documents WHERE collection = ?1 ORDER BY id LIMIT ?2");
        query->Bind(1, name).Bind(2, max);
    }
    std::vector<StoredDocument> documents;
    // A document that does not read is left out (and reported); the others still come.
    while (query->Step())
        if (auto document = Row(name, *query)) documents.push_back(*std::move(document));
    return documents;
}

// Opens no transaction of its own; the caller must hold one, or the body and its field rows could
// be saved separately. `existed` must be true if the document has a row, as it decides whether old
// field rows are cleared.
void DocumentStore::Store(const std::string& collection, const std::string& id, const Fields& fields, std::int64_t now,
                          bool existed) {
    const std::string body = EncodeBody(fields);
    // A new document gets `now` as both times; an existing one keeps its created time and changes
    // only body and updated.
    Statement upsert(*this,
                     "INSERT INTO documents (collection, id, body, created, updated) VALUES (?1, ?2, ?3, ?4, ?4) "
                     "ON CONFLICT (collection, id) DO UPDATE SET body = excluded.body, updated = excluded.updated");
    upsert.Bind(1, collection).Bind(2, id).Bind(3, body).Bind(4, now).Run();
    if (existed) {
        // Old rows would make the document match fields it no longer has, and those with the same
        // names would collide with the inserts below.
        Statement clear(*this, "DELETE FROM fields WHERE collection = ?1 AND id = ?2");
        clear.Bind(1, collection).Bind(2, id).Run();
    }
    for (const auto& [name, value] : fields) {
        const IndexKind kind = IndexKindOf(value);
        if (kind == IndexKind::None) continue;
        Statement index(*this, "INSERT INTO fields (collection, id, name, kind, value) VALUES (?1, ?2, ?3, ?4, ?5)");
        index.Bind(1, collection)
            .Bind(2, id)
            .Bind(3, name)
            .Bind(4, std::int64_t{static_cast<int>(kind)})
            .BindValue(5, value)
            .Run();
    }
}

// `check` receives the document before and after the write, null standing for no readable document
// before and for a deletion after. It refuses by throwing, which rolls the transaction back.
void DocumentStore::Write(const DocumentPath& document, WriteKind kind, const Fields& fields, Engine::UtcTime now,
                          const WriteCheck& check) {
    if (!document.IsDocument()) Invalid("'" + document.Text() + "' names a collection, not a document.");
    const std::string collection = document.Parent();
    // The write lock is taken before the read, so the document that `check` judges cannot be
    // changed by another process before it is stored.
    Transaction transaction(Db());
    // A stored document that does not read is there, but shows no fields: support may set or
    // delete it whole; nothing else changes it.
    const Found found = Read(collection, document.Id());
    const StoredDocument* before = found.document ? &*found.document : nullptr;
    Fields after;
    switch (kind) {
        case WriteKind::Create:
            if (found.exists)
                throw DocumentException(DocumentErrorCode::AlreadyExists,
                                        "Document already exists: " + document.Text());
            after = fields;
            break;
        case WriteKind::Set: after = fields; break;
        case WriteKind::Update:
            if (!before) {
                // The rules speak first, so that a caller they refuse learns nothing of the document.
                if (check) check(nullptr, &fields);
                if (found.exists) Unreadable(document);
                throw DocumentException(DocumentErrorCode::NotFound, "No document to update: " + document.Text());
            }
            // Given fields replace stored ones whole and the rest stay: {a:1, b:2} updated with
            // {b:3, c:4} gives {a:1, b:3, c:4}. A nested map is replaced too, not merged.
            after = before->fields;
            for (const auto& [name, value] : fields) after.insert_or_assign(name, value);
            break;
        case WriteKind::Merge:
            if (before) after = before->fields;
            for (const auto& [name, value] : fields) after.insert_or_assign(name, value);
            break;
        case WriteKind::Delete: break;
    }
    // Server-time placeholders become the time of this write.
    for (auto& entry : after)
        if (entry.second.IsServerTimestamp()) entry.second = DocumentValue::Time(now);
    const bool deleting = kind == WriteKind::Delete;
    if (!deleting) CheckFields(after);
    // Runs after the placeholders are filled in and the limits are checked, so the rules see the
    // fields as they will be stored.
    if (check) check(before, deleting ? nullptr : &after);
    if (deleting) {
        // Deleting a document that is not there succeeds and changes nothing, though `check` has
        // still run. The field rows go by the cascade.
        if (found.exists) {
            Statement remove(*this, "DELETE FROM documents WHERE collection = ?1 AND id = ?2");
            remove.Bind(1, collection).Bind(2, document.Id()).Run();
        }
    } else {
        // Passes found.exists rather than whether `before` is set: an unreadable document can
        // still have field rows to clear.
        Store(collection, document.Id(), after, Micros(now), found.exists);
    }
    transaction.Commit();
}

std::size_t DocumentStore::RemoveUserDocuments(const std::string& uid) {
    // An empty id or one with a slash would make the prefix below name something other than one
    // account's documents.
    if (uid.empty() || uid.find('/') != std::string::npos) Invalid("'" + uid + "' is not an account id.");
    Transaction transaction(Db());
    // The closing slash keeps account ab from matching users/abc/. The comparison uses substr and
    // not LIKE, in which _ and % in an id would act as wildcards.
    const std::string below = "users/" + uid + "/";
    Statement remove(*this,
                     "DELETE FROM documents WHERE (collection = 'users' AND id = ?1) "
                     "OR substr(collection, 1, length(?2)) = ?2");
    remove.Bind(1, uid).Bind(2, below).Run();
    // Read before the next statement replaces the count. Rows removed by the cascade are not
    // counted, so this is the number of documents.
    const auto removed = static_cast<std::size_t>(sqlite3_changes(Db()));
    Statement fields(*this,
                     "DELETE FROM fields WHERE (collection = 'users' AND id = ?1) "
                     "OR substr(collection, 1, length(?2)) = ?2");
    fields.Bind(1, uid).Bind(2, below).Run();
    transaction.Commit();
    return removed;
}

std::string DocumentStore::Add(const DocumentPath& collection, const Fields& fields, Engine::UtcTime now) {
    if (collection.IsDocument()) Invalid("'" + collection.Text() + "' names a document, not a collection.");
    // Done before the transaction, so bad fields are refused without taking the write lock.
    CheckFields(fields);
    Transaction transaction(Db());
    std::int64_t next = 0;
    {
        Statement read(*this, "SELECT value FROM meta WHERE key = 'next_id'");
        if (read.Step()) next = read.Integer(0);
    }
    char serial[17];
    // Zero-padded hex makes text order follow number order: 255 gives 0000000000ff, which sorts
    // before 000000000100 for 256. This holds while the number fits in 12 digits; the buffer has
    // room for the 16 of a full 64-bit value.
    std::snprintf(serial, sizeof serial, "%012llx", static_cast<unsigned long long>(next));
    const std::string id = serial + Secrets::RandomId(8);
    Store(collection.Text(), id, fields, Micros(now), false);
    Statement bump(*this,
                   "INSERT INTO meta (key, value) VALUES ('next_id', ?1) "
                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    // Saved with the document in one transaction, so two processes cannot take the same number,
    // and a failed Add leaves the counter as it was.
    bump.Bind(1, next + 1).Run();
    transaction.Commit();
    return id;
}

}  // namespace Backend
