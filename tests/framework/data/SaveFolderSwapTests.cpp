// A restore puts its files in place of the save files all at once or not at all: stopped by a
// failure, or by the process being killed at any file operation (in the restore, or in the
// next start's undoing of it), the save folder ends with the old save files or the new ones,
// never an empty or a mixed folder.
#include <gtest/gtest.h>

#include <thread>

#include "CloudTestSupport.h"
#include "FaultyFileSystem.h"
#include "framework/data/PosixFileSystem.h"
#include "framework/data/SaveFolderSwap.h"
#include "framework/data/SaveWriteLock.h"
#include "support/ChildProcess.h"
#include "support/FileStepKills.h"
#include "support/KillingFileSystem.h"

namespace {

using namespace CloudTest;
using Pebblefen::Framework::Data::PosixFileSystem;
using Pebblefen::Framework::Data::SaveFolderSwap;

// Overlaps the incoming set on purpose: two names occur in both with different content, and the
// backup and OnlyOld0.json occur only here. A folder left half swapped therefore equals neither
// set.
const Files Old = {{"Pebblefen.Data.PlayerState0.json", "old player"},
                   {"Pebblefen.Data.PlayerState0.json.version", "1"},
                   {"Pebblefen.Data.PlayerState0.json.backup", "older player"},
                   {"Pebblefen.Data.OnlyOld0.json", "only in the old set"},
                   {"first_open", ""},
                   {"preferences.json", "{}"}};
const Files New = {{"Pebblefen.Data.PlayerState0.json", "new player"},
                   {"Pebblefen.Data.PlayerState0.json.version", "0"},
                   {"Pebblefen.Data.OnlyNew0.json", "only in the new set"},
                   {"snapshot_restore", ""}};

// What a finished restore leaves: the four files of the archive, plus first_open and
// preferences.json, which the archive does not hold but which must still be there. The old backup
// and OnlyOld0.json have to be gone.
Files NewState() {
    Files files = New;
    files["first_open"] = "";
    files["preferences.json"] = "{}";
    return files;
}

using TestSupport::KillingFileSystem;

bool HasFolders(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_directory()) return true;
    return false;
}

class SaveFolderSwapTest : public CloudFixture {
protected:
    // Every round starts from here, because the round before may have swapped the folder or left
    // it half done. remove_all accepts a folder that is not there yet.
    void Prepare() {
        fs::remove_all(SaveFolder());
        WriteFiles(SaveFolder(), Old);
        Upload("latest.zip", ArchiveOf(New));
    }
    PosixFileSystem real;
};

TEST_F(SaveFolderSwapTest, AFailureAtAnyStepPutsTheOldSaveFilesBack) {
    auto faulty = std::make_shared<SaveTest::FaultyFileSystem>();
    int steps = 0;
    // Fails operation 0, then 1, and so on, until a round ends without an exception. If a restore
    // takes N operations, rounds 0 to N-1 fail and round N runs through, so at then equals the
    // number of operations.
    for (int at = 0;; ++at) {
        Prepare();
        faulty->Heal();
        faulty->FailAt(at, false, false);
        bool failed = false;
        try {
            Await(MakeRestoreCommand(faulty)->LatestCloudState());
        } catch (const std::exception&) {
            failed = true;
        }
        // A failure that the restore swallowed would also end the loop here; the lower limit on
        // steps after the loop catches that when it happens early.
        if (!failed) {
            steps = at;
            EXPECT_EQ(FolderFiles(SaveFolder()), NewState());
            break;
        }
        // A failure before the journal is whole changes nothing; after it, the old files come back.
        EXPECT_EQ(FolderFiles(SaveFolder()), Old) << "failed at step " << at;
        EXPECT_FALSE(HasFolders(SaveFolder())) << "failed at step " << at;
        ASSERT_LT(at, 100);
    }
    EXPECT_GE(steps, 10) << "journal, six files out, four in, commit";
}

TEST_F(SaveFolderSwapTest, AKillAtAnyStepOfARestoreLeavesTheOldOrTheNewSaveFilesAfterTheNextStart) {
    TestSupport::KillAtEveryFileStep(
        {.work = "the restore", .limit = 100, .minimumKills = 10, .writes = "journal, six files out, four in, commit"},
        [&](int at) {
            Prepare();
            return TestSupport::KilledInChild([&] {
                auto files = std::make_shared<KillingFileSystem>(at);
                Await(MakeRestoreCommand(files)->LatestCloudState());
            });
        },
        [&](const std::string& what, bool killed) {
            // Looked up before the recovery runs, since it decides which outcome is due: with a
            // journal only the old files will do, without one either whole set is accepted.
            const bool journal = fs::exists(SaveFolder() / SaveFolderSwap::JournalName);
            Pebblefen::Framework::Data::SaveFolderSwap(SaveFolder(), real).RecoverInterrupted();  // the next start
            const Files state = FolderFiles(SaveFolder());
            EXPECT_TRUE(state == Old || state == NewState()) << what;
            if (journal) {
                EXPECT_EQ(state, Old) << "an interrupted restore is undone, " << what;
            }
            EXPECT_FALSE(HasFolders(SaveFolder())) << what;
            if (!killed) {
                EXPECT_EQ(state, NewState());
            }
        });
}

