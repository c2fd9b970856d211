// The cloud sync state: the three questions that decide between uploading, restoring and asking
// the player, the installation's id, the writer's metadata and the deletion of every archive.
#include <gtest/gtest.h>

#include <chrono>

#include "data/cloud/CloudSaveSync.h"
#include "framework/data/CloudTestSupport.h"
#include "framework/data/RoundTripTime.h"
#include "platform/engine/DeviceInfo.h"

namespace {

using namespace CloudTest;
using Pebblefen::Data::CloudSaveSync;
using Pebblefen::Framework::Data::RoundTripTime;

// The members build on each other in declaration order: files feeds device, and device feeds sync.
// Moving one above what it uses would hand it an object that isn't constructed yet.
class CloudSaveSyncTest : public CloudFixture {
protected:
    Engine::AppFiles files{folder.Path() / "device"};
    std::shared_ptr<Engine::DeviceInfo> device =
        std::make_shared<Engine::DeviceInfo>(files, Engine::AppBuild{"3.6.0", "1"});
    // The backend is lent with a deleter that does nothing, because the fixture still owns it; an
    // ordinary shared_ptr would delete it a second time. sync must therefore not outlive the
    // backend.
    std::shared_ptr<CloudSaveSync> sync = std::make_shared<CloudSaveSync>(
        preferences, device, StorageOf(), AuthOf(), std::shared_ptr<Backend::IBackendInfo>(backend.get(), [](auto*) {}),
        SchedulerOf(), ClockOf());

