// The documents as the game reaches them: each call carries the signed-in account's ID token, the
// server takes the caller from the token (never from the path), support writes with its key.
#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "platform/backend/DocumentException.h"
#include "platform/backend/DocumentServer.h"
#include "platform/backend/IDocumentDatabase.h"
#include "platform/backend/LocalServer.h"

using namespace Backend;
using BackendTest::BackendFixture;

namespace {

// Exercises the document database from two sides of one backend: the game's side, through
// references that act as the signed-in account, and the support side, through a key that may write
// what a player may not. The fixture signs in an anonymous account and creates the key before each
// test body, so a test plants commands as support and then tries to read or change them as a
// player. Refusals are compared by error code, and stored fields are read back through support to
// show that nothing changed. The last tests build SupportIdentity directly from a folder and a
// lookup function, without the fixture.
class DocumentsTest : public BackendFixture {
protected:
    DocumentsTest() {
        uid = Await(Auth().SignInAnonymously()).UserId;
        key = SupportIdentity::CreateKey(BackendFolder());
    }

    IDocumentDatabase& Db() { return backend->Documents(); }
    // Opens a new support handle on each call, so the key is checked again each time; a test that
    // withdraws the key has to keep an earlier handle to test that case.
    SupportDocuments Support() { return backend->DocumentsServer().Support(key); }
    CollectionReference Commands(const std::string& owner) {
        return Db().Collection("users").Document(owner).Collection("commands");
    }
    std::string AddCommand(const std::string& owner, Fields fields) {
        return Support().Add("users/" + owner + "/commands", fields);
    }

