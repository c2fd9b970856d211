// Uploading the save folder: the archive and its metadata in the player's folder, the check of
// every upload and its repeats, the latest archive replaced by the newest valid snapshot when it
// can't be uploaded intact, and the sync point it leaves.
#include <gtest/gtest.h>

#include <chrono>

#include "CloudTestSupport.h"
#include "framework/data/CloudSaveCommand.h"
#include "framework/data/RoundTripTime.h"

namespace {

using namespace CloudTest;
using Pebblefen::Framework::Data::CloudSaveCommand;
using Pebblefen::Framework::Data::CloudSaveMismatchException;
using Pebblefen::Framework::Data::RoundTripTime;

// Each test starts with six files in the save folder: four that belong in an archive, and two,
// preferences.json and PersistedInstallation.x.json, that must stay out of it. The base fixture
// has already signed in and created the folder by then, so uid and SaveFolder() can be used in the
// constructor and in every test.
class CloudSaveCommandTest : public CloudFixture {
protected:
    CloudSaveCommandTest() {
        WriteFiles(SaveFolder(), {{"Pebblefen.Data.PlayerState0.json", "player"},
                                  {"Pebblefen.Data.PlayerState0.json.version", "1"},
                                  {"Pebblefen.Data.PlayerState0.json.backup", "player before"},
                                  {"Pebblefen.Data.TaskState0.json", "tasks"},
                                  {"preferences.json", "{}"},
                                  {"PersistedInstallation.x.json", "{}"}});
    }