TEST_F(SaveFolderSwapTest, AStartKilledWhileUndoingARestoreIsFinishedByTheNextOne) {
    // Kills the restore at steps 3, 5, 7, 9 and 11 and, for each, the undoing at steps 0 to 7,
    // which makes 40 pairs. The ASSERT on the first kill makes sure that even step 11 still lies
    // inside the restore.
    for (int first = 3; first < 12; first += 2) {
        for (int second = 0; second < 8; ++second) {
            Prepare();
            ASSERT_TRUE(TestSupport::KilledInChild([&] {
                auto files = std::make_shared<KillingFileSystem>(first);
                Await(MakeRestoreCommand(files)->LatestCloudState());
            }));
            // The result is not checked: an undo that needs no more than second steps finishes in
            // the child, and the recovery after it must then change nothing.
            TestSupport::KilledInChild([&] {
                KillingFileSystem files(second);
                Pebblefen::Framework::Data::SaveFolderSwap(SaveFolder(), files).RecoverInterrupted();
            });
            Pebblefen::Framework::Data::SaveFolderSwap(SaveFolder(), real).RecoverInterrupted();
            EXPECT_EQ(FolderFiles(SaveFolder()), Old) << "killed at steps " << first << " and " << second;
            EXPECT_FALSE(HasFolders(SaveFolder())) << "killed at steps " << first << " and " << second;
        }
    }
}

TEST_F(SaveFolderSwapTest, AStartAfterAFinishedRestoreRemovesWhatItLeftAndKeepsTheNewFiles) {
    Prepare();
    WriteFiles(SaveFolder() / "latest.zip.replaced", {{"Pebblefen.Data.PlayerState0.json", "old player"}});
    WriteFiles(SaveFolder() / "restore.zip.restoring", {{"x.json", "x"}});
    TestSupport::WriteText(SaveFolder() / "cloud-restore.journal.tmp", "{\"sta");
    // False means that no restore was undone: a half-written journal under its temporary name does
    // not count as a journal.
    EXPECT_FALSE(Pebblefen::Framework::Data::SaveFolderSwap(SaveFolder(), real).RecoverInterrupted());
    EXPECT_EQ(FolderFiles(SaveFolder()), Old);
    EXPECT_FALSE(HasFolders(SaveFolder()));
}

TEST_F(SaveFolderSwapTest, ASaveWriteQueuedBeforeTheSwapLandsBeforeItNeverOverTheRestoredFiles) {
    Prepare();
    SaveFolderSwap swap(SaveFolder(), real);
    const fs::path staging = swap.StagingFolder("latest.zip");
    WriteFiles(staging, New);
    // A record write the save worker queued before the restore began and carries out only now,
    // while the restore is on its way on another thread: it is one of the old files, put aside.
    auto write = Pebblefen::Framework::Data::SaveWriteLock::Take();
    // Started only after Take(), so the late write already has its place before the swap,
    // whichever thread runs first.
    std::thread restoring([&] { swap.Apply(staging); });
    write->Run([&] { TestSupport::WriteText(SaveFolder() / "Pebblefen.Data.PlayerState0.json", "written late"); });
    // The thread uses swap and staging by reference, so it has to end before they go out of scope,
    // and before the folder is compared.
    restoring.join();
    EXPECT_EQ(FolderFiles(SaveFolder()), NewState());
}

TEST_F(SaveFolderSwapTest, AJournalNamingFilesOutsideTheSaveFolderIsNotFollowed) {
    Prepare();
    WriteFiles(folder.Path() / "outside", {{"keep.json", "keep"}});
    // The staging path climbs out of the save folder, and keep.json really exists in the outside
    // folder, so a recovery that followed this journal would have a file to move. The refusal is a
    // logged error, not an exception.
    TestSupport::WriteText(SaveFolder() / SaveFolderSwap::JournalName,
                           R"({"staging": "../outside", "aside": "x.replaced", "incoming": ["keep.json"]})");
    EXPECT_FALSE(Pebblefen::Framework::Data::SaveFolderSwap(SaveFolder(), real).RecoverInterrupted());
    EXPECT_EQ(FolderFiles(folder.Path() / "outside"), (Files{{"keep.json", "keep"}}));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "an interrupted restore could not be undone"));
}

}  // namespace
