// Cloud files on the local backend: only a signed-in caller reads them, a player reads and
// writes its own save folders only, every object keeps its metadata, and no address reaches
// outside the storage folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BackendTestSupport.h"
#include "platform/backend/IStorage.h"
#include "platform/backend/LocalStorage.h"
#include "platform/backend/StorageAddress.h"
#include "platform/backend/StorageException.h"
#include "platform/backend/SupportIdentity.h"

using namespace Backend;
using BackendTest::BackendFixture;

namespace {

constexpr const char* Bucket = "gs://pebblefen-local.appspot.com/";

// Copies the characters one for one, so text put in with Put or Publish can be compared directly
// with the byte vector that GetBytes hands back.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class StorageTest : public BackendFixture {
protected:
    IStorage& Storage() { return backend->Storage(); }
    // Takes a path below Bucket, without a leading slash because Bucket ends in one. The default
    // limit of 0 does not mean zero bytes: the tests read whole files with it. A failed read
    // throws out of Await, so use GetFailure where a refusal is expected.
    std::vector<std::uint8_t> Get(const std::string& path, std::size_t limit = 0) {
        return Await(Storage().GetBytes(Bucket + path, limit));
    }
    // Uploads as whoever is signed in at that moment, so a test that needs another player's file
    // must sign in as that player first. The returned metadata is the upload's own answer, not a
    // second read.
    StorageMetadata Put(const std::string& path, const std::string& text, StorageMetadata::CustomMap custom = {}) {
        return Await(Storage().PutBytes(Bucket + path, Bytes(text), std::move(custom)));
    }
    // Takes the whole address, unlike Get, so that a test can pass a malformed one or one in
    // another bucket. Failure expects the call to end in a StorageException, whose code is what
    // the tests compare.
    StorageErrorCode GetFailure(const std::string& url) {
        return Failure<StorageException>(Storage().GetBytes(url)).Code();
    }
    StorageErrorCode PutFailure(const std::string& url) {
        return Failure<StorageException>(Storage().PutBytes(url, Bytes("x"))).Code();
    }
    // The tests rely on a sign-in after SignOut making a new account with its own id; that is how
    // they get two players out of one backend.
    std::string SignIn() { return Await(Auth().SignInAnonymously()).UserId; }
};

TEST_F(StorageTest, ASignedInCallerReadsAPublishedFile) {
    // Publish goes through the server side and needs no session, which is why it can come before
    // SignIn and can fill folders a player may not write.
    backend->StorageServer().Publish(std::string(Bucket) + "Feed/news.json", "{\"entries\":[]}");
    SignIn();
    EXPECT_EQ(Get("Feed/news.json"), Bytes("{\"entries\":[]}"));
    // Pins the layout on disk: the bucket name is a folder under storage, and each segment of the
    // path is a folder or file below that. Other tests build file paths by hand from this layout.
    EXPECT_TRUE(
        std::filesystem::exists(BackendFolder() / "storage" / "pebblefen-local.appspot.com" / "Feed" / "news.json"));
}

TEST_F(StorageTest, NobodySignedInReadsOrWritesNothing) {
    // The file has to exist, so that the refusal below is about the missing session and can't be
    // mistaken for a missing object.
    backend->StorageServer().Publish(std::string(Bucket) + "Feed/news.json", "{}");
    EXPECT_EQ(GetFailure(std::string(Bucket) + "Feed/news.json"), StorageErrorCode::Unauthenticated);
    EXPECT_EQ(PutFailure(std::string(Bucket) + "SaveData/anyone/latest.zip"), StorageErrorCode::Unauthenticated);
}

