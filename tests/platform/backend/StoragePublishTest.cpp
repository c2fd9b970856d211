// The shared files content ships: published into the project's bucket where the store has none,
// never over a newer upload, and only under plain names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BackendTestSupport.h"
#include "platform/backend/IStorage.h"
#include "platform/backend/LocalStorage.h"

using BackendTest::BackendFixture;

namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, since a stream does not. Binary mode keeps the bytes as given,
// and the temporary stream closes the file at the end of the statement.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class StoragePublishTest : public BackendFixture {
protected:
    std::string Read(const std::string& path) {
        const auto bytes = Await(backend->Storage().GetBytes("gs://pebblefen-local.appspot.com/" + path));
        return {bytes.begin(), bytes.end()};
    }
};

TEST_F(StoragePublishTest, PublishesWhatIsMissingAndKeepsNewerUploads) {
    const fs::path shipped = BackendFolder() / "shipped";
    Write(shipped / "Feed" / "en" / "feed.json", "{\"title\":\"shipped\"}");
    Write(shipped / "Feed" / "images" / "banner.png", "png");
    // Uploaded before the publish under a name that is also shipped, so one of the two files is
    // already there and the count below is 1. The path below the shipped folder becomes the name
    // in the bucket.
    backend->StorageServer().Publish("gs://pebblefen-local.appspot.com/Feed/images/banner.png", "newer");

    EXPECT_EQ(backend->StorageServer().PublishMissing(shipped), 1u);
    Await(Auth().SignInAnonymously());
    EXPECT_EQ(Read("Feed/en/feed.json"), "{\"title\":\"shipped\"}");
    EXPECT_EQ(Read("Feed/images/banner.png"), "newer");
    // Again: everything is there now.
    EXPECT_EQ(backend->StorageServer().PublishMissing(shipped), 0u);
}

TEST_F(StoragePublishTest, SkipsNamesThatAreNotPlainAndAMissingFolder) {
    const fs::path shipped = BackendFolder() / "shipped";
    // The name holds a control character. The hex escape ends at the n, which is not a hex digit,
    // so the character is 0x01 alone.
    Write(shipped / "Feed" / "bad\x01name.json", "x");
    Write(shipped / "Feed" / "ok.json", "y");
    EXPECT_EQ(backend->StorageServer().PublishMissing(shipped), 1u);
    EXPECT_EQ(backend->StorageServer().PublishMissing(BackendFolder() / "nothing-here"), 0u);
}

}  // namespace
