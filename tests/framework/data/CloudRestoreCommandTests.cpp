// Restoring from the cloud: an archive is checked whole before a local file is touched, its files
// replace the whole set of save files, the support archive goes once applied, and the files
// of the backend SDK and the engine stay.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "CloudTestSupport.h"
#include "framework/data/CloudRestoreCommand.h"
#include "framework/data/ZipFile.h"

namespace {

using namespace CloudTest;
using Pebblefen::Framework::Data::CloudSaveCandidate;
using Pebblefen::Framework::Data::InvalidDataException;

// One of each kind a restore must tell apart: a save with its version and backup files, a save the
// cloud does not have, two files that stay, and an SDK file with side files of its own.
const Files Local = {{"Pebblefen.Data.PlayerState0.json", "local player"},
                     {"Pebblefen.Data.PlayerState0.json.version", "1"},
                     {"Pebblefen.Data.PlayerState0.json.backup", "local player before"},
                     {"Pebblefen.Data.OnlyLocal0.json", "only here"},
                     {"first_open", ""},
                     {"preferences.json", "{\"LocalUserId\":\"me\"}"},
                     {"PersistedInstallation.abc.json", "sdk"},
                     {"PersistedInstallation.abc.json.backup", "sdk backup"},
                     {"PersistedInstallation.abc.json.version", "1"}};

// Differs from Local on purpose: the player save has other content and version, there is no
// backup, and the task save is new.
const Files Cloud = {{"Pebblefen.Data.PlayerState0.json", "cloud player"},
                     {"Pebblefen.Data.PlayerState0.json.version", "0"},
                     {"Pebblefen.Data.TaskState0.json", "cloud tasks"}};

// What the save folder holds after a restore of Cloud over Local.
Files Restored() {
    // Starts from the archive's files, so the old backup and the save found only locally are gone.
    // Of the SDK's three files the main one is kept, while its backup and version files go with
    // the old saves.
    Files files = Cloud;
    files["first_open"] = "";
    files["preferences.json"] = Local.at("preferences.json");
    files["PersistedInstallation.abc.json"] = "sdk";
    return files;
}

class CloudRestoreCommandTest : public CloudFixture {
protected:
    // Each test starts with the Local files in the save folder, so comparing with Local means that
    // nothing was touched.
    CloudRestoreCommandTest() { WriteFiles(SaveFolder(), Local); }
    std::string RestorePath() const { return "SaveRestore/" + uid + "/restore.zip"; }
};

TEST_F(CloudRestoreCommandTest, AValidSupportArchiveReplacesTheSaveFilesAndIsDeleted) {
    SupportLeaves(ArchiveOf(Cloud));
    auto command = MakeRestoreCommand();
    EXPECT_TRUE(Await(command->RestoreFileExists()));
    Await(command->RestoreCloudState());
    EXPECT_EQ(FolderFiles(SaveFolder()), Restored());
    EXPECT_FALSE(CloudHas(RestorePath()));
    // The support archive is gone once applied, so a later check does not offer the same restore
    // again.
    EXPECT_FALSE(Await(command->RestoreFileExists()));
    const auto events = Events("CloudRestoreCustom");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Param(events[0], "FirebaseId"), uid);
    for (const auto& entry : fs::directory_iterator(SaveFolder()))
        EXPECT_FALSE(entry.is_directory()) << "no staging or aside folder is left: " << entry.path();
    // The mask leaves just the permission bits, which must be exactly read and write for the
    // owner.
    EXPECT_EQ(fs::status(SaveFolder() / "Pebblefen.Data.TaskState0.json").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write)
        << "restored saves are the player's alone, as written ones are";
}

