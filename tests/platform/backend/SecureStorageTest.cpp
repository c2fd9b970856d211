// What the backend keeps on disk: owner-only files, tokens in the clear only in the client's
// own session file, and nothing secret in the log.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BackendTestSupport.h"
#include "platform/backend/AccountStore.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/CallableRegistry.h"
#include "platform/backend/IFunctions.h"
#include "platform/backend/OwnerOnlyFile.h"
#include "platform/backend/Secrets.h"

using namespace Backend;
using BackendTest::BackendFixture;
namespace fs = std::filesystem;

namespace {

// The mask keeps the nine read, write and execute bits and drops set-user-id, set-group-id and
// sticky, so results can be compared exactly.
fs::perms Mode(const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; }

// Mode 0600. The checks use equality, so a missing owner bit fails them just as an extra group bit
// does.
constexpr fs::perms OwnerReadWrite = fs::perms::owner_read | fs::perms::owner_write;

class SecureStorageTest : public BackendFixture {};

TEST_F(SecureStorageTest, TheSessionAndAccountFilesAreOwnerOnly) {
    Await(Auth().SignInAnonymously());
    EXPECT_EQ(Mode(backend->Client().SessionFile()), OwnerReadWrite);
    EXPECT_EQ(Mode(BackendFolder() / AccountStore::FileName), OwnerReadWrite);
    // Their backup copies too.
    EXPECT_EQ(Mode(fs::path(backend->Client().SessionFile().string() + ".backup")), OwnerReadWrite);
    EXPECT_EQ(Mode(BackendFolder() / "accounts.json.backup"), OwnerReadWrite);
    // A folder needs the owner's execute bit as well, or the files in it could not be reached:
    // 0700 here against 0600 for files.
    EXPECT_EQ(Mode(BackendFolder()), fs::perms::owner_all);
}

TEST_F(SecureStorageTest, TheServerKeepsOnlyHashesOfTokensAndPasswords) {
    Await(Auth().SignInAnonymously());
    Await(Auth().LinkWithCredential(EmailAuthProvider::GetCredential("cy@example.com", "hunter2-long")));
    const std::string token = backend->Client().SessionToken();
    const std::string custom = backend->Server().CreateCustomToken(Auth().CurrentUser()->UserId);
    // Two hex digits for each byte. The length also gives the last search below its meaning, since
    // find returns 0 for an empty string and would pass with no token at all.
    ASSERT_EQ(token.size(), 64u);  // 32 random bytes

    const std::string accounts = TestSupport::ReadText(BackendFolder() / AccountStore::FileName);
    EXPECT_EQ(accounts.find(token), std::string::npos);
    EXPECT_EQ(accounts.find(custom), std::string::npos);
    EXPECT_EQ(accounts.find("hunter2-long"), std::string::npos);
    // The hash is taken over the 64-character text, not the bytes behind it. Finding it proves
    // that the session really is recorded here, so the absence checks above are not passing on an
    // unrelated file.
    EXPECT_NE(accounts.find(Secrets::Sha256Hex(token)), std::string::npos);
    EXPECT_NE(TestSupport::ReadText(backend->Client().SessionFile()).find(token), std::string::npos);
}

TEST_F(SecureStorageTest, NoTokenCodeOrPasswordReachesTheLog) {
    auto echo = backend->Callables().Register(
        "echo", [](const std::string&, const nlohmann::json& payload) -> nlohmann::json { return payload; });
    Await(Auth().SignInAnonymously());
    const std::string token = backend->Client().SessionToken();
    // Kept in a variable because it is used twice, the second time to provoke the refusal, and
    // because its secret is searched for in the log.
    const Credential code = PlayGames("g-log");
    Await(Auth().LinkWithCredential(code));
    Await(Auth().LinkWithCredential(EmailAuthProvider::GetCredential("di@example.com", "pa55word-xyz")));
    Await(backend->Functions().Call("echo", {{"a", 1}}));
    (void)Failure<AuthException>(Auth().LinkWithCredential(code));  // a used code, refused
    // Brings the backend up again from its files, so the log checks also cover reading the stored
    // session back.
    Restart();

    EXPECT_TRUE(log.NeverMentions(token));
    EXPECT_TRUE(log.NeverMentions(code.Secret()));
    EXPECT_TRUE(log.NeverMentions("pa55word-xyz"));
}

TEST_F(SecureStorageTest, AStoredSessionCopiedInWithAWiderModeIsNarrowedOnLoad) {
    Await(Auth().SignInAnonymously());
    // Mode 0644, what a plain copy often ends up with. Restart then has to narrow it to 0600 and
    // still accept the session, which is why the signed-in user is checked too.
    fs::permissions(backend->Client().SessionFile(),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    Restart();
    EXPECT_EQ(Mode(backend->Client().SessionFile()), OwnerReadWrite);
    EXPECT_TRUE(Auth().CurrentUser().has_value());
}

TEST_F(SecureStorageTest, OwnerOnlyWritesReplaceAStaleTemporaryFileWithAWideMode) {
    const fs::path file = folder.Path() / "secret" / "token.json";
    // Opening an existing file for writing keeps its mode, so a leftover at 0777 that was merely
    // reused and renamed would hand that mode to the final file.
    TestSupport::WriteText(fs::path(file.string() + ".tmp"), "stale");
    fs::permissions(fs::path(file.string() + ".tmp"), fs::perms::all);
    WriteOwnerOnlyFile(file, "fresh");
    EXPECT_EQ(TestSupport::ReadText(file), "fresh");
    EXPECT_EQ(Mode(file), OwnerReadWrite);
    EXPECT_FALSE(fs::exists(fs::path(file.string() + ".tmp")));
}

TEST_F(SecureStorageTest, UnreadableAccountRecordsAreKeptAsideNotOverwritten) {
    Await(Auth().SignInAnonymously());
    // Both copies are torn, so there is no good backup to recover from and zero accounts is the
    // right answer after the restart.
    TestSupport::WriteText(BackendFolder() / AccountStore::FileName, "{ torn");
    TestSupport::WriteText(BackendFolder() / "accounts.json.backup", "{ torn too");
    Restart();
    EXPECT_EQ(backend->Server().Accounts().AccountCount(), 0u);
    // Each unreadable file gets its own number, the main one first and then the backup, so neither
    // overwrites the other.
    EXPECT_EQ(TestSupport::ReadText(BackendFolder() / "accounts.json.corrupt-1"), "{ torn");
    EXPECT_EQ(TestSupport::ReadText(BackendFolder() / "accounts.json.corrupt-2"), "{ torn too");
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "[Backend] Account records in 'accounts.json' unreadable"));
}

TEST(Secrets, TokensAndIdsAreRandomAndOfTheAskedSize) {
    EXPECT_NE(Secrets::RandomToken(), Secrets::RandomToken());
    // RandomToken counts bytes, so 16 gives 32 hex digits, while RandomId below counts characters
    // and 40 gives 40.
    EXPECT_EQ(Secrets::RandomToken(16).size(), 32u);
    const std::string id = Secrets::RandomId(40);
    EXPECT_EQ(id.size(), 40u);
    // The parameter is unsigned char because isalnum is undefined for negative values, which a
    // plain char can hold.
    EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c); }));
    EXPECT_EQ(Secrets::Sha256Hex("abc"), "ba7636373b41d9e2f21ad155e806639ad2ece9a3b7841b1c721466f4d865d212");
    // The same password with a different second argument must hash differently, so equal passwords
    // do not show up as equal records.
    EXPECT_NE(Secrets::HashPassword("pw", "aa"), Secrets::HashPassword("pw", "bb"));
}

}  // namespace