TEST_F(StorageTest, UploadsGoOnlyIntoTheCallersOwnSaveFolder) {
    // The first account uploads and signs out before the second one signs in. Without the SignOut
    // there would be no certainty of two different ids, and the refusals below would prove
    // nothing.
    const std::string victim = SignIn();
    Put("SaveData/" + victim + "/latest.zip", "victim's save");
    Auth().SignOut();

    const std::string me = SignIn();
    Put("SaveData/" + me + "/latest.zip", "my save");
    EXPECT_EQ(Get("SaveData/" + me + "/latest.zip"), Bytes("my save"));
    EXPECT_EQ(PutFailure(std::string(Bucket) + "SaveData/" + victim + "/latest.zip"), StorageErrorCode::Unauthorized);
    EXPECT_EQ(PutFailure(std::string(Bucket) + "Feed/news.json"), StorageErrorCode::Unauthorized);
    // Here the address is the bucket followed directly by the id, so the id is the last segment, a
    // file name, and gives no right to write.
    EXPECT_EQ(PutFailure(std::string(Bucket) + me), StorageErrorCode::Unauthorized)
        << "the id as a file name is no folder";
    // Read straight from disk, because the session now belongs to the second player, who may not
    // read this file through Storage.
    EXPECT_EQ(TestSupport::ReadText(BackendFolder() / "storage" / "pebblefen-local.appspot.com" / "SaveData" / victim /
                                    "latest.zip"),
              "victim's save");
}

TEST_F(StorageTest, AnUploadReplacesTheObjectWhole) {
    const std::string me = SignIn();
    // The longer text goes first on purpose: 27 bytes, then 5. A write over the old bytes that did
    // not cut the file would leave 22 old bytes behind "short", and the next check would see them.
    Put("SaveData/" + me + "/latest.zip", "a much longer first version");
    Put("SaveData/" + me + "/latest.zip", "short");
    EXPECT_EQ(Get("SaveData/" + me + "/latest.zip"), Bytes("short"));
    // Each entry adds 1 if it is a regular file and 0 if not. A total of 1 also means that the
    // object's metadata is not kept beside it in this folder.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(BackendFolder() / "storage" /
                                                                 "pebblefen-local.appspot.com" / "SaveData" / me))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

TEST_F(StorageTest, MissingObjectsSizeLimitsAndInjectedFailuresComeOutOfTheTask) {
    SignIn();
    // Exactly 100 bytes, so that the limits 100 and 99 below fall on either side of the boundary.
    backend->StorageServer().Publish(std::string(Bucket) + "Feed/big.png", std::string(100, 'x'));
    EXPECT_EQ(GetFailure(std::string(Bucket) + "Feed/none.png"), StorageErrorCode::ObjectNotFound);
    // Publishing big.png made Feed a real folder on disk, so a bare check that the path exists
    // would wrongly find something here.
    EXPECT_EQ(GetFailure(std::string(Bucket) + "Feed"), StorageErrorCode::ObjectNotFound) << "a folder is no object";
    // The limit is inclusive: 100 bytes pass with a limit of 100 and fail with 99.
    EXPECT_EQ(Get("Feed/big.png", 100).size(), 100u);
    EXPECT_EQ(Failure<StorageException>(backend->Storage().GetBytes(std::string(Bucket) + "Feed/big.png", 99)).Code(),
              StorageErrorCode::DownloadSizeExceeded);

    // The same object was read a moment ago, so the failure below can come only from this injected
    // entry. It reaches the caller as a storage error code, not as the injected text.
    Config().operations[Operations::Download] = {2.0, "offline", -1};
    EXPECT_EQ(GetFailure(std::string(Bucket) + "Feed/big.png"), StorageErrorCode::RetryLimitExceeded);
}