TEST_F(CloudRestoreCommandTest, AnInvalidSupportArchiveLeavesEverythingAsItWas) {
    SupportLeaves(ToBytes("not a zip"));
    auto command = MakeRestoreCommand();
    try {
        Await(command->RestoreCloudState());
        FAIL() << "restored";
    } catch (const InvalidDataException& e) {
        // The caller gets an InvalidDataException naming the archive, while the underlying
        // ZipException appears in the log line checked below.
        EXPECT_EQ(std::string(e.what()), RestorePath() + " is not a valid save archive");
    }
    EXPECT_EQ(FolderFiles(SaveFolder()), Local);
    // A rejected archive is not deleted, unlike one that was applied.
    EXPECT_TRUE(CloudHas(RestorePath()));
    const auto invalid = Events("CloudRestoreInvalid");
    ASSERT_EQ(invalid.size(), 1u);
    EXPECT_EQ(Param(invalid[0], "File"), "restore.zip");
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Cloud save " + RestorePath() + " is invalid: ZipException"));
    EXPECT_TRUE(Events("CloudRestoreCustom").empty());
}

TEST_F(CloudRestoreCommandTest, TheLatestArchiveIsAppliedAndKept) {
    Upload("latest.zip", ArchiveOf(Cloud));
    auto command = MakeRestoreCommand();
    Await(command->LatestCloudState());
    EXPECT_EQ(FolderFiles(SaveFolder()), Restored());
    // The latest archive stays in the cloud after it is applied, where the support archive is
    // removed.
    EXPECT_TRUE(CloudHas("SaveData/" + uid + "/latest.zip"));
    EXPECT_EQ(Events("CloudRestoreLatest").size(), 1u);
}

TEST_F(CloudRestoreCommandTest, AMissingLatestArchiveFailsWithTheStoresErrorAndTouchesNothing) {
    auto command = MakeRestoreCommand();
    try {
        Await(command->LatestCloudState());
        FAIL() << "restored";
    } catch (const Backend::StorageException& e) {
        // The store's own exception reaches the caller with its code, so a missing archive can be
        // told from an invalid one.
        EXPECT_EQ(e.Code(), Backend::StorageErrorCode::ObjectNotFound);
    }
    EXPECT_EQ(FolderFiles(SaveFolder()), Local);
}

TEST_F(CloudRestoreCommandTest, ACandidateWithoutARequiredEntryIsNotApplied) {
    Upload("Snapshot2.zip", ArchiveOf(Cloud));
    auto command = MakeRestoreCommand();
    const CloudSaveCandidate snapshot{"Snapshot2.zip", {}, {}};
    // The player save is in the archive but the merge grid save is not. One missing name is enough
    // to answer false, and the event's reason names it.
    EXPECT_FALSE(Await(
        command->TryRestore(snapshot, {"Pebblefen.Data.PlayerState0.json", "Pebblefen.Data.MergeGridState0.json"})));
    EXPECT_EQ(FolderFiles(SaveFolder()), Local);
    const auto invalid = Events("CloudRestoreInvalid");
    ASSERT_EQ(invalid.size(), 1u);
    EXPECT_EQ(Param(invalid[0], "Reason"), "Missing Pebblefen.Data.MergeGridState0.json");
    EXPECT_EQ(Param(invalid[0], "File"), "Snapshot2.zip");

    // The same archive is accepted once the missing name is no longer required, so it was the list
    // and not the archive's content that stopped it.
    EXPECT_TRUE(Await(command->TryRestore(snapshot, {"Pebblefen.Data.PlayerState0.json"})));
    EXPECT_EQ(FolderFiles(SaveFolder()), Restored());
    EXPECT_TRUE(Events("CloudRestoreLatest").empty()) << "no success event for a candidate";
}

TEST_F(CloudRestoreCommandTest, AnArchiveWithAnEntryOutsideTheStagingFolderFailsBeforeTheSaveFolderIsTouched) {
    // From a staging folder inside the save folder, two steps up lead to the save folder's parent,
    // one of the places checked below. The first entry is a valid save, yet it is not applied
    // either.
    Upload("latest.zip", MakeArchive({{"Pebblefen.Data.PlayerState0.json", "cloud", std::nullopt},
                                      {"../../escaped.json", "x", std::nullopt}}));
    auto command = MakeRestoreCommand();
    EXPECT_THROW(Await(command->LatestCloudState()), Pebblefen::Framework::Data::ZipException);
    EXPECT_EQ(FolderFiles(SaveFolder()), Local);
    EXPECT_FALSE(fs::exists(folder.Path() / "escaped.json"));
    EXPECT_FALSE(fs::exists(SaveFolder().parent_path() / "escaped.json"));
}