    std::string uid;
    std::string key;
};

TEST_F(DocumentsTest, APlayerReadsItsOwnCommandsByFieldAndMarksThem) {
    const std::string first =
        AddCommand(uid, {{"CommandType", 2}, {"Id", "Gems"}, {"Quantity", 50}, {"IsProcessed", false}});
    AddCommand(uid, {{"CommandType", 8}, {"IsProcessed", true}});
    const std::string third = AddCommand(uid, {{"CommandType", 4}, {"Id", "Hat"}, {"IsProcessed", false}});

    // The filter drops the second command, and the other two are expected in the order they were
    // added although the query names no order.
    const QuerySnapshot open = Await(Commands(uid).WhereEqualTo("IsProcessed", false).GetSnapshotAsync());
    ASSERT_EQ(open.Documents.size(), 2u);
    EXPECT_EQ(open.Documents[0].Id(), first);
    EXPECT_EQ(open.Documents[1].Id(), third);
    const DocumentSnapshot& gems = open.Documents[0];
    EXPECT_EQ(gems.GetInteger("Quantity"), 50);
    EXPECT_EQ(gems.GetString("Id"), "Gems");
    // The typed getters answer with an empty optional both for a missing field and for a kind
    // mismatch: the stored number 50 is not turned into the text "50".
    EXPECT_EQ(gems.GetInteger("Level"), std::nullopt) << "a field the document lacks";
    EXPECT_EQ(gems.GetString("Quantity"), std::nullopt) << "a field of another kind";

    // The player may write back its own command with IsProcessed set and further fields added, as
    // long as Quantity stays at 50; a raised Quantity is refused in a later test.
    Await(gems.Reference.SetAsync({{"CommandType", 2},
                                   {"CommandAction", 0},
                                   {"Id", "Gems"},
                                   {"Level", 0},
                                   {"Quantity", 50},
                                   {"IsProcessed", true},
                                   {"Updated", DocumentValue::Time(clock.UtcNow())}}));
    EXPECT_EQ(Await(Commands(uid).WhereEqualTo("IsProcessed", false).GetSnapshotAsync()).Documents.size(), 1u);
    EXPECT_EQ(Await(gems.Reference.GetSnapshotAsync()).GetBool("IsProcessed"), true);
}

TEST_F(DocumentsTest, TheCallerIsTheTokensAccountWhateverThePathNames) {
    const std::string mine = uid;
    // From here the client's token belongs to `other`, while the paths below still name `mine`.
    Auth().SignOut();
    const std::string other = Await(Auth().SignInAnonymously()).UserId;
    const std::string command = AddCommand(mine, {{"CommandType", 2}, {"IsProcessed", false}});

    EXPECT_EQ(CodeOf(Commands(mine).GetSnapshotAsync()), DocumentErrorCode::PermissionDenied);
    EXPECT_EQ(CodeOf(Commands(mine).Document(command).GetSnapshotAsync()), DocumentErrorCode::PermissionDenied);
    EXPECT_EQ(CodeOf(Commands(mine).Document(command).SetAsync({{"IsProcessed", true}})),
              DocumentErrorCode::PermissionDenied);
    // The same kind of query under the caller's own id succeeds with no documents, so the refusals
    // above come from ownership and not from the shape of the request.
    EXPECT_TRUE(Await(Commands(other).GetSnapshotAsync()).Documents.empty());
    EXPECT_EQ(Support().Get("users/" + mine + "/commands/" + command)->fields.at("IsProcessed"), false);
}

TEST_F(DocumentsTest, APlayerCreatesNoCommandAndRaisesNoQuantity) {
    EXPECT_EQ(CodeOf(Commands(uid).Document("mine").SetAsync(
                  {{"CommandType", 2}, {"Quantity", 999}, {"IsProcessed", false}})),
              DocumentErrorCode::PermissionDenied);
    const std::string command =
        AddCommand(uid, {{"CommandType", 2}, {"Id", "Gems"}, {"Quantity", 5}, {"IsProcessed", false}});
    EXPECT_EQ(CodeOf(Commands(uid).Document(command).UpdateAsync({{"Quantity", 5000}})),
              DocumentErrorCode::PermissionDenied);
    EXPECT_EQ(CodeOf(Commands(uid).Document(command).DeleteAsync()), DocumentErrorCode::PermissionDenied);
    // Reading an absent document of one's own is no error: the snapshot comes back with Exists
    // false, which also shows that the refused create stored nothing.
    EXPECT_FALSE(Await(Commands(uid).Document("mine").GetSnapshotAsync()).Exists);
    EXPECT_EQ(Support().Get("users/" + uid + "/commands/" + command)->fields.at("Quantity"), 5);
}

TEST_F(DocumentsTest, WithoutAValidTokenNothingIsServed) {
    AddCommand(uid, {{"IsProcessed", false}});
    try {
        // Goes to the server directly, because the client would attach its own valid token.
        backend->DocumentsServer().Query("id-" + std::string(64, 'f'), "users/" + uid + "/commands", std::nullopt);
        ADD_FAILURE() << "served a made-up token";
    } catch (const DocumentException& e) {
        EXPECT_EQ(e.Code(), DocumentErrorCode::Unauthenticated);
    }
    Auth().SignOut();
    EXPECT_EQ(CodeOf(Commands(uid).GetSnapshotAsync()), DocumentErrorCode::Unauthenticated);
}

TEST_F(DocumentsTest, AKeptTokenTheServerRefusesIsRenewedOnce) {
    AddCommand(uid, {{"IsProcessed", false}});
    Await(Auth().GetIdToken(false));  // kept by the client
    // Every new token counts against the session's limit. With a limit of 3, issuing three more
    // pushes out the one the client holds, and the client is not told.
    for (std::size_t i = 0; i < AccountStore::MaxIdTokensPerSession; ++i)
        backend->Server().IssueIdToken(backend->Client().SessionToken());  // the kept one is ended
    // Succeeds only if the client answers the refusal by fetching a new token and asking again.
    EXPECT_EQ(Await(Commands(uid).GetSnapshotAsync()).Documents.size(), 1u);
}

TEST_F(DocumentsTest, AnInjectedFailureLeavesTheDocumentAsItWas) {
    const std::string command = AddCommand(uid, {{"CommandType", 2}, {"Quantity", 5}, {"IsProcessed", false}});
    Config().operations[Operations::SetDocument] = {1.0, "offline", -1};
    EXPECT_EQ(CodeOf(Commands(uid).Document(command).SetAsync({{"IsProcessed", true}})),
              DocumentErrorCode::Unavailable);
    // Read through support, so this is the stored value and not one the client remembered.
    EXPECT_EQ(Support().Get("users/" + uid + "/commands/" + command)->fields.at("IsProcessed"), false);
}

TEST_F(DocumentsTest, OnlyTheServersSupportKeyIsSupport) {
    EXPECT_NO_THROW(Support());
    // True only for PermissionDenied; an accepted key or any other document error gives false and
    // fails the expectation.
    auto refused = [&](const std::string& attempt) {
        try {
            backend->DocumentsServer().Support(attempt);
        } catch (const DocumentException& e) {
            return e.Code() == DocumentErrorCode::PermissionDenied;
        }
        return false;
    };
    EXPECT_TRUE(refused("sk-" + std::string(64, '0')));
    EXPECT_TRUE(refused(""));
    // Opened while the key is still valid, to show below that an open handle loses its rights
    // along with the key.
    SupportDocuments support = Support();
    std::filesystem::remove(BackendFolder() / SupportIdentity::FileName);  // the key is withdrawn
    EXPECT_TRUE(refused(key));
    EXPECT_THROW(support.Add("users/" + uid + "/commands", {{"IsProcessed", false}}), DocumentException);
    EXPECT_TRUE(Await(Commands(uid).GetSnapshotAsync()).Documents.empty());
}

TEST(SupportIdentityTest, WithoutASettingNobodyIsSupport) {
    BackendTest::TempFolder folder{"support"};
    auto none = [](const char*) -> const char* { return nullptr; };
    const SupportIdentity identity(folder.Path(), none);
    EXPECT_FALSE(identity.IsSetUp());
    EXPECT_FALSE(identity.Accepts("sk-anything-at-all-0000"));
}

TEST(SupportIdentityTest, AKeyFromTheEnvironmentCountsUnlessItIsTooShort) {
    BackendTest::TempFolder folder{"support"};
    BackendTest::LogCapture log;
    auto longKey = [](const char*) -> const char* { return "a-support-key-of-some-length"; };
    EXPECT_TRUE(SupportIdentity(folder.Path(), longKey).Accepts("a-support-key-of-some-length"));
    // Differs from the right key only in the case of the last letter.
    EXPECT_FALSE(SupportIdentity(folder.Path(), longKey).Accepts("a-support-key-of-some-lengtH"));
    auto shortKey = [](const char*) -> const char* { return "short"; };
    EXPECT_FALSE(SupportIdentity(folder.Path(), shortKey).IsSetUp());
    // A key that is too short counts as no key at all, so even an exact match is refused.
    EXPECT_FALSE(SupportIdentity(folder.Path(), shortKey).Accepts("short"));
}

TEST(SupportIdentityTest, TheServerKeepsOnlyTheKeysHash) {
    BackendTest::TempFolder folder{"support"};
    const std::string key = SupportIdentity::CreateKey(folder.Path());
    const std::string stored = TestSupport::ReadText(folder.Path() / SupportIdentity::FileName);
    EXPECT_EQ(stored.find(key), std::string::npos);
    // A fresh identity with no environment key accepts it, so what the file holds is enough to
    // check a key without containing it.
    EXPECT_TRUE(SupportIdentity(folder.Path(), [](const char*) -> const char* { return nullptr; }).Accepts(key));
    TestSupport::WriteText(folder.Path() / SupportIdentity::FileName, "not a hash");
    EXPECT_FALSE(SupportIdentity(folder.Path(), [](const char*) -> const char* { return nullptr; }).Accepts(key));
}

}  // namespace