// Legend: an address that must be refused before anything is read or written.
class StorageAddressTest : public StorageTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(StorageAddressTest, IsRefusedWithoutTouchingAnyFile) {
    // Signing in first matters: without a session the calls could fail as Unauthenticated, and the
    // address check would not be what is tested.
    const std::string me = SignIn();
    std::string url = GetParam();
    // The parameters are fixed before any account exists, so the id is filled in here. Each pass
    // searches from the start again, which ends because an id does not itself contain the
    // placeholder.
    for (auto at = url.find("{me}"); at != std::string::npos; at = url.find("{me}")) url.replace(at, 4, me);
    EXPECT_FALSE(StorageAddress::Parse(url));
    EXPECT_EQ(GetFailure(url), StorageErrorCode::InvalidUrl);
    EXPECT_EQ(PutFailure(url), StorageErrorCode::InvalidUrl);
    // Stronger than finding no file: not even the storage folder may have been created, so both
    // calls must refuse before they prepare any path. This holds only while nothing earlier in the
    // test publishes or uploads.
    EXPECT_FALSE(std::filesystem::exists(BackendFolder() / "storage")) << url;
}

// Each address breaks one rule: wrong scheme, no object path, empty bucket, dots as a bucket or
// segment, an empty segment, a backslash, a zero character, a query or a fragment. In the climbing
// case, four steps up from storage/b/SaveData/{me} would put "escape" in the backend folder,
// beside storage. The zero character is added to a std::string because a plain literal would end
// at it.
INSTANTIATE_TEST_SUITE_P(Addresses, StorageAddressTest,
                         ::testing::Values("https://pebblefen-local.appspot.com/Feed/news.json",
                                           "gs://pebblefen-local.appspot.com", "gs://pebblefen-local.appspot.com/",
                                           "gs:///Feed/news.json", "gs://../{me}/x",
                                           "gs://b/SaveData/{me}/../../../../escape", "gs://b/SaveData/{me}/./x",
                                           "gs://b/SaveData//{me}/x", "gs://b/SaveData/{me}/",
                                           "gs://b/SaveData/{me}/..\\..\\x",
                                           std::string("gs://b/SaveData/{me}/x") + '\0' + "y",
                                           "gs://b/SaveData/{me}/x?alt=media", "gs://b/SaveData/{me}/x#frag"));

TEST(StorageAddressParse, SplitsBucketAndSegments) {
    // The bucket ends at the first slash after the scheme. Path joins the segments again without
    // the bucket and without a leading slash, the same form that StorageMetadata::Path has.
    const auto address = StorageAddress::Parse("gs://pebblefen-local.appspot.com/Feed/img/sun.png");
    ASSERT_TRUE(address);
    EXPECT_EQ(address->bucket, "pebblefen-local.appspot.com");
    EXPECT_EQ(address->segments, (std::vector<std::string>{"Feed", "img", "sun.png"}));
    EXPECT_EQ(address->Path(), "Feed/img/sun.png");
}

// ---- Metadata ----

TEST_F(StorageTest, AnUploadGivesBackWhatTheStoreHoldsAndTheMetadataReadsTheSame) {
    const std::string me = SignIn();
    const auto stored =
        Put("SaveData/" + me + "/latest.zip", "archive bytes", {{"PlayerLevel", "7"}, {"InstallId", "abc"}});
    EXPECT_EQ(stored.Bucket, "pebblefen-local.appspot.com");
    EXPECT_EQ(stored.Path, "SaveData/" + me + "/latest.zip");
    EXPECT_EQ(stored.Name, "latest.zip");
    // "archive bytes" is 13 characters, and the size counts the content alone, without the custom
    // map.
    EXPECT_EQ(stored.SizeBytes, 13u);
    EXPECT_EQ(stored.Md5Hash, Md5Base64(Bytes("archive bytes")));
    // An exact match is possible because the store takes its time from the test's clock, which
    // nothing moves between the upload and this check.
    EXPECT_EQ(stored.UpdatedTime, clock.UtcNow());
    EXPECT_EQ(stored.CustomMetadata, (StorageMetadata::CustomMap{{"InstallId", "abc"}, {"PlayerLevel", "7"}}));

    // Asks again through a separate call, so that these values come from what was stored and not
    // from the upload's answer.
    const auto read = Await(Storage().GetMetadata(std::string(Bucket) + "SaveData/" + me + "/latest.zip"));
    EXPECT_EQ(read.SizeBytes, stored.SizeBytes);
    EXPECT_EQ(read.Md5Hash, stored.Md5Hash);
    EXPECT_EQ(read.UpdatedTime, stored.UpdatedTime);
    EXPECT_EQ(read.CustomMetadata, stored.CustomMetadata);
}