// The two names are left out and the rest of the archive is still applied: the player's own
// preferences remain and no journal file appears.
TEST_F(CloudRestoreCommandTest, AnArchiveCanNotReplaceThePreferencesOrTheRestoreJournal) {
    Files hostile = Cloud;
    hostile["preferences.json"] = "{\"LocalUserId\":\"someone else\"}";
    hostile["cloud-restore.journal"] = "{}";
    Upload("latest.zip", ArchiveOf(hostile));
    Await(MakeRestoreCommand()->LatestCloudState());
    EXPECT_EQ(FolderFiles(SaveFolder()), Restored());
}

TEST_F(CloudRestoreCommandTest, ALeftoverStagingFolderIsRebuilt) {
    // The staging folder is named after the archive, with .restoring added. If its old content
    // were reused, the stale save would end up among the restored files.
    WriteFiles(SaveFolder() / "latest.zip.restoring", {{"Pebblefen.Data.Stale0.json", "from an interrupted restore"}});
    Upload("latest.zip", ArchiveOf(Cloud));
    Await(MakeRestoreCommand()->LatestCloudState());
    EXPECT_EQ(FolderFiles(SaveFolder()), Restored());
    EXPECT_FALSE(fs::exists(SaveFolder() / "latest.zip.restoring"));
}

TEST_F(CloudRestoreCommandTest, LatestMetadataIsEmptyWithoutAnArchiveAndANetworkFailureFails) {
    auto command = MakeRestoreCommand();
    // No archive is a normal case and gives an empty map with an information line.
    EXPECT_TRUE(Await(command->GetLatestMetadata()).empty());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info,
                        "No cloud save exists at SaveData/" + uid + "/latest.zip; treating remote metadata as empty"));
    Upload("latest.zip", ArchiveOf(Cloud), {{"AppVersion", "1.2.0"}});
    EXPECT_EQ(Await(command->GetLatestMetadata()),
              (Pebblefen::Framework::Data::CloudRestoreCommand::MetadataMap{{"AppVersion", "1.2.0"}}));
    Config().operations[Backend::Operations::GetMetadata] = {1.0, "offline", -1};
    // Being offline throws, so it can not be mistaken for having no cloud save.
    EXPECT_THROW(Await(command->GetLatestMetadata()), Backend::StorageException);
}

TEST_F(CloudRestoreCommandTest, FileExistsOnAMissingObjectIsFalseWithoutALogLine) {
    auto command = MakeRestoreCommand();
    // Remembers where the log stood, so that the loop counts just the lines FileExists adds.
    const auto before = log.Entries().size();
    EXPECT_FALSE(Await(command->FileExists(RestorePath())));
    const auto entries = log.Entries();
    std::size_t exceptions = 0;
    // Information lines are allowed; a line of any other level counts against the call.
    for (std::size_t i = before; i < entries.size(); ++i) exceptions += entries[i].level != Engine::LogLevel::Info;
    EXPECT_EQ(exceptions, 0u);
    // Making the download link request fail is enough to make FileExists fail, so its answer rests
    // on that request.
    Config().operations[Backend::Operations::DownloadUrl] = {1.0, "offline", -1};
    SupportLeaves(ArchiveOf(Cloud));
    // The archive has just been put there, so false can also mean that the check failed and not
    // that the file is missing.
    EXPECT_FALSE(Await(command->FileExists(RestorePath()))) << "another failure is logged and answers false";
    EXPECT_TRUE(log.Has(Engine::LogLevel::Exception, "offline"));
}

TEST_F(CloudRestoreCommandTest, ListSavesGivesTheLatestThenTheSnapshots) {
    // The snapshot is uploaded first and its capital letter also sorts before "latest", so neither
    // upload order nor plain name order would put the latest save in front.
    Upload("Snapshot1.zip", ArchiveOf(Cloud));
    Upload("latest.zip", ArchiveOf(Cloud));
    const auto saves = Await(MakeRestoreCommand()->ListSaves());
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_TRUE(saves[0].IsLatest());
    EXPECT_EQ(saves[1].FileName, "Snapshot1.zip");
}

}  // namespace
