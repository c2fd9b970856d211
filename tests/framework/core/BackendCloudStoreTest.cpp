// The cloud file store over the local backend: whole downloads, the plain file cache that keeps
// a file for ever, and cache names that never leave the cache folder.
#include "framework/core/BackendCloudStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/BackendTestSupport.h"
#include "platform/backend/IStorage.h"
#include "platform/backend/LocalStorage.h"
#include "platform/backend/StorageException.h"
#include "support/Lend.h"
#include "support/StorageStub.h"

using Backend::StorageErrorCode;
using Backend::StorageException;
using Pebblefen::Framework::Core::BackendCloudStore;

namespace {

namespace fs = std::filesystem;

const std::string Bucket = "gs://pebblefen-local.appspot.com/";

// Converts character by character, so a text literal can be compared with a downloaded body.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class BackendCloudStoreTest : public BackendTest::BackendFixture {
protected:
    // Downloads need a signed-in user; the test for failed downloads signs out again to show the
    // refusal.
    BackendCloudStoreTest() { Await(Auth().SignInAnonymously()); }

    // Writes straight to the server side, past the store and its cache. It therefore also works
    // while signed out, and a second call for the same path replaces the object without touching a
    // cached copy.
    void Publish(const std::string& path, const std::string& text) {
        backend->StorageServer().Publish(Bucket + path, text);
    }
    // Fetches through the cache without giving a size limit, and waits for the result.
    std::vector<std::uint8_t> Cached(const std::string& path) {
        return Await(store.GetBytesWithCaching(Bucket + path, cache));
    }

    BackendCloudStore store{TestSupport::Lend<Backend::IStorage>(backend->Storage())};
    // Just a path at this point: the store makes the folder during a caching fetch. It lies inside
    // the fixture's own folder, so tests don't see each other's cached files.
    fs::path cache = folder.Path() / "remote-sprites";
};

TEST_F(BackendCloudStoreTest, GetBytesGivesTheWholeObject) {
    Publish("Feed/news.json", "{\"entries\":[1,2]}");
    EXPECT_EQ(Await(store.GetBytes(Bucket + "Feed/news.json")), Bytes("{\"entries\":[1,2]}"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "FirebaseCloudStore GetRefFromUrl " + Bucket + "Feed/news.json"));
}