    // A store whose uploads of `file` report a wrong size for the first `times` uploads.
    std::shared_ptr<TamperingStorage> Mismatching(const std::string& file, int times) {
        auto storage = std::make_shared<TamperingStorage>(backend->Storage());
        // The counter sits behind a shared pointer because std::function may copy the lambda, and
        // all copies must count down together. The && lets only uploads of the chosen file use it
        // up. With times = 2 the uploads see 2, 1 and 0, so the first two report one byte too many
        // and the third reports the true size. The stored bytes are never altered, only the
        // report.
        auto left = std::make_shared<int>(times);
        storage->afterPut = [file, left](const std::string& url, Backend::StorageMetadata& stored) {
            if (url.ends_with("/" + file) && (*left)-- > 0) stored.SizeBytes += 1;
        };
        return storage;
    }
    int PutsOf(const TamperingStorage& storage, const std::string& file) {
        // Counts finished uploads, since the storage records a url only after the real upload
        // returns. The leading slash makes the whole file name match, not just the end of a longer
        // one.
        return static_cast<int>(std::count_if(storage.puts.begin(), storage.puts.end(),
                                              [&](const std::string& url) { return url.ends_with("/" + file); }));
    }
    std::vector<Pebblefen::Framework::Core::EventParameters> Integrity(const std::string& type) {
        std::vector<Pebblefen::Framework::Core::EventParameters> found;
        for (const auto& p : Events("CloudSave"))
            if (Param(p, "Type") == type) found.push_back(p);
        return found;
    }
    // A valid snapshot archive in the cloud, written at `minute`.
    void Snapshot(int n, int minute, const Bytes& bytes) {
        // The stored update time follows this clock, so the minute decides how new the snapshot
        // is. The clock stays there afterwards; a test that needs a later time has to set it
        // again.
        clock.SetUtc(Engine::UtcTime(std::chrono::minutes(29'000'000 + minute)));
        Upload("Snapshot" + std::to_string(n) + ".zip", bytes, {{"From", "snapshot " + std::to_string(n)}});
    }
};

TEST_F(CloudSaveCommandTest, TheLatestArchiveHoldsTheSaveFilesWithItsMetadataAndMovesTheSyncPoint) {
    auto command = MakeSaveCommand();
    const auto user = Await(command->SaveToCloud(CloudSaveCommand::MetadataMap{{"PlayerLevel", "4"}}));
    EXPECT_EQ(user.UserId, uid);

    const Bytes stored = CloudBytes("SaveData/" + uid + "/latest.zip");
    std::vector<std::string> names;
    for (const auto& [name, content] : ReadArchive(stored)) names.push_back(name);
    // The order counts as well as the names: first the .json files, then the .version files, then
    // the .backup files, by name within each group.
    EXPECT_EQ(names, (std::vector<std::string>{"Pebblefen.Data.PlayerState0.json", "Pebblefen.Data.TaskState0.json",
                                               "Pebblefen.Data.PlayerState0.json.version",
                                               "Pebblefen.Data.PlayerState0.json.backup"}));
    const auto meta = Await(backend->Storage().GetMetadata(SaveUrl("latest.zip")));
    EXPECT_EQ(meta.CustomMetadata, (Backend::StorageMetadata::CustomMap{{"PlayerLevel", "4"}}));
    // The sync point must be the update time the store reports, not a local reading of the clock,
    // so the expected text is formatted from the metadata just fetched.
    EXPECT_EQ(preferences->GetString("LastSaveDate"), RoundTripTime::Format(meta.UpdatedTime));
    EXPECT_TRUE(fs::exists(SaveFolder() / "latest.zip")) << "the local archive stays for the next upload to overwrite";

    const auto attempts = Events("CloudSave");
    ASSERT_EQ(attempts.size(), 1u);
    EXPECT_EQ(Param(attempts[0], "FirebaseId"), uid);
}

TEST_F(CloudSaveCommandTest, TheArchiveHoldsARecordWhoseWriteWasStillQueuedWhenTheUploadStarted) {
    // OrderState0 doesn't exist until this hook runs. It can reach the archive only if the command
    // lets the queued work finish before it lists the folder.
    fileIO->queued = [this] { WriteFiles(SaveFolder(), {{"Pebblefen.Data.OrderState0.json", "orders"}}); };
    auto command = MakeSaveCommand();
    Await(command->SaveToCloud(CloudSaveCommand::MetadataMap{}));
    const auto archive = ReadArchive(CloudBytes("SaveData/" + uid + "/latest.zip"));
    bool orders = false;
    for (const auto& [name, content] : archive) orders |= name == "Pebblefen.Data.OrderState0.json";
    EXPECT_TRUE(orders) << "the queued write ended before the folder was zipped";
}

TEST_F(CloudSaveCommandTest, NobodySignedInSignsInAnonymouslyFirst) {
    Auth().SignOut();
    auto command = MakeSaveCommand();
    const auto user = Await(command->SaveToCloud(CloudSaveCommand::MetadataMap{}));
    // The fixture's uid belongs to the player who was signed out, so from here on the path has to
    // be built from the user the command returns.
    EXPECT_NE(user.UserId, uid);
    EXPECT_TRUE(CloudHas("SaveData/" + user.UserId + "/latest.zip"));
}

TEST_F(CloudSaveCommandTest, ANamedArchiveAndTwoSessionArchivesInOneSecondLeaveTheSyncPointAlone) {
    auto command = MakeSaveCommand();
    // The name is given without an extension and the command adds ".zip". The explicit std::string
    // and Guid arguments select the overloads that leave latest.zip alone.
    Await(command->SaveToCloud(std::string("Snapshot3"), CloudSaveCommand::MetadataMap{{"A", "1"}}));
    EXPECT_TRUE(CloudHas("SaveData/" + uid + "/Snapshot3.zip"));
    const auto a = Pebblefen::Framework::Core::Guid::NewGuid(), b = Pebblefen::Framework::Core::Guid::NewGuid();
    Await(command->SaveToCloud(a, CloudSaveCommand::MetadataMap{{"Reason", "SaveRecovery"}}));
    // The clock isn't moved between the two uploads, so both names carry the same second and only
    // the Guid keeps them apart.
    Await(command->SaveToCloud(b, CloudSaveCommand::MetadataMap{{"Reason", "SaveRecovery"}}));
    const std::string nameA = CloudSaveCommand::SessionArchiveName(a, clock.UtcNow());
    // 36 characters of Guid, an underscore, 14 digits of date and time, and 4 for ".zip" make 55.
    EXPECT_EQ(nameA.size(), 36u + 1 + 14 + 4) << nameA;
    EXPECT_TRUE(CloudHas("SaveData/" + uid + "/" + nameA));
    EXPECT_TRUE(CloudHas("SaveData/" + uid + "/" + CloudSaveCommand::SessionArchiveName(b, clock.UtcNow())));
    EXPECT_TRUE(fs::exists(SaveFolder() / nameA)) << "each leaves its own local archive";
    EXPECT_TRUE(preferences->GetString("LastSaveDate").empty());
}

TEST_F(CloudSaveCommandTest, AFileGoneBetweenTheListingAndTheZipIsLeftOutAndTheUploadGoesOn) {
    // The folder is listed before the sign-in; the analytics remove their pending events file
    // once the events are sent, which can land while the sign-in is on its way.
    WriteFiles(SaveFolder(), {{"pending-events.json", "[]"}});
    // Only a command that has to sign in leaves a gap between listing the folder and zipping it.
    // Signing out forces that, and the delay set next keeps the gap open long enough to remove the
    // file.
    Auth().SignOut();
    Config().operations[Backend::Operations::SignInAnonymously].delaySeconds = 1.0;
    auto command = MakeSaveCommand();
    auto handle = scheduler.Start(command->SaveToCloud(CloudSaveCommand::MetadataMap{}));
    // Proves that the command is still waiting; if it had already finished, removing the file
    // below would test nothing.
    ASSERT_FALSE(handle.IsDone());
    fs::remove(SaveFolder() / "pending-events.json");
    // The frame limit turns a command that never ends into a failed assertion instead of an
    // endless loop. Result() is read only after that assertion.
    for (int i = 0; i < 100 && !handle.IsDone(); ++i) Frame();
    ASSERT_TRUE(handle.IsDone());
    const auto user = handle.Result();

    std::vector<std::string> names;
    for (const auto& [name, content] : ReadArchive(CloudBytes("SaveData/" + user.UserId + "/latest.zip")))
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"Pebblefen.Data.PlayerState0.json", "Pebblefen.Data.TaskState0.json",
                                               "Pebblefen.Data.PlayerState0.json.version",
                                               "Pebblefen.Data.PlayerState0.json.backup"}));
    // A file that vanished must not be reported as a broken archive either.
    EXPECT_TRUE(Integrity("InvalidZip").empty());
}

