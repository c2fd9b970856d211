// Bodies the backend reads back from its own files (documents, account records, the stored
// sign-in, object metadata) are read within the limits a write keeps to: one past them is
// skipped with its named error in the log and in the backend's list of skipped bodies, and the
// rest loads.
#include "platform/backend/StoredBody.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "BackendTestSupport.h"
#include "platform/backend/AccountStore.h"
#include "platform/backend/DocumentException.h"
#include "platform/backend/DocumentServer.h"
#include "platform/backend/DocumentStore.h"
#include "platform/backend/IDocumentDatabase.h"
#include "platform/backend/IStorage.h"
#include "platform/backend/LocalStorage.h"
#include "platform/backend/StorageException.h"

using namespace Backend;
using BackendTest::BackendFixture;

namespace {

namespace fs = std::filesystem;

// A document value of `levels` maps inside each other, as the store encodes it:
// {"m":{"a":{"m":{"a":...{"n":null}...}}}}, 12 bytes a level.
std::string NestedValue(int levels) {
    // The innermost null counts as a level, so both loops run levels - 1 times. For 3 levels that
    // is two maps around {"n":null}: 2 * 12 + 10 = 34 bytes.
    std::string text;
    for (int i = 1; i < levels; ++i) text += R"({"m":{"a":)";
    text += R"({"n":null})";
    for (int i = 1; i < levels; ++i) text += "}}";
    return text;
}

// A command's stored body whose Quantity is `value` (encoded text).
std::string CommandBody(const std::string& value) {
    // IsProcessed stays false, so the query for open commands would match this document if its
    // body could be read. Its absence from the result is then due to the skip.
    return R"({"CommandType":{"i":2},"Id":{"s":"Gems"},"IsProcessed":{"b":false},"Quantity":)" + value + "}";
}

// Puts `body` in place of the stored body of the document `id` of `collection`, as another
// program writing the database file would.
void ReplaceBody(const fs::path& database, const std::string& collection, const std::string& id,
                 const std::string& body) {
    // Uses its own connection, past the store's checks, since the store's own Write refuses values
    // that are too deep. The ASSERT macros leave only this function, not the calling test.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "UPDATE documents SET body = ?1 WHERE collection = ?2 AND id = ?3", -1, &stmt, nullptr),
        SQLITE_OK);
    // Lengths are passed explicitly, so SQLite does not look for a closing zero, and
    // SQLITE_TRANSIENT makes it take its own copy of each text.
    sqlite3_bind_text(stmt, 1, body.data(), static_cast<int>(body.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, collection.data(), static_cast<int>(collection.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 3, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
    // An UPDATE that matches no row also ends in SQLITE_DONE. Without this check a wrong
    // collection or id would leave the good body in place unnoticed.
    EXPECT_EQ(sqlite3_changes(db), 1);
    sqlite3_close(db);
}

// All three parts must match the same entry, so a right path listed with the wrong error does not
// count.
bool Lists(const SkippedBodies& skipped, const std::string& what, const std::string& where, StoredBodyError error) {
    for (const auto& body : skipped.All())
        if (body.what == what && body.where == where && body.error == error) return true;
    return false;
}

// ---- A stored command that does not read ----

struct DocumentCase {
    const char* name;
    std::string body;
    StoredBodyError error;
};

class StoredDocumentTest : public BackendFixture, public ::testing::WithParamInterface<DocumentCase> {
protected:
    // The base fixture is constructed first, so its backend and Auth are ready here. The uid must
    // be set before Commands() is used, and the key before Support().
    StoredDocumentTest() {
        uid = Await(Auth().SignInAnonymously()).UserId;
        key = SupportIdentity::CreateKey(BackendFolder());
    }
    SupportDocuments Support() { return backend->DocumentsServer().Support(key); }
    std::string Commands() const { return "users/" + uid + "/commands"; }
    std::string AddCommand(int quantity) {
        return Support().Add(Commands(),
                             {{"CommandType", 2}, {"Id", "Gems"}, {"Quantity", quantity}, {"IsProcessed", false}});
    }
    // Runs as the signed-in player, while AddCommand writes with the support key.
    QuerySnapshot OpenCommands() {
        return Await(backend->Documents().Collection(Commands()).WhereEqualTo("IsProcessed", false).GetSnapshotAsync());
    }
    std::string uid;
    std::string key;
};

TEST_P(StoredDocumentTest, IsSkippedByNameAndTheOtherCommandsStillApply) {
    const std::string first = AddCommand(10);
    // The damaged command stands between two good ones, so a reader that stopped at the first bad
    // body would lose the last one.
    const std::string bad = AddCommand(20);
    const std::string last = AddCommand(30);
    ReplaceBody(BackendFolder() / DocumentStore::FileName, Commands(), bad, GetParam().body);

    const QuerySnapshot open = OpenCommands();
    ASSERT_EQ(open.Documents.size(), 2u);
    EXPECT_EQ(open.Documents[0].Id(), first);
    EXPECT_EQ(open.Documents[1].Id(), last);
    const std::string path = Commands() + "/" + bad;
    EXPECT_TRUE(
        log.Has(Engine::LogLevel::Error, "[Backend] Document '" + path + "' skipped: " + NameOf(GetParam().error)));
    EXPECT_TRUE(Lists(backend->Skipped(), "Document", path, GetParam().error));

    // The good ones are applied and marked as ever.
    Fields mark = open.Documents[0].Data;
    mark["IsProcessed"] = true;
    mark["Level"] = 0;
    mark["CommandAction"] = 0;
    mark["Updated"] = DocumentValue::Timestamp(std::chrono::seconds(1'800'000'000));
    Await(open.Documents[0].Reference.SetAsync(mark));
    EXPECT_EQ(OpenCommands().Documents.size(), 1u);

    // The one that does not read can't be read or changed by the player; support replaces it.
    EXPECT_EQ(CodeOf(backend->Documents().Get(path)), DocumentErrorCode::Internal);
    EXPECT_EQ(CodeOf(backend->Documents().Update(path, {{"IsProcessed", true}})), DocumentErrorCode::PermissionDenied);
    // By now the body has been met by two queries, a Get and an Update.
    EXPECT_EQ(backend->Skipped().All().size(), 1u) << "each body is listed once, however often it is met";
    Support().Set(path, {{"CommandType", 2}, {"Id", "Gems"}, {"Quantity", 20}, {"IsProcessed", false}});
    // These are the last command and the repaired one; the first was marked as processed above.
    EXPECT_EQ(OpenCommands().Documents.size(), 2u);
}

// Size is judged before depth. 100,000 levels make 99,999 * 12 + 10 = 1,199,998 bytes, which is
// also far too deep but is reported as TooLarge. 40,000 levels make 479,998 bytes, within the size
// limit, so the depth is what fails. The malformed rows are cut off, lack a type tag, or hold text
// under the integer tag.
INSTANTIATE_TEST_SUITE_P(
    Bodies, StoredDocumentTest,
    ::testing::Values(
        // What the testers found: 100,000 levels, 1.2 MB, which crashed every boot.
        DocumentCase{"NestedAHundredThousandDeep", CommandBody(NestedValue(100'000)), StoredBodyError::TooLarge},
        DocumentCase{"NestedFortyThousandDeepUnder1MiB", CommandBody(NestedValue(40'000)), StoredBodyError::TooDeep},
        DocumentCase{"OneLevelPastTheWritersLimit", CommandBody(NestedValue(DocumentStore::MaxDepth + 1)),
                     StoredBodyError::TooDeep},
        DocumentCase{"NotJson", R"({"Quantity":{"i":)", StoredBodyError::Malformed},
        DocumentCase{"AnUntaggedValue", R"({"IsProcessed":{"b":false},"Quantity":5})", StoredBodyError::Malformed},
        DocumentCase{"AValueOfTheWrongKind", CommandBody(R"({"i":"five"})"), StoredBodyError::Malformed}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(StoredDocumentBody, TheDeepestValueAWriteTakesReadsBack) {
    BackendTest::TempFolder folder{"deepest"};
    DocumentStore store(folder.Path() / DocumentStore::FileName);
    DocumentValue deepest = Fields{};  // an empty map, 20 deep
    // The empty map is already one level, so the loop starts at 1 and adds 19 more to reach 20.
    // One more wrap below gives 21, which Write must refuse.
    for (int depth = 1; depth < DocumentStore::MaxDepth; ++depth) deepest = Fields{{"a", deepest}};
    const auto path = *DocumentPath::Parse("users/u/commands/c");
    store.Write(path, DocumentStore::WriteKind::Set, {{"Deep", deepest}}, Engine::UtcTime{});
    ASSERT_TRUE(store.Get(path));
    EXPECT_EQ(store.Get(path)->fields.at("Deep"), deepest);

    const DocumentValue past = Fields{{"a", deepest}};
    EXPECT_THROW(store.Write(path, DocumentStore::WriteKind::Set, {{"Deep", past}}, Engine::UtcTime{}),
                 DocumentException);
    try {
        // Decoded directly, because no Write would store such a body. A try block is used so that
        // the error and the start of its message can both be checked.
        DocumentStore::DecodeBody(R"({"Deep":)" + NestedValue(DocumentStore::MaxDepth + 1) + "}");
        ADD_FAILURE() << "a value 21 deep was read";
    } catch (const StoredBodyException& e) {
        EXPECT_EQ(e.Error(), StoredBodyError::TooDeep);
        EXPECT_EQ(std::string(e.what()).rfind("StoredBodyTooDeep: ", 0), 0u);
    }
}

// ---- The backend's other files ----

struct FileCase {
    // Doubles as the test's name, so it may hold letters, digits and underscores only.
    const char* name;
    const char* file;  // under the backend folder
    // The label under which the skipped body is listed, compared exactly.
    const char* what;
    std::string text;
    StoredBodyError error;
};

// For 3 levels this gives [[[]]], 2 bytes a level. It is well-formed JSON, so depth is the one
// thing wrong with it.
std::string DeepArrays(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') + std::string(static_cast<std::size_t>(levels), ']');
}

class StoredFileTest : public BackendFixture, public ::testing::WithParamInterface<FileCase> {};

TEST_P(StoredFileTest, ACopyPastTheLimitsIsSkippedAndTheRestLoads) {
    const std::string uid = Await(Auth().SignInAnonymously()).UserId;
    const std::string object = "gs://pebblefen-local.appspot.com/SaveData/" + uid + "/latest.zip";
    Await(backend->Storage().PutBytes(object, {1, 2, 3}, {{"PlayerLevel", "3"}}));
    // The metadata file's path contains the uid, which is not known when the table is built, so
    // those rows carry no file name and the path is put together here.
    const bool metadata = *GetParam().file == '\0';
    const fs::path file = metadata ? BackendFolder() / LocalStorage::MetadataFolderName /
                                         "pebblefen-local.appspot.com" / "SaveData" / uid / "latest.zip.json"
                                   : BackendFolder() / GetParam().file;
    // Makes sure that the backend really wrote this file; otherwise the damage would go into a
    // file that nothing reads.
    ASSERT_TRUE(fs::exists(file));
    TestSupport::WriteText(file, GetParam().text);

    // The backend must start again to read its files anew; until then it could answer from memory.
    Restart();
    ASSERT_TRUE(Auth().CurrentUser()) << "the stored sign-in came back";
    EXPECT_EQ(Auth().CurrentUser()->UserId, uid);
    Await(Auth().Reload());  // the server still knows the account and its session
    const StorageMetadata meta = Await(backend->Storage().GetMetadata(object));
    EXPECT_EQ(meta.SizeBytes, 3u);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, NameOf(GetParam().error)));
    EXPECT_TRUE(Lists(backend->Skipped(), GetParam().what,
                      metadata ? "SaveData/" + uid + "/latest.zip" : file.filename().string(), GetParam().error));
    // The records came back from their other copy; an object's metadata has none.
    EXPECT_EQ(meta.CustomMetadata.count("PlayerLevel"), metadata ? 0u : 1u);
}

// The padded account text is 10 bytes over the limit: MaxBytes of filling plus the 10 characters
// around it. The metadata text of MaxBytes + 1 spaces is the smallest size that must be refused.
INSTANTIATE_TEST_SUITE_P(
    Files, StoredFileTest,
    ::testing::Values(
        FileCase{"AccountsTooLarge", "accounts.json", "Account records",
                 "{\"pad\":\"" + std::string(StoredBody::MaxBytes, 'x') + "\"}", StoredBodyError::TooLarge},
        FileCase{"AccountsTooDeep", "accounts.json", "Account records", DeepArrays(100'000), StoredBodyError::TooDeep},
        FileCase{"SessionTooDeep", "session.json", "Stored sign-in", "{\"user\":" + DeepArrays(21) + "}",
                 StoredBodyError::TooDeep},
        FileCase{"SessionNotJson", "session.json", "Stored sign-in", "{\"token\":", StoredBodyError::Malformed},
        FileCase{"MetadataTooDeep", "", "Object metadata", DeepArrays(50'000), StoredBodyError::TooDeep},
        FileCase{"MetadataTooLarge", "", "Object metadata", std::string(StoredBody::MaxBytes + 1, ' '),
                 StoredBodyError::TooLarge}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(StoredAccountRecords, RecordsThatWouldNotReadBackAreNotWritten) {
    BackendTest::TempFolder folder{"accounts"};
    const fs::path file = folder.Path() / AccountStore::FileName;
    AccountStore store(file);
    store.Create();
    store.Save();
    const std::string before = TestSupport::ReadText(file);
    // The name alone is as long as the whole file may be, so with the rest of the record around it
    // the text must pass the limit.
    store.Create().displayName = std::string(StoredBody::MaxBytes, 'n');
    EXPECT_THROW(store.Save(), StoredBodyException);
    // The limit has to be checked before the file is touched. The new store below then finds 1
    // account, since the second existed only in memory.
    EXPECT_EQ(TestSupport::ReadText(file), before);
    EXPECT_EQ(AccountStore(file).AccountCount(), 1u);
}

}  // namespace