TEST_F(BackendCloudStoreTest, ACachedFileIsServedUntilItIsDeleted) {
    Publish("Feed/img/sun.png", "first");
    EXPECT_EQ(Cached("Feed/img/sun.png"), Bytes("first"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Fetch from cloud storage " + Bucket + "Feed/img/sun.png"));
    EXPECT_TRUE(fs::exists(cache / "sun.png"));

    // The server now holds "second" while the cache file still holds "first". The store doesn't
    // compare the two, so the old bytes come back until the file is removed below.
    Publish("Feed/img/sun.png", "second");
    EXPECT_EQ(Cached("Feed/img/sun.png"), Bytes("first"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Found cached image " + (cache / "sun.png").string()));

    fs::remove(cache / "sun.png");
    EXPECT_EQ(Cached("Feed/img/sun.png"), Bytes("second"));
}

TEST_F(BackendCloudStoreTest, AddressesEndingInTheSameFileNameShareOneCacheFile) {
    Publish("Feed/a/icon.png", "from a");
    Publish("Feed/b/icon.png", "from b");
    EXPECT_EQ(Cached("Feed/a/icon.png"), Bytes("from a"));
    // The cache name is the last part of the path, here icon.png for both addresses. The second
    // fetch finds the file left by the first and returns its bytes, so callers must give objects
    // different file names if they are to share a cache folder.
    EXPECT_EQ(Cached("Feed/b/icon.png"), Bytes("from a"));
}

TEST_F(BackendCloudStoreTest, AFailedDownloadFailsTheTaskAndCachesNothing) {
    EXPECT_EQ(Failure<StorageException>(store.GetBytesWithCaching(Bucket + "Feed/missing.png", cache)).Code(),
              StorageErrorCode::ObjectNotFound);
    // The sign-out comes after the first check, since that one needs a signed-in user to get as
    // far as ObjectNotFound. The object published next does exist, so the second failure is due to
    // the missing user alone.
    Auth().SignOut();
    Publish("Feed/sun.png", "x");
    EXPECT_EQ(Failure<StorageException>(store.GetBytesWithCaching(Bucket + "Feed/sun.png", cache)).Code(),
              StorageErrorCode::Unauthenticated);
    // is_empty throws when the path doesn't exist, so this line also checks that the folder was
    // made.
    EXPECT_TRUE(fs::is_empty(cache)) << "the cache folder is made, but nothing is written into it";
}

// A storage client that serves every address, so the cache sees addresses the backend refuses.
class AnyAddressStorage final : public TestSupport::StorageStub {
public:
    // The body of each object is its own address, so a test can tell from the bytes which address
    // was asked for. The size limit is ignored.
    Async::Task<std::vector<std::uint8_t>> GetBytes(std::string url, std::size_t) override { co_return Bytes(url); }
};

// Legend: address, the cache file's name ("" when it must be a hash of the address).
struct CacheNameCase {
    // A std::string and not a char pointer, because one case has a zero character in the middle
    // and a pointer would end the text there.
    std::string url;
    std::string name;
};

class CacheNameTest : public BackendTest::BackendFixture, public ::testing::WithParamInterface<CacheNameCase> {};

TEST_P(CacheNameTest, UsesThePlainFileNameOrAHashAndStaysInTheCacheFolder) {
    const auto& [url, name] = GetParam();
    const std::string file = BackendCloudStore::CacheFileName(url);
    if (!name.empty()) {
        EXPECT_EQ(file, name);
    } else {
        // A name that can't be used as it stands is replaced by 64 lowercase hex digits. That form
        // has no separators or dots and a fixed length, whatever the address contains.
        EXPECT_EQ(file.size(), 64u);
        EXPECT_EQ(file.find_first_not_of("0123456789abcdef"), std::string::npos) << file;
        // One more character in the address must lead to another file name.
        EXPECT_NE(file, BackendCloudStore::CacheFileName(url + "x"));
    }

    BackendCloudStore any{std::make_shared<AnyAddressStorage>()};
    const fs::path cache = folder.Path() / "cache";
    EXPECT_EQ(Await(any.GetBytesWithCaching(url, cache)), Bytes(url));
    std::vector<fs::path> written;
    // The walk goes into subfolders too, so a name taken as a nested path would show up as extra
    // entries. A file written outside the folder would leave the list empty. Both fail the
    // comparison with the single expected path.
    for (const auto& entry : fs::recursive_directory_iterator(cache)) written.push_back(entry.path());
    EXPECT_EQ(written, (std::vector<fs::path>{cache / file}));
}

// A query is cut off, so sun.png?alt=media becomes sun.png, while %2F stays undecoded and is thus
// no separator. Dot names, an empty last part, an address without a path, backslashes, a zero
// character and a 300-character name all fall back to the hash; many file systems stop at 255
// bytes for one name.
INSTANTIATE_TEST_SUITE_P(Addresses, CacheNameTest,
                         ::testing::Values(CacheNameCase{"gs://b/Feed/img/sun.png", "sun.png"},
                                           CacheNameCase{"gs://b/sun.png?alt=media", "sun.png"},
                                           CacheNameCase{"gs://b/a/..%2F..%2Fx.png", "..%2F..%2Fx.png"},
                                           CacheNameCase{"gs://b/Feed/..", ""}, CacheNameCase{"gs://b/Feed/.", ""},
                                           CacheNameCase{"gs://b/Feed/", ""}, CacheNameCase{"gs://b", ""},
                                           CacheNameCase{"gs://b/Feed/..\\..\\evil.png", ""},
                                           CacheNameCase{std::string("gs://b/x") + '\0' + ".png", ""},
                                           CacheNameCase{"gs://b/" + std::string(300, 'n'), ""}));

}  // namespace