TEST_F(StorageTest, AReplacementMovesTheUpdateTimeKeepsTheCreationAndReplacesTheCustomMap) {
    const std::string me = SignIn();
    const auto first = Put("SaveData/" + me + "/latest.zip", "one", {{"A", "1"}});
    // One millisecond is the smallest step checked, so a store that kept its times in whole
    // seconds would fail the difference below.
    clock.SetUtc(clock.UtcNow() + std::chrono::milliseconds(1));
    const auto second = Put("SaveData/" + me + "/latest.zip", "two!", {{"B", "2"}});
    EXPECT_EQ(second.CreationTime, first.CreationTime);
    EXPECT_EQ(second.UpdatedTime - first.UpdatedTime, std::chrono::milliseconds(1));
    // The key "A" must be gone: a new upload replaces the custom map and does not merge into it.
    EXPECT_EQ(second.CustomMetadata, (StorageMetadata::CustomMap{{"B", "2"}}));
    EXPECT_EQ(second.SizeBytes, 4u);
}

TEST_F(StorageTest, MetadataLeftFromEarlierContentIsNotReportedForTheNewContent) {
    const std::string me = SignIn();
    Put("SaveData/" + me + "/latest.zip", "old", {{"PlayerLevel", "3"}});
    // The content changed without its metadata (a crash between the two renames).
    std::ofstream(BackendFolder() / "storage" / "pebblefen-local.appspot.com" / "SaveData" / me / "latest.zip",
                  std::ios::binary | std::ios::trunc)
        << "newer";
    // Size and hash must describe the 5 bytes now on disk, not the 3 of "old". The custom map
    // can't be worked out from the content, so it is dropped and not credited to bytes it was not
    // uploaded with.
    const auto meta = Await(Storage().GetMetadata(std::string(Bucket) + "SaveData/" + me + "/latest.zip"));
    EXPECT_EQ(meta.SizeBytes, 5u);
    EXPECT_EQ(meta.Md5Hash, Md5Base64(Bytes("newer")));
    EXPECT_TRUE(meta.CustomMetadata.empty());
}

TEST_F(StorageTest, DeleteListAndDownloadAddressActOnTheCallersOwnObjects) {
    const std::string me = SignIn();
    const std::string mine = std::string(Bucket) + "SaveData/" + me;
    // Uploaded out of order, so that the order of the list below can't simply be the order of
    // arrival.
    Put("SaveData/" + me + "/Snapshot2.zip", "two");
    Put("SaveData/" + me + "/Snapshot1.zip", "one");
    Put("SaveData/" + me + "/latest.zip", "latest");

    auto listed = Await(Storage().List(mine));
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].Name, "Snapshot1.zip");
    // Names are in byte order, where capital letters come before small ones: "Snapshot1.zip",
    // "Snapshot2.zip", "latest.zip". An order that ignored case would put "latest.zip" first.
    EXPECT_EQ(listed[2].Name, "latest.zip");

    const std::string address = Await(Storage().GetDownloadUrl(mine + "/latest.zip"));
    ASSERT_EQ(address.rfind("file://", 0), 0u) << address;
    EXPECT_EQ(TestSupport::ReadText(address.substr(7)), "latest");

    Await(Storage().Delete(mine + "/Snapshot1.zip"));
    EXPECT_EQ(Await(Storage().List(mine)).size(), 2u);
    EXPECT_EQ(Failure<StorageException>(Storage().Delete(mine + "/Snapshot1.zip")).Code(),
              StorageErrorCode::ObjectNotFound);
    EXPECT_EQ(Failure<StorageException>(Storage().GetMetadata(mine + "/Snapshot1.zip")).Code(),
              StorageErrorCode::ObjectNotFound);
    EXPECT_EQ(Failure<StorageException>(Storage().GetDownloadUrl(mine + "/Snapshot1.zip")).Code(),
              StorageErrorCode::ObjectNotFound);
    // A folder that does not exist lists as empty and does not fail, unlike the calls above that
    // name a single missing object.
    EXPECT_TRUE(Await(Storage().List(std::string(Bucket) + "SaveData/" + me + "/none")).empty());
}

