// The cloud file store's size limit: a larger object fails the download, and a cached file over
// the limit fails too and goes, so that the next fetch downloads it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/core/BackendCloudStore.h"
#include "platform/backend/BackendTestSupport.h"
#include "platform/backend/IStorage.h"
#include "platform/backend/LocalStorage.h"
#include "platform/backend/StorageException.h"
#include "support/Lend.h"

namespace {

namespace fs = std::filesystem;
using Backend::StorageErrorCode;
using Backend::StorageException;
const std::string Bucket = "gs://pebblefen-local.appspot.com/";

class BackendCloudStoreLimitTest : public BackendTest::BackendFixture {
protected:
    // The sign-in has to finish before a test fetches anything, because the storage answers a
    // signed-out caller with Unauthenticated instead of the size error expected here.
    BackendCloudStoreLimitTest() { Await(Auth().SignInAnonymously()); }
    Pebblefen::Framework::Core::BackendCloudStore store{TestSupport::Lend<Backend::IStorage>(backend->Storage())};
    fs::path cache = folder.Path() / "feedCache";
};

TEST_F(BackendCloudStoreLimitTest, ALargerObjectFailsAndIsNotCached) {
    backend->StorageServer().Publish(Bucket + "Feed/big.png", std::string(100, 'x'));
    // The object holds 100 bytes and the limit is 99, so a single byte too many is enough to fail.
    // The last fetch in this test passes with a limit of exactly 100, which makes the limit
    // inclusive.
    EXPECT_EQ(Failure<StorageException>(store.GetBytes(Bucket + "Feed/big.png", 99)).Code(),
              StorageErrorCode::DownloadSizeExceeded);
    EXPECT_EQ(Failure<StorageException>(store.GetBytesWithCaching(Bucket + "Feed/big.png", cache, 99)).Code(),
              StorageErrorCode::DownloadSizeExceeded);
    EXPECT_FALSE(fs::exists(cache / "big.png"));
    EXPECT_EQ(Await(store.GetBytesWithCaching(Bucket + "Feed/big.png", cache, 100)).size(), 100u);
}

TEST_F(BackendCloudStoreLimitTest, ACachedFileOverTheLimitFailsAndGoes) {
    fs::create_directories(cache);
    // The unnamed stream closes at the end of this statement, so all 50 bytes are on disk before
    // the fetch. Nothing is published at this address: a store that went to the server would fail
    // with ObjectNotFound, so the size error can come from the cached file alone.
    std::ofstream(cache / "sun.png", std::ios::binary) << std::string(50, 'x');
    EXPECT_EQ(Failure<StorageException>(store.GetBytesWithCaching(Bucket + "Feed/sun.png", cache, 10)).Code(),
              StorageErrorCode::DownloadSizeExceeded);
    EXPECT_FALSE(fs::exists(cache / "sun.png"));
}

}  // namespace