TEST_F(CloudSaveCommandTest, SessionArchiveNamesCarryTheUtcSecond) {
    const auto id = Pebblefen::Framework::Core::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    ASSERT_TRUE(id);
    // 2027-01-15 08:30:05.9 UTC
    const auto when =
        Engine::UtcTime(std::chrono::sys_days(std::chrono::year(2027) / 1 / 15).time_since_epoch() +
                        std::chrono::hours(8) + std::chrono::minutes(30) + std::chrono::milliseconds(5900));
    EXPECT_EQ(CloudSaveCommand::SessionArchiveName(*id, when),
              "0f8fad5b-d9cb-469f-a165-70867728950e_20270115083005.zip");
}

TEST_F(CloudSaveCommandTest, TwoMismatchesThenAMatchCompleteAndMoveTheSyncPoint) {
    auto storage = Mismatching("latest.zip", 2);
    auto command = MakeSaveCommand(storage);
    Await(command->SaveToCloud(CloudSaveCommand::MetadataMap{}));
    // Uploads one and two report a wrong size and the third is right, which gives three uploads
    // but only two mismatch events.
    EXPECT_EQ(PutsOf(*storage, "latest.zip"), 3);
    EXPECT_EQ(Integrity("SizeMismatch").size(), 2u);
    EXPECT_FALSE(preferences->GetString("LastSaveDate").empty());
}