TEST_F(StorageTest, AnOperationSlowerThanTheClientsRetryTimeGivesUpAfterIt) {
    const std::string me = SignIn();
    Storage().SetMaxUploadRetryTime(5);
    Storage().SetMaxOperationRetryTime(2);
    // The first number is how many seconds the operation takes. An upload of 30 seconds is far
    // past the limit of 5, and a metadata read of 3 seconds is just past its own limit of 2.
    Config().operations[Operations::Upload] = {30.0, "", -1};
    Config().operations[Operations::GetMetadata] = {3.0, "", -1};
    const double start = time.gameTime;
    EXPECT_EQ(PutFailure(std::string(Bucket) + "SaveData/" + me + "/latest.zip"), StorageErrorCode::RetryLimitExceeded);
    // The caller gets its error when the limit runs out, after about 5 seconds of game time, and
    // does not wait for the full 30. The tolerance leaves room for the steps in which time
    // advances.
    EXPECT_NEAR(time.gameTime - start, 5.0, 0.5);
    EXPECT_EQ(
        Failure<StorageException>(Storage().GetMetadata(std::string(Bucket) + "SaveData/" + me + "/latest.zip")).Code(),
        StorageErrorCode::RetryLimitExceeded);
    // 4 seconds fits within the upload limit of 5, so a slow upload still succeeds. It would fail
    // under the limit of 2, which shows that the two limits are separate.
    Config().operations[Operations::Upload] = {4.0, "", -1};
    EXPECT_EQ(Put("SaveData/" + me + "/latest.zip", "in time").SizeBytes, 7u);
}

// ---- Who may do what ----

enum class Op { Read, Write, Metadata, Delete, List, Url };

// One row of the access table. The bucket comes last and has a default, so that rows for the usual
// bucket can leave it out.
struct AccessCase {
    const char* legend;
    Op op;
    const char* path;  // below the bucket; {me} is the caller, {other} another player
    // None means that the operation must complete; any other value must come as the code of a
    // StorageException.
    StorageErrorCode expected;
    const char* bucket = nullptr;  // another bucket, when set
};

class StorageAccessTest : public StorageTest, public ::testing::WithParamInterface<AccessCase> {};

