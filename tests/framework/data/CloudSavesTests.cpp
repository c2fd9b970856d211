// Where a player's archives are, which local files go into one, how the restorable ones are
// listed, and how an upload is checked against what was sent.
#include <gtest/gtest.h>

#include <chrono>

#include "CloudTestSupport.h"
#include "framework/data/Cloud.h"
#include "framework/data/CloudSaves.h"
#include "platform/backend/StorageException.h"

namespace {

using namespace CloudTest;
using Pebblefen::Framework::Data::Cloud;
using Pebblefen::Framework::Data::CloudSaveCandidate;
using Pebblefen::Framework::Data::CloudSaves;

TEST(CloudSavesNames, PathsAndSnapshotNames) {
    EXPECT_EQ(CloudSaves::PathFor("u1", "latest.zip"), "SaveData/u1/latest.zip");
    EXPECT_EQ(CloudSaves::SnapshotName(3), "Snapshot3");
    // The extra parentheses keep the commas inside the braces from being read as separators
    // between macro arguments.
    EXPECT_TRUE((CloudSaveCandidate{"latest.zip", {}, {}}.IsLatest()));
    EXPECT_FALSE((CloudSaveCandidate{"Snapshot1.zip", {}, {}}.IsLatest()));
    const CloudSaveCandidate day{"Snapshot1.zip", Engine::UtcTime(std::chrono::hours(100)), {}};
    // From hour 100 to hour 125 and 30 minutes is 25.5 hours: the age keeps its fraction.
    EXPECT_DOUBLE_EQ(day.AgeHours(Engine::UtcTime(std::chrono::hours(125) + std::chrono::minutes(30))), 25.5);
}

TEST(CloudArchiveFiles, SaveFilesInGroupsAndNothingTheSdkOrTheEngineKeeps) {
    SaveTest::TempFolder folder("archive-files");
    WriteFiles(folder.Path(), {{"B.json", "b"},
                               {"A.json", "a"},
                               {"A.json.version", "1"},
                               {"A.json.backup", "a0"},
                               {"A.json.backup.version", "1"},
                               {"A.json.tmp", "torn"},
                               {"latest.zip", "archive"},
                               {"first_open", ""},
                               {"preferences.json", "{}"},
                               {"firebase_defaults.json", "{}"},
                               {"x-firebase_activate.json.backup", "{}"},
                               {"PersistedInstallation.abc.json", "{}"},
                               {"PersistedInstallation.abc.json.version", "1"}});
    // A folder whose name ends in .json, to show that the name alone isn't enough: only files are
    // listed.
    fs::create_directories(folder / "Nested.json");
    std::vector<std::string> names;
    for (const auto& file : Cloud::ArchiveFiles(folder.Path())) names.push_back(file.filename().string());
    // The last extension picks the group, so A.json.backup.version is among the .version files,
    // ahead of A.json.version because 'b' sorts before 'v'. The exclusions go by name:
    // PersistedInstallation.abc.json is left out while its .version file is kept, and the
    // firebase_activate file is left out even as a .backup. Files ending in .tmp or .zip, or
    // without an extension, match no group.
    EXPECT_EQ(names, (std::vector<std::string>{"A.json", "B.json", "A.json.backup.version", "A.json.version",
                                               "PersistedInstallation.abc.json.version", "A.json.backup"}));
}

// Legend: what the store reports against what was sent.
struct MatchCase {
    const char* legend;
    std::uint64_t storedSize;
    std::string storedMd5;  // "=" for the sent bytes' own hash
    std::string sent;
    std::optional<std::string> mismatch;  // none when it matches
};

class MatchesTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchesTest, ComparesSizeThenHash) {
    const auto& c = GetParam();
    Backend::StorageMetadata stored;
    stored.SizeBytes = c.storedSize;
    // "=" is replaced by the real hash of the sent bytes, and any other text is used as it stands.
    // An empty text means that the store reported no hash.
    stored.Md5Hash = c.storedMd5 == "=" ? Backend::Md5Base64(ToBytes(c.sent)) : c.storedMd5;
    // Starts with a leftover value, so a matching upload passes only if Matches clears it.
    std::optional<std::string> mismatch = "stale";
    // The expected verdict is derived from the expected message: no message means a match, so a
    // case can't contradict itself.
    EXPECT_EQ(CloudSaves::Matches(stored, ToBytes(c.sent), mismatch), !c.mismatch) << c.legend;
    EXPECT_EQ(mismatch, c.mismatch) << c.legend;
}

