// A data reset: the local half at once and at the next start, the cloud half for the user who
// asked for it once that user is signed in again, each mark kept until its half is done.
#include <gtest/gtest.h>

#include "CloudTestSupport.h"
#include "framework/data/DataReset.h"

namespace {

using namespace CloudTest;
using Pebblefen::Framework::Data::DataReset;

// Each test starts from the same seeded folder, and the fake file layer only records deletions, so
// a test sees their effect on disk only after DeleteNoted.
class DataResetTest : public CloudFixture {
protected:
    DataResetTest() {
        // Three save files that a reset must remove, next to files it must leave alone: the SDK
        // files, the empty marker and the .tmp file, all listed again in Survivors.
        WriteFiles(SaveFolder(), {{"Pebblefen.Data.PlayerState0.json", "p"},
                                  {"Pebblefen.Data.PlayerState0.json.backup", "p0"},
                                  {"Pebblefen.Data.PlayerState0.json.version", "1"},
                                  {"Pebblefen.Data.PlayerState0.json.tmp", "next"},
                                  {"frc_config.json", "sdk"},
                                  {"PersistedInstallation.x.json", "sdk"},
                                  {"first_open", ""}});
        preferences = std::make_shared<Engine::Preferences>(SaveFolder() / "preferences.json");
        preferences->SetString("LocalUserId", uid);
        preferences->Save();
        // The fake starts out with "/saves" as its folder, so it has to be pointed at the folder
        // seeded above.
        fileIO->folder = SaveFolder();
    }
    // DeleteLocalSaveFiles goes through the file layer; the fake only notes the paths.
    void DeleteNoted() {
        for (const auto& path : fileIO->deleted) fs::remove(path);
        fileIO->deleted.clear();
    }
    Files Survivors() const {
        return {{"Pebblefen.Data.PlayerState0.json.tmp", "next"},
                {"frc_config.json", "sdk"},
                {"PersistedInstallation.x.json", "sdk"},
                {"first_open", ""}};
    }
    // The count goes up before the throw, so a failed attempt counts too. It is held by reference
    // and must outlive the returned deleter.
    DataReset::CloudDeleter Deleter(int& calls, bool fails = false) {
        return [&calls, fails](const std::string&) -> Async::Task<void> {
            ++calls;
            if (fails) throw std::runtime_error("offline");
            co_return;
        };
    }
};

TEST_F(DataResetTest, ARequestMarksBothHalvesAndDeletesTheLocalSavesKeepingThePreferences) {
    DataReset::Request(*fileIO, *preferences, Auth());
    DeleteNoted();
    Files left = FolderFiles(SaveFolder());
    // The erase doubles as a check that the preferences file still exists. It also takes it out of
    // the comparison, since Survivors doesn't list it.
    EXPECT_TRUE(left.erase("preferences.json"));
    EXPECT_EQ(left, Survivors());
    // A second Preferences object reads the file afresh, so marks held only in memory would fail
    // here.
    Engine::Preferences reread(SaveFolder() / "preferences.json");
    EXPECT_EQ(reread.GetInt(DataReset::LocalPendingKey), 1) << "the marks reach the file";
    EXPECT_EQ(reread.GetString(DataReset::CloudPendingKey), uid);
    EXPECT_EQ(fileIO->waits.size(), 1u);
}

TEST_F(DataResetTest, ARequestSignedOutMarksNoCloudHalf) {
    Auth().SignOut();
    DataReset::Request(*fileIO, *preferences, Auth());
    EXPECT_FALSE(preferences->HasKey(DataReset::CloudPendingKey));
}

TEST_F(DataResetTest, TheCloudHalfWaitsForItsUserAndForADeletionThatSucceeds) {
    int calls = 0;
    preferences->SetString(DataReset::CloudPendingKey, uid);
    // The failure must not escape FinishCloud: the mark stays, and the second run, with a deleter
    // that succeeds, clears it and brings the count from 1 to 2.
    Await(DataReset::FinishCloud(*preferences, uid, Deleter(calls, true)));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(preferences->GetString(DataReset::CloudPendingKey), uid) << "no network: tried again next start";
    Await(DataReset::FinishCloud(*preferences, uid, Deleter(calls)));
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(preferences->HasKey(DataReset::CloudPendingKey));

    // A mark for a different user is dropped without calling the deleter, so the count stays at 2.
    preferences->SetString(DataReset::CloudPendingKey, "someone-else");
    Await(DataReset::FinishCloud(*preferences, uid, Deleter(calls)));
    EXPECT_EQ(calls, 2) << "another user's archives are never touched";
    EXPECT_FALSE(preferences->HasKey(DataReset::CloudPendingKey));
}

TEST_F(DataResetTest, TheLocalHalfRunsAtTheNextStartOnlyWhenMarked) {
    // With no mark set, nothing may even be noted for deletion.
    Await(DataReset::FinishLocal(*fileIO, *preferences));
    EXPECT_TRUE(fileIO->deleted.empty());
    preferences->SetInt(DataReset::LocalPendingKey, 1);
    Await(DataReset::FinishLocal(*fileIO, *preferences));
    DeleteNoted();
    Files left = FolderFiles(SaveFolder());
    left.erase("preferences.json");
    EXPECT_EQ(left, Survivors());
    EXPECT_FALSE(preferences->HasKey(DataReset::LocalPendingKey));
}

}  // namespace