TEST_P(StorageAccessTest, IsDecidedByTheSessionsOwnAccount) {
    const AccessCase& c = GetParam();
    // Each player uploads its own save in its own session, as nobody else may write it. The
    // restore archives are published by the server, because a player may not write those even for
    // itself.
    const std::string other = SignIn();
    Put("SaveData/" + other + "/latest.zip", "other's save");
    Auth().SignOut();
    const std::string me = SignIn();
    Put("SaveData/" + me + "/latest.zip", "my save");
    backend->StorageServer().Publish(std::string(Bucket) + "Feed/news.json", "{}");
    backend->StorageServer().Publish(std::string(Bucket) + "SaveRestore/" + me + "/restore.zip", "mine");
    backend->StorageServer().Publish(std::string(Bucket) + "SaveRestore/" + other + "/restore.zip", "theirs");

    std::string path = c.path;
    for (auto at = path.find("{me}"); at != std::string::npos; at = path.find("{me}")) path.replace(at, 4, me);
    for (auto at = path.find("{other}"); at != std::string::npos; at = path.find("{other}")) path.replace(at, 7, other);
    const std::string url = (c.bucket ? std::string("gs://") + c.bucket + "/" : std::string(Bucket)) + path;

    // Stays None when nothing is thrown, which is what the permitted rows expect. Any exception
    // other than a StorageException leaves the try block and fails the test.
    StorageErrorCode got = StorageErrorCode::None;
    try {
        switch (c.op) {
            case Op::Read: Await(Storage().GetBytes(url)); break;
            case Op::Write: Await(Storage().PutBytes(url, Bytes("new"))); break;
            case Op::Metadata: Await(Storage().GetMetadata(url)); break;
            case Op::Delete: Await(Storage().Delete(url)); break;
            case Op::List: Await(Storage().List(url)); break;
            case Op::Url: Await(Storage().GetDownloadUrl(url)); break;
        }
    } catch (const StorageException& e) {
        got = e.Code();
    }
    EXPECT_EQ(got, c.expected) << c.legend;
    // After a refusal all files must be as they were set up. Permitted rows skip this, since some
    // change those very files: "own save: delete" removes latest.zip.
    if (c.expected != StorageErrorCode::None) {
        EXPECT_EQ(Get("SaveData/" + me + "/latest.zip"), Bytes("my save")) << c.legend;
        Auth().SignOut();
        // Returns to the existing account by its id. Another anonymous sign-in would make a third
        // player, who could not read this save.
        Await(Auth().SignInWithCustomToken(backend->Server().CreateCustomToken(other)));
        EXPECT_EQ(Get("SaveData/" + other + "/latest.zip"), Bytes("other's save")) << c.legend;
        EXPECT_EQ(Get("Feed/news.json"), Bytes("{}")) << c.legend;
    }
}

constexpr auto None = StorageErrorCode::None;
constexpr auto Refused = StorageErrorCode::Unauthorized;