// "hello" is 5 bytes long. The case with size 4 and a correct hash shows that size is compared
// first and is enough to fail, and the message names only the size.
INSTANTIATE_TEST_SUITE_P(Uploads, MatchesTest,
                         ::testing::Values(MatchCase{"same size and hash", 5, "=", "hello", std::nullopt},
                                           MatchCase{"no stored hash: the size alone", 5, "", "hello", std::nullopt},
                                           MatchCase{"other hash", 5, "AAAAAAAAAAAAAAAAAAAAAA==", "hello",
                                                     "Md5 AAAAAAAAAAAAAAAAAAAAAA== expected XUFAKrxLKna5cZ2REBfFkg=="},
                                           MatchCase{"other size, although the hashes match", 4, "=", "hello",
                                                     "Size 4 expected 5"},
                                           MatchCase{"other size and no hash", 7, "", "hello", "Size 7 expected 5"}));

class CloudSavesList : public CloudFixture {
protected:
    void UploadAt(const std::string& file, int minute) {
        // The store dates an upload by this clock, so the minute sets its place in the list. The
        // file's own name serves as content and metadata, which lets a test tell which archive it
        // got back.
        clock.SetUtc(Engine::UtcTime(std::chrono::minutes(29'000'000 + minute)));
        Upload(file, ToBytes(file), {{"Name", file}});
    }
    std::vector<std::string> Names(bool includeLatest, std::shared_ptr<Backend::IStorage> storage = {}) {
        // Without a storage argument the fixture's own backend is listed; a test passes one to put
        // hooks in between.
        Pebblefen::Framework::Data::StorageReference root(storage ? storage : StorageOf(), scheduler, Project);
        std::vector<std::string> names;
        for (const auto& c : Await(CloudSaves::List(root, uid, includeLatest))) names.push_back(c.FileName);
        return names;
    }
};

TEST_F(CloudSavesList, LatestFirstThenSnapshotsNewestFirstWithTiesInNumberOrder) {
    EXPECT_TRUE(Names(true).empty());
    EXPECT_TRUE(Names(false).empty());
    // Snapshot2 and Snapshot1 share minute 10 and Snapshot2 is uploaded first, so listing
    // Snapshot1 ahead of it can come only from the number, not from the upload order.
    UploadAt("Snapshot2.zip", 10);
    UploadAt("Snapshot5.zip", 30);
    UploadAt("Snapshot1.zip", 10);
    EXPECT_EQ(Names(true), (std::vector<std::string>{"Snapshot5.zip", "Snapshot1.zip", "Snapshot2.zip"}))
        << "no latest: the newest snapshot comes first";
    // Minute 5 makes this the oldest archive of all, yet it must lead the list: its place doesn't
    // depend on its time.
    UploadAt("latest.zip", 5);
    EXPECT_EQ(Names(true), (std::vector<std::string>{"latest.zip", "Snapshot5.zip", "Snapshot1.zip", "Snapshot2.zip"}));
    EXPECT_EQ(Names(false), (std::vector<std::string>{"Snapshot5.zip", "Snapshot1.zip", "Snapshot2.zip"}));

    Pebblefen::Framework::Data::StorageReference root(StorageOf(), scheduler, Project);
    const auto latest = Await(CloudSaves::Get(root, uid, "latest.zip"));
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->Metadata.at("Name"), "latest.zip");
    EXPECT_EQ(latest->Updated, Engine::UtcTime(std::chrono::minutes(29'000'005)));
    // An archive that isn't there comes back as an empty optional, not as an exception. The next
    // test covers the failures that must not be mistaken for this.
    EXPECT_FALSE(Await(CloudSaves::Get(root, uid, "Snapshot7.zip")));
}

TEST_F(CloudSavesList, ASnapshotThatCanNotBeReadForAnotherReasonFailsTheListing) {
    UploadAt("Snapshot1.zip", 1);
    auto tampering = std::make_shared<TamperingStorage>(backend->Storage());
    // Snapshot3 was never uploaded, so without the hook its read would count as a plain absence.
    // The hook throws before the real read, and List must pass that error on instead of returning
    // the one snapshot it could read.
    tampering->beforeMetadata = [](const std::string& url) {
        if (url.ends_with("Snapshot3.zip"))
            throw Backend::StorageException(Backend::StorageErrorCode::Unknown, "the disk is unwell");
    };
    Pebblefen::Framework::Data::StorageReference root(tampering, scheduler, Project);
    try {
        Await(CloudSaves::List(root, uid, true));
        FAIL() << "listed";
    } catch (const Backend::StorageException& e) {
        EXPECT_EQ(e.Code(), Backend::StorageErrorCode::Unknown);
    }
    // This failure comes from the backend itself; Names uses the plain storage here, without the
    // hook above.
    Config().operations[Backend::Operations::GetMetadata] = {1.0, "offline", -1};
    EXPECT_THROW(Names(true), Backend::StorageException) << "a network failure is no absence either";
}

}  // namespace