TEST_F(CloudSaveCommandTest, ThreeMismatchesReplaceTheLatestByTheNewestValidSnapshotAndStillFail) {
    const Bytes older = ArchiveOf({{"Pebblefen.Data.PlayerState0.json", "older"}});
    const Bytes newer = ArchiveOf({{"Pebblefen.Data.PlayerState0.json", "newer"}});
    // By time the order is Snapshot2 (minute 30), Snapshot3 (20), Snapshot1 (10). The newest can't
    // be opened as an archive, so the search has to go on to Snapshot3 and stop before the older
    // but equally valid Snapshot1.
    Snapshot(1, 10, older);
    Snapshot(2, 30, ToBytes("not an archive"));  // the newest, but corrupt
    Snapshot(3, 20, newer);
    // Moves past all three snapshots, so the failing uploads of the latest archive are newer than
    // any of them.
    clock.SetUtc(Engine::UtcTime(std::chrono::minutes(29'000'100)));

    // Exactly three wrong reports use up the three attempts. The replacement is the fourth upload
    // of latest.zip, so it reports its true size and can pass the check.
    auto storage = Mismatching("latest.zip", 3);
    auto command = MakeSaveCommand(storage);
    try {
        Await(command->SaveToCloud(CloudSaveCommand::MetadataMap{{"PlayerLevel", "9"}}));
        FAIL() << "saved";
    } catch (const CloudSaveMismatchException& e) {
        // rfind with position 0 tests for a prefix. The text after it holds the sizes, which
        // depend on how the archive was compressed.
        EXPECT_EQ(std::string(e.what()).rfind("Uploaded latest.zip still doesn't match after 3 attempts: Size ", 0), 0u)
            << e.what();
    }
    EXPECT_EQ(PutsOf(*storage, "latest.zip"), 4) << "three attempts, then the replacement";
    EXPECT_EQ(Integrity("SizeMismatch").size(), 3u);
    int errors = 0;
    for (const auto& e : log.Entries())
        if (e.level == Engine::LogLevel::Error &&
            e.message.rfind("Uploaded latest.zip doesn't match local (attempt ", 0) == 0)
            ++errors;
    EXPECT_EQ(errors, 3);

    EXPECT_EQ(CloudBytes("SaveData/" + uid + "/latest.zip"), newer) << "the newest snapshot that is a valid archive";
    const auto meta = Await(backend->Storage().GetMetadata(SaveUrl("latest.zip")));
    EXPECT_EQ(meta.CustomMetadata, (Backend::StorageMetadata::CustomMap{{"From", "snapshot 3"}}))
        << "with its own metadata";
    const auto replaced = Integrity("ReplacedLatest");
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(Param(replaced[0], "File"), "Snapshot3.zip");
    EXPECT_EQ(Param(replaced[0], "Reason"), "<none>");
    // The save itself failed, yet the sync point moves, because latest.zip now holds a checked
    // archive; its date is that of the replacement.
    EXPECT_EQ(preferences->GetString("LastSaveDate"), RoundTripTime::Format(meta.UpdatedTime));
}

TEST_F(CloudSaveCommandTest, WithoutSnapshotsAFailedLatestStaysAsTheLastAttemptLeftIt) {
    auto storage = Mismatching("latest.zip", 3);
    auto command = MakeSaveCommand(storage);
    EXPECT_THROW(Await(command->SaveToCloud(CloudSaveCommand::MetadataMap{})), CloudSaveMismatchException);
    EXPECT_EQ(PutsOf(*storage, "latest.zip"), 3);
    // The tampering changes only the reported size, so the third attempt's archive really is in
    // the store and has to remain there.
    EXPECT_TRUE(CloudHas("SaveData/" + uid + "/latest.zip"));
    EXPECT_TRUE(Integrity("ReplacedLatest").empty());
    EXPECT_TRUE(preferences->GetString("LastSaveDate").empty());
}

TEST_F(CloudSaveCommandTest, ASnapshotThatMismatchesThreeTimesFailsWithoutTouchingTheLatest) {
    // Goes straight to the backend, past the tampering storage, so it doesn't show up in the count
    // of latest.zip uploads below.
    Upload("latest.zip", ArchiveOf({{"a.json", "latest"}}));
    auto storage = Mismatching("Snapshot4.zip", 3);
    auto command = MakeSaveCommand(storage);
    EXPECT_THROW(Await(command->SaveToCloud(std::string("Snapshot4"), CloudSaveCommand::MetadataMap{})),
                 CloudSaveMismatchException);
    EXPECT_EQ(PutsOf(*storage, "Snapshot4.zip"), 3);
    EXPECT_EQ(PutsOf(*storage, "latest.zip"), 0);
    EXPECT_EQ(CloudBytes("SaveData/" + uid + "/latest.zip"), ArchiveOf({{"a.json", "latest"}}));
}

TEST_F(CloudSaveCommandTest, AStorageErrorFailsAtOnceWithoutRepeatOrReplacement) {
    Snapshot(1, 1, ArchiveOf({{"a.json", "snap"}}));
    preferences->SetString("LastSaveDate", "kept");
    // Set only after the snapshot is stored, since that upload goes through the same backend and
    // would fail too.
    Config().operations[Backend::Operations::Upload] = {0.5, "offline", -1};
    auto storage = std::make_shared<TamperingStorage>(backend->Storage());
    auto command = MakeSaveCommand(storage);
    EXPECT_THROW(Await(command->SaveToCloud(CloudSaveCommand::MetadataMap{})), Backend::StorageException);
    // A url is recorded once the real upload has returned, so an empty list means that neither the
    // latest archive nor a replacement was stored, although a valid snapshot was at hand.
    EXPECT_TRUE(storage->puts.empty());
    EXPECT_EQ(preferences->GetString("LastSaveDate"), "kept");
    EXPECT_FALSE(CloudHas("SaveData/" + uid + "/latest.zip"));
}

}  // namespace