// The first segment chooses the rule and the second must be the caller's id. So
// SaveData/{other}/{me}/latest.zip is refused although the caller's id is in it, and SaveData/{me}
// can be listed as a folder but not written as a file. Restore archives can be read and deleted by
// their owner but not written. The bucket is checked too: the caller's own path in another bucket
// is refused.
INSTANTIATE_TEST_SUITE_P(
    Rules, StorageAccessTest,
    ::testing::Values(
        AccessCase{"own save: read", Op::Read, "SaveData/{me}/latest.zip", None},
        AccessCase{"own save: write", Op::Write, "SaveData/{me}/Snapshot1.zip", None},
        AccessCase{"own save: deeper", Op::Write, "SaveData/{me}/old/latest.zip", None},
        AccessCase{"own save: metadata", Op::Metadata, "SaveData/{me}/latest.zip", None},
        AccessCase{"own save: delete", Op::Delete, "SaveData/{me}/latest.zip", None},
        AccessCase{"own save: list", Op::List, "SaveData/{me}", None},
        AccessCase{"own save: address", Op::Url, "SaveData/{me}/latest.zip", None},
        AccessCase{"another's save: read", Op::Read, "SaveData/{other}/latest.zip", Refused},
        AccessCase{"another's save: write", Op::Write, "SaveData/{other}/latest.zip", Refused},
        AccessCase{"another's save: metadata", Op::Metadata, "SaveData/{other}/latest.zip", Refused},
        AccessCase{"another's save: delete", Op::Delete, "SaveData/{other}/latest.zip", Refused},
        AccessCase{"another's save: list", Op::List, "SaveData/{other}", Refused},
        AccessCase{"another's save: address", Op::Url, "SaveData/{other}/latest.zip", Refused},
        AccessCase{"own id deeper than the folder below the prefix", Op::Write, "SaveData/{other}/{me}/latest.zip",
                   Refused},
        AccessCase{"own id as the file below the prefix", Op::Write, "SaveData/{me}", Refused},
        AccessCase{"the whole save prefix listed", Op::List, "SaveData", Refused},
        AccessCase{"own id in a shared folder", Op::Write, "Feed/{me}/news.json", Refused},
        AccessCase{"own restore archive: read", Op::Read, "SaveRestore/{me}/restore.zip", None},
        AccessCase{"own restore archive: exists", Op::Url, "SaveRestore/{me}/restore.zip", None},
        AccessCase{"own restore archive: deleted once applied", Op::Delete, "SaveRestore/{me}/restore.zip", None},
        AccessCase{"own restore archive: written by the player", Op::Write, "SaveRestore/{me}/restore.zip", Refused},
        AccessCase{"another's restore archive", Op::Read, "SaveRestore/{other}/restore.zip", Refused},
        AccessCase{"shared file: read", Op::Read, "Feed/news.json", None},
        AccessCase{"shared file: metadata", Op::Metadata, "Feed/news.json", None},
        AccessCase{"shared file: replaced", Op::Write, "Feed/news.json", Refused},
        AccessCase{"shared file: deleted", Op::Delete, "Feed/news.json", Refused},
        AccessCase{"another bucket: own folder read", Op::Read, "SaveData/{me}/latest.zip", Refused,
                   "pebblefen.appspot.com"},
        AccessCase{"another bucket: own folder written", Op::Write, "SaveData/{me}/latest.zip", Refused,
                   "other.appspot.com"},
        AccessCase{"another bucket: shared file", Op::Read, "Feed/news.json", Refused, "other.appspot.com"}),
    [](const auto& c) {
        // Test names may hold only letters, digits and underscores, so "own save: read" becomes
        // "own_save__read". Two legends that differ only in punctuation would clash. The cast is
        // needed because isalnum is undefined for negative char values.
        std::string name;
        for (const char ch : std::string(c.param.legend))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST_F(StorageTest, SupportWritesRestoreArchivesOnlyWithTheServersSupportKey) {
    const std::string me = SignIn();
    auto& server = backend->StorageServer();
    const std::string restore = std::string(Bucket) + "SaveRestore/" + me + "/restore.zip";
    const auto bytes = Bytes("prepared by support");
    // Turns the outcome into a code, with None for success, so that refusals and the one accepted
    // write can be checked in the same way.
    auto SupportFailure = [&](std::string_view credential, const std::string& url) {
        try {
            server.SupportPut(credential, url, bytes);
        } catch (const StorageException& e) {
            return e.Code();
        }
        return StorageErrorCode::None;
    };

    EXPECT_EQ(SupportFailure("", restore), StorageErrorCode::Unauthenticated) << "no key is built in";
    EXPECT_EQ(SupportFailure("letmein-letmein-letmein", restore), StorageErrorCode::Unauthenticated);
    const std::string key = SupportIdentity::CreateKey(BackendFolder());
    // The same wrong credential as before, tried again now that a key exists, so that creating one
    // does not open the door to others.
    EXPECT_EQ(SupportFailure("letmein-letmein-letmein", restore), StorageErrorCode::Unauthenticated);
    // The key is right here, so the code changes from Unauthenticated to Unauthorized: support is
    // known but may write only below SaveRestore in this bucket.
    EXPECT_EQ(SupportFailure(key, std::string(Bucket) + "SaveData/" + me + "/latest.zip"), Refused);
    EXPECT_EQ(SupportFailure(key, std::string(Bucket) + "Feed/news.json"), Refused);
    EXPECT_EQ(SupportFailure(key, "gs://other.appspot.com/SaveRestore/" + me + "/restore.zip"), Refused);
    EXPECT_EQ(SupportFailure(key, restore), StorageErrorCode::None);

    EXPECT_EQ(Get("SaveRestore/" + me + "/restore.zip"), bytes) << "the player reads what support left";
    EXPECT_EQ(server.SupportRead(key, restore), bytes);
    // Comes last, so that it covers the log of the refused and the accepted calls alike.
    EXPECT_TRUE(log.NeverMentions(key));
}

}  // namespace
