// Cloud files on the local backend: only a signed-in caller reads them, writes go only below the
// caller's own folder, and no address reaches outside the storage folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "BackendTestSupport.h"
#include "platform/backend/IStorage.h"
#include "platform/backend/LocalStorage.h"
#include "platform/backend/StorageAddress.h"
#include "platform/backend/StorageException.h"

using namespace Backend;
using BackendTest::BackendFixture;

namespace {

constexpr const char* Bucket = "gs://pebblefen-local.appspot.com/";

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class StorageTest : public BackendFixture {
protected:
    std::vector<std::uint8_t> Get(const std::string& path, std::size_t limit = 0) {
        return Await(backend->Storage().GetBytes(Bucket + path, limit));
    }
    void Put(const std::string& path, const std::string& text) { Await(backend->Storage().PutBytes(Bucket + path, Bytes(text))); }
    StorageErrorCode GetFailure(const std::string& url) {
        return Failure<StorageException>(backend->Storage().GetBytes(url)).Code();
    }
    StorageErrorCode PutFailure(const std::string& url) {
        return Failure<StorageException>(backend->Storage().PutBytes(url, Bytes("x"))).Code();
    }
    std::string SignIn() { return Await(Auth().SignInAnonymously()).UserId; }
};

TEST_F(StorageTest, ASignedInCallerReadsAPublishedFile) {
    backend->StorageServer().Publish(std::string(Bucket) + "Feed/news.json", "{\"entries\":[]}");
    SignIn();
    EXPECT_EQ(Get("Feed/news.json"), Bytes("{\"entries\":[]}"));
    EXPECT_TRUE(std::filesystem::exists(BackendFolder() / "storage" / "pebblefen-local.appspot.com" / "Feed" / "news.json"));
}

TEST_F(StorageTest, NobodySignedInReadsOrWritesNothing) {
    backend->StorageServer().Publish(std::string(Bucket) + "Feed/news.json", "{}");
    EXPECT_EQ(GetFailure(std::string(Bucket) + "Feed/news.json"), StorageErrorCode::Unauthenticated);
    EXPECT_EQ(PutFailure(std::string(Bucket) + "SaveData/anyone/latest.zip"), StorageErrorCode::Unauthenticated);
}

TEST_F(StorageTest, UploadsGoOnlyBelowTheCallersOwnFolder) {
    const std::string victim = SignIn();
    Put("SaveData/" + victim + "/latest.zip", "victim's save");
    Auth().SignOut();

    const std::string me = SignIn();
    Put("SaveData/" + me + "/latest.zip", "my save");
    EXPECT_EQ(Get("SaveData/" + me + "/latest.zip"), Bytes("my save"));
    EXPECT_EQ(PutFailure(std::string(Bucket) + "SaveData/" + victim + "/latest.zip"), StorageErrorCode::Unauthorized);
    EXPECT_EQ(PutFailure(std::string(Bucket) + "Feed/news.json"), StorageErrorCode::Unauthorized);
    EXPECT_EQ(PutFailure(std::string(Bucket) + me), StorageErrorCode::Unauthorized) << "the id as a file name is no folder";
    EXPECT_EQ(Get("SaveData/" + victim + "/latest.zip"), Bytes("victim's save"));
}

TEST_F(StorageTest, AnUploadReplacesTheObjectWhole) {
    const std::string me = SignIn();
    Put("SaveData/" + me + "/latest.zip", "a much longer first version");
    Put("SaveData/" + me + "/latest.zip", "short");
    EXPECT_EQ(Get("SaveData/" + me + "/latest.zip"), Bytes("short"));
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(BackendFolder() / "storage" / "pebblefen-local.appspot.com" / "SaveData" / me))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

TEST_F(StorageTest, MissingObjectsSizeLimitsAndInjectedFailuresComeOutOfTheTask) {
    SignIn();
    backend->StorageServer().Publish(std::string(Bucket) + "Feed/big.png", std::string(100, 'x'));
    EXPECT_EQ(GetFailure(std::string(Bucket) + "Feed/none.png"), StorageErrorCode::ObjectNotFound);
    EXPECT_EQ(GetFailure(std::string(Bucket) + "Feed"), StorageErrorCode::ObjectNotFound) << "a folder is no object";
    EXPECT_EQ(Get("Feed/big.png", 100).size(), 100u);
    EXPECT_EQ(Failure<StorageException>(backend->Storage().GetBytes(std::string(Bucket) + "Feed/big.png", 99)).Code(),
              StorageErrorCode::DownloadSizeExceeded);

    Config().operations[Operations::Download] = {2.0, "offline", -1};
    EXPECT_EQ(GetFailure(std::string(Bucket) + "Feed/big.png"), StorageErrorCode::RetryLimitExceeded);
}

// Legend: an address that must be refused before anything is read or written.
class StorageAddressTest : public StorageTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(StorageAddressTest, IsRefusedWithoutTouchingAnyFile) {
    const std::string me = SignIn();
    std::string url = GetParam();
    for (auto at = url.find("{me}"); at != std::string::npos; at = url.find("{me}")) url.replace(at, 4, me);
    EXPECT_FALSE(StorageAddress::Parse(url));
    EXPECT_EQ(GetFailure(url), StorageErrorCode::InvalidUrl);
    EXPECT_EQ(PutFailure(url), StorageErrorCode::InvalidUrl);
    EXPECT_FALSE(std::filesystem::exists(BackendFolder() / "storage")) << url;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, StorageAddressTest,
    ::testing::Values("https://pebblefen-local.appspot.com/Feed/news.json", "gs://pebblefen-local.appspot.com",
                      "gs://pebblefen-local.appspot.com/", "gs:///Feed/news.json", "gs://../{me}/x",
                      "gs://b/SaveData/{me}/../../../../escape", "gs://b/SaveData/{me}/./x", "gs://b/SaveData//{me}/x",
                      "gs://b/SaveData/{me}/", "gs://b/SaveData/{me}/..\\..\\x", std::string("gs://b/SaveData/{me}/x") + '\0' + "y",
                      "gs://b/SaveData/{me}/x?alt=media", "gs://b/SaveData/{me}/x#frag"));

TEST(StorageAddressParse, SplitsBucketAndSegments) {
    const auto address = StorageAddress::Parse("gs://pebblefen-local.appspot.com/Feed/img/sun.png");
    ASSERT_TRUE(address);
    EXPECT_EQ(address->bucket, "pebblefen-local.appspot.com");
    EXPECT_EQ(address->segments, (std::vector<std::string>{"Feed", "img", "sun.png"}));
    EXPECT_EQ(address->Path(), "Feed/img/sun.png");
}

}  // namespace