    // Builds a cloud copy's summary in memory, so the decision tests need no upload and can choose
    // the update time freely. An empty Cloud stands for no copy.
    static CloudSaveSync::Cloud At(Engine::UtcTime updated, CloudSaveSync::MetadataMap meta = {}) {
        return CloudSaveSync::CloudSaveInfo{updated, std::move(meta)};
    }
};

// Legend: the sync point, the cloud copy's time (relative to it) and its writer, and the answers.
struct QuestionCase {
    const char* legend;
    const char* lastSaveDate;    // "" none; "=" the base instant in round-trip text; other text as it is
    std::optional<int> cloudMs;  // the cloud copy's update time, ms after the base; none: no copy
    const char* installId;       // "me": this installation's; nullptr: no key
    bool newer, elsewhere;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class SyncQuestions : public CloudSaveSyncTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(SyncQuestions, AnswerFromTheSyncPointAndTheWriter) {
    const auto& c = GetParam();
    const auto base = Engine::UtcTime(std::chrono::milliseconds(1'800'000'000'000));
    // "=" is put through the same formatter that MarkSynced's result is compared with below, so
    // those rows read a sync point in its normal written form.
    const std::string text = std::string(c.lastSaveDate) == "=" ? RoundTripTime::Format(base) : c.lastSaveDate;
    // An empty text leaves the key unset, so that row tests a missing sync point and not a blank
    // one.
    if (!text.empty()) preferences->SetString("LastSaveDate", text);
    CloudSaveSync::Cloud cloud;
    if (c.cloudMs) {
        CloudSaveSync::MetadataMap meta;
        // With a null installId the key stays out of the map altogether, which is a different case
        // from a key holding another installation's id.
        if (c.installId) meta["InstallId"] = std::string(c.installId) == "me" ? sync->InstallId() : c.installId;
        cloud = At(base + std::chrono::milliseconds(*c.cloudMs), meta);
    }
    EXPECT_EQ(sync->IsNewerThanLastSync(cloud), c.newer) << c.legend;
    EXPECT_EQ(sync->IsChangedElsewhere(cloud), c.elsewhere) << c.legend;
}

// The writer matters only once the copy is newer: at the same instant, "other" still gives false
// for both. A newer copy without an id counts as another installation's. A missing or unreadable
// sync point makes even a copy 100 seconds before the base newer. In the offset row, 10:00 at
// +02:00 is 08:00 UTC, which is the base, so a copy 1 ms later is newer; ignoring the offset would
// put the sync point two hours ahead and give false.
INSTANTIATE_TEST_SUITE_P(
    Cases, SyncQuestions,
    ::testing::Values(QuestionCase{"no cloud copy", "=", std::nullopt, "other", false, false},
                      QuestionCase{"one millisecond newer, another installation", "=", 1, "other", true, true},
                      QuestionCase{"one millisecond newer, this installation", "=", 1, "me", true, false},
                      QuestionCase{"the same instant", "=", 0, "other", false, false},
                      QuestionCase{"older", "=", -5000, "other", false, false},
                      QuestionCase{"newer, no installation id", "=", 1, nullptr, true, true},
                      QuestionCase{"no sync point: any copy is newer", "", -100000, "other", true, true},
                      QuestionCase{"a sync point written with an offset", "2027-01-15T10:00:00.0000000+02:00", 1,
                                   "other", true, true},
                      QuestionCase{"a sync point that does not read", "yesterday", -100000, "me", true, false}));

// Pins both sides of the boundary: a copy at exactly 08:00 UTC is not newer than 10:00+02:00, and
// one a millisecond later is. The comparison is strict and works on instants, not on text.
TEST_F(CloudSaveSyncTest, ASyncPointWithAnOffsetIsTheSameInstant) {
    const auto instant = *RoundTripTime::Parse("2027-01-15T08:00:00Z");
    preferences->SetString("LastSaveDate", "2027-01-15T10:00:00.0000000+02:00");
    EXPECT_FALSE(sync->IsNewerThanLastSync(At(instant)));
    EXPECT_TRUE(sync->IsNewerThanLastSync(At(instant + std::chrono::milliseconds(1))));
}

// newer is the expected answer to whether the cloud version is higher than the app's.
struct VersionCase {
    const char* cloud;
    const char* app;
    bool newer;
};

class Versions : public ::testing::TestWithParam<VersionCase> {};

TEST_P(Versions, CompareTheirPartsInTurn) {
    EXPECT_EQ(CloudSaveSync::IsHigherVersion(GetParam().cloud, GetParam().app), GetParam().newer)
        << GetParam().cloud << " against " << GetParam().app;
}

// Parts compare as numbers, so 1.10 is above 1.9. When the shared parts are equal, the longer
// version is higher even if its extra part is zero: 3.6.0 beats 3.6, but not the other way round.
// Text with one part, five parts, a letter, a minus sign or nothing in it does not read as a
// version, and the answer is then false whichever side it is on.
INSTANTIATE_TEST_SUITE_P(Cases, Versions,
                         ::testing::Values(VersionCase{"3.6", "3.6.0", false}, VersionCase{"3.6.1", "3.6.0", true},
                                           VersionCase{"3.6.0", "3.6", true}, VersionCase{"2.0.0", "1.9.9", true},
                                           VersionCase{"1.10", "1.9", true}, VersionCase{"1.9.9.1", "1.9.9", true},
                                           VersionCase{"3.6a", "3.6.0", false}, VersionCase{"4", "3.6.0", false},
                                           VersionCase{"1.2.3.4.5", "1.0", false}, VersionCase{"", "1.0", false},
                                           VersionCase{"2.0", "", false}, VersionCase{"-1.0", "0.1", false}));

// The app's side is the fixture's 3.6.0. A copy without the key, and no copy at all, also answer
// false, so only a version that reads and is higher gives true.
TEST_F(CloudSaveSyncTest, AVersionTheAppDoesNotReadIsNeverNewer) {
    EXPECT_FALSE(sync->IsFromNewerVersion(At({}, {{"AppVersion", "3.7b"}})));
    EXPECT_TRUE(sync->IsFromNewerVersion(At({}, {{"AppVersion", "3.6.1"}})));
    EXPECT_FALSE(sync->IsFromNewerVersion(At({}, {})));
    EXPECT_FALSE(sync->IsFromNewerVersion(std::nullopt));
}

TEST_F(CloudSaveSyncTest, TheInstallationsIdIsMadeOnceAndTheWriterKeysFollowIt) {
    const std::string id = sync->InstallId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(sync->InstallId(), id);
    // A second Preferences object over the same file sees only what has reached the disk, so this
    // fails if the id is merely held in memory.
    EXPECT_EQ(Engine::Preferences(folder.Path() / "preferences.json").GetString("CloudSaveInstallId"), id)
        << "saved at once";

    // The map starts with a stale AppVersion and a key that isn't the writer's: the first must be
    // replaced, the second left alone.
    CloudSaveSync::MetadataMap meta{{"PlayerLevel", "3"}, {"AppVersion", "old"}};
    sync->AddWriterMetadata(meta);
    EXPECT_EQ(meta.at("AppVersion"), "3.6.0");
    EXPECT_EQ(meta.at("InstallId"), id);
    EXPECT_EQ(meta.at("Platform"), "Linux");
    EXPECT_EQ(meta.at("DeviceModel"), device->DeviceModel());
    EXPECT_EQ(meta.at("SavedUtc"), RoundTripTime::Format(clock.UtcNow()));
    EXPECT_EQ(meta.at("PlayerLevel"), "3");
}

// The sync point is the time the storage gave the copy, not the device's time, so the copy just
// synced does not count as newer afterwards. Marking an empty copy keeps the earlier point.
TEST_F(CloudSaveSyncTest, TheLatestCopysSummaryAndTheSyncPointItLeaves) {
    EXPECT_FALSE(Await(sync->GetLatest()));
    const auto stored = Upload("latest.zip", ArchiveOf({{"a.json", "a"}}), {{"Platform", "Linux"}});
    const auto latest = Await(sync->GetLatest());
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->Updated, stored.UpdatedTime);
    EXPECT_EQ(latest->Get("Platform"), "Linux");
    EXPECT_FALSE(latest->Get("AppVersion"));
    sync->MarkSynced(latest);
    EXPECT_EQ(preferences->GetString("LastSaveDate"), RoundTripTime::Format(stored.UpdatedTime));
    sync->MarkSynced(std::nullopt);
    EXPECT_EQ(preferences->GetString("LastSaveDate"), RoundTripTime::Format(stored.UpdatedTime));
    // A failed request has to throw. If it came back empty like the first call above, a caller
    // could not tell an outage from a player without a cloud copy.
    Config().operations[Backend::Operations::GetMetadata] = {0.5, "offline", -1};
    EXPECT_THROW(Await(sync->GetLatest()), Backend::StorageException) << "only absence is none";
}

// The contents are single letters and not real archives, since deletion goes by name. Just one
// snapshot is uploaded, so the other names DeleteAll may try must be allowed to be absent.
TEST_F(CloudSaveSyncTest, DeleteAllTakesTheLatestAndTheSnapshotsAndLeavesSessionArchives) {
    Upload("latest.zip", ToBytes("l"));
    Upload("Snapshot3.zip", ToBytes("3"));
    Upload("0f8fad5b-d9cb-469f-a165-70867728950e_20270115083005.zip", ToBytes("s"));
    Await(sync->DeleteAll());
    EXPECT_FALSE(CloudHas("SaveData/" + uid + "/latest.zip"));
    EXPECT_FALSE(CloudHas("SaveData/" + uid + "/Snapshot3.zip"));
    EXPECT_TRUE(CloudHas("SaveData/" + uid + "/0f8fad5b-d9cb-469f-a165-70867728950e_20270115083005.zip"));
    Await(sync->DeleteAll());  // nothing left: still done

    Upload("latest.zip", ToBytes("l"));
    // A missing object is passed over, but a delete that fails must reach the caller, who would
    // otherwise believe the copies were gone.
    Config().operations[Backend::Operations::DeleteObject] = {0.5, "offline", -1};
    EXPECT_THROW(Await(sync->DeleteAll()), Backend::StorageException);
}

}  // namespace
