// Deleting an account takes the player's cloud files and documents with it, by the client's
// deletion and by the callable "deleteMyAccount" alike, and leaves every other player's alone;
// signing in again before a deletion proves only the current account.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/backend/BackendErrors.h"
#include "platform/backend/BackendTestSupport.h"
#include "platform/backend/DocumentPath.h"
#include "platform/backend/DocumentServer.h"
#include "platform/backend/DocumentStore.h"
#include "platform/backend/IFunctions.h"
#include "platform/backend/IStorage.h"
#include "platform/backend/LocalStorage.h"
#include "platform/backend/StorageException.h"

namespace {

constexpr const char* Bucket = "gs://pebblefen-local.appspot.com/";

// Gives both deletion paths the same player data and checks it on the server's side: accounts and
// documents through the server objects, files on disk. Nothing is checked through the client's own
// storage or document calls, which would depend on who is signed in.
class AccountDeletionTest : public BackendTest::BackendFixture {
protected:
    // A signed-in player with a cloud save and documents; stays signed in; returns its id.
    std::string PlayerWithData() {
        const std::string uid = Await(Auth().SignInAnonymously()).UserId;
        Await(backend->Storage().PutBytes(Save(uid), {1, 2, 3}));
        Write("users/" + uid);
        // A document nested below the player's own one, so a deletion that removes just
        // "users/<uid>" and not what lies under it is caught.
        Write("users/" + uid + "/commands/c1");
        return uid;
    }
    static std::string Save(const std::string& uid) { return std::string(Bucket) + "SaveData/" + uid + "/latest.zip"; }
    // Writes straight into the server's store, without a client call. The parsed path is
    // dereferenced unchecked, so it must be a valid document path.
    void Write(const std::string& path) {
        backend->DocumentsServer().Store().Write(*Backend::DocumentPath::Parse(path),
                                                 Backend::DocumentStore::WriteKind::Set, {{"level", 3}},
                                                 clock.UtcNow());
    }
    bool Has(const std::string& path) {
        return backend->DocumentsServer().Store().Get(*Backend::DocumentPath::Parse(path)).has_value();
    }
    bool HasSave(const std::string& uid) {
        return std::filesystem::exists(BackendFolder() / "storage" / "pebblefen-local.appspot.com" / "SaveData" / uid /
                                       "latest.zip");
    }
};

TEST_F(AccountDeletionTest, TheCallableDeletesTheCallerWithItsFilesAndDocuments) {
    const std::string other = PlayerWithData();
    Auth().SignOut();
    const std::string uid = PlayerWithData();
    // Shows that the save is found before the deletion, which gives its absence afterwards a
    // meaning.
    ASSERT_TRUE(HasSave(uid));

    // The payload is empty: the account to delete comes from the caller's session, not from an
    // argument.
    Await(backend->Functions().Call("deleteMyAccount", nlohmann::json::object()));
    EXPECT_EQ(backend->Server().Accounts().Find(uid), nullptr);
    EXPECT_FALSE(HasSave(uid));
    EXPECT_FALSE(Has("users/" + uid));
    EXPECT_FALSE(Has("users/" + uid + "/commands/c1"));
    EXPECT_THROW(Await(Auth().Reload()), Backend::AuthException) << "its session ended with it";

    EXPECT_TRUE(HasSave(other)) << "another player's data stays";
    EXPECT_TRUE(Has("users/" + other));
    EXPECT_TRUE(Has("users/" + other + "/commands/c1"));
}

TEST_F(AccountDeletionTest, TheClientsDeletionRemovesTheDataToo) {
    const std::string uid = PlayerWithData();
    Await(Auth().DeleteUser());
    EXPECT_FALSE(Auth().CurrentUser());
    EXPECT_FALSE(HasSave(uid));
    EXPECT_FALSE(Has("users/" + uid));
}

// "g-other" is linked elsewhere and "g-nobody" was never linked here, yet both are refused with
// the same error.
TEST_F(AccountDeletionTest, SigningInAgainProvesOnlyTheCurrentAccount) {
    OtherAccountWith(PlayGames("g-other"));
    Await(Auth().SignInAnonymously());
    Await(Auth().LinkWithCredential(PlayGames("g-mine")));
    Await(Auth().Reauthenticate(PlayGames("g-mine")));
    EXPECT_EQ(Failure<Backend::AuthException>(Auth().Reauthenticate(PlayGames("g-other"))).Error(),
              Backend::AuthError::InvalidCredential);
    EXPECT_EQ(Failure<Backend::AuthException>(Auth().Reauthenticate(PlayGames("g-nobody"))).Error(),
              Backend::AuthError::InvalidCredential);
    EXPECT_TRUE(Auth().CurrentUser()) << "a refused proof changes nothing";
}

// As a folder name under SaveData, ".." would climb out of it, an empty id would mean the folder
// of all players, and "a/b" would reach a level deeper.
TEST_F(AccountDeletionTest, ARemovalNeverReachesBeyondThePlayersFolder) {
    EXPECT_THROW(backend->StorageServer().RemoveUserData(".."), std::invalid_argument);
    EXPECT_THROW(backend->StorageServer().RemoveUserData(""), std::invalid_argument);
    EXPECT_THROW(backend->StorageServer().RemoveUserData("a/b"), std::invalid_argument);
}

}  // namespace
