#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "FileIOTestFixture.h"
#include "framework/data/SaveErrors.h"

namespace {

using namespace Pebblefen::Framework::Data;
using SaveTest::Counter;
using FileIOTest = SaveTest::FileIOFixture;
namespace fs = std::filesystem;
using std::chrono::milliseconds;

TEST_F(FileIOTest, ARecordWithNoFilesComesBackWithDefaultsAndIsWritten) {
    auto loaded = Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, Counter{});
    EXPECT_TRUE(log.HasFrom(Engine::LogLevel::Info, "SaveTest.Counter data file not found, creating a data file"));
    Settle();
    EXPECT_EQ(ValueIn(folder.Path() / "SaveTest.Counter0.json"), 0);
    EXPECT_EQ(TestSupport::ReadText(folder.Path() / "SaveTest.Counter0.json.version"), "1");
}

TEST_F(FileIOTest, WritesUseTheEncodingGivenAtConstruction) {
    io = Make(SaveEncoding::Json);
    Counter c;
    c.Value = 12;
    io->SaveDataToFile(c, P());
    Settle();
    EXPECT_EQ(TestSupport::ReadText(File().VersionPath()), "0");
    EXPECT_EQ(TestSupport::ReadText(P()).front(), '{');
    EXPECT_EQ(Load()->Value, 12);
}

TEST_F(FileIOTest, AnUnknownWriteEncodingIsRefusedAtOnce) { EXPECT_THROW(Make(2), UnsupportedEncodingError); }

TEST_F(FileIOTest, TheRecordIsEncodedBeforeSaveReturns) {
    Counter c;
    c.Value = 1;
    faulty->Close();  // the worker can't start writing yet
    io->SaveDataToFile(c, P());
    c.Value = 2;  // changed at once, as features do
    faulty->Open();
    Settle();
    EXPECT_EQ(ValueIn(P()), 1);
}

TEST_F(FileIOTest, QuickWritesLandInOrderEachKeepingThePreviousAsBackup) {
    Counter c;
    for (int v = 1; v <= 3; ++v) {
        c.Value = v;
        io->SaveDataToFile(c, P());
    }
    Settle();
    EXPECT_EQ(ValueIn(P()), 3);
    EXPECT_EQ(ValueIn(File().BackupPath()), 2);
}

TEST_F(FileIOTest, WritesOfTwoFileLayersTakeTheLockInQueueOrder) {
    // Two containers' managers of one record write the same file: the later save decides.
    auto other = std::make_unique<FileIO>(SaveEncoding::Binary, folder.Path(), scheduler, nullptr,
                                          std::make_shared<PosixFileSystem>());
    Counter c;
    faulty->Close();  // holds the first write inside its turn
    c.Value = 1;
    io->SaveDataToFile(c, P());
    c.Value = 2;
    other->SaveDataToFile(c, P());
    c.Value = 3;
    io->SaveDataToFile(c, P());
    faulty->Open();
    io->Drain();
    other->Drain();
    frames.Frame();
    EXPECT_EQ(ValueIn(P()), 3);
    EXPECT_EQ(ValueIn(File().BackupPath()), 2);
}

TEST_F(FileIOTest, WaitingForPendingWritesCoversEveryQueuedWrite) {
    EXPECT_TRUE(io->WaitForPendingWrites(milliseconds(0)));
    faulty->Close();
    io->SaveDataToFile(Counter{}, P());
    EXPECT_EQ(FileIO::PendingWrites(), 1);
    EXPECT_FALSE(io->WaitForPendingWrites(milliseconds(0)));
    faulty->Open();
    EXPECT_TRUE(io->WaitForPendingWrites(std::chrono::minutes(1)));
    EXPECT_TRUE(fs::exists(P()));
    Settle();
}

// A load that gave up waiting for a write of its record still stuck in its turn.
TEST_F(FileIOTest, AStaleTemporaryFileGoesBehindTheWritesQueuedBeforeTheLoad) {
    File().Write(files, Bytes(3), SaveEncoding::Binary);
    TestSupport::WriteText(File().TmpPath(), "torn");
    Counter c;
    c.Value = 6;
    faulty->Close();  // the write waits inside its turn
    io->SaveDataToFile(c, P());
    io->SetLoadWaitForWrites(milliseconds(0));
    EXPECT_EQ(Load()->Value, 3);  // queues the removal behind that write
    EXPECT_TRUE(
        log.Has(Engine::LogLevel::Warning, "Loading SaveTest.Counter0.json while a save of it is still running"));
    faulty->Open();
    Settle();
    EXPECT_EQ(ValueIn(P()), 6);
    EXPECT_EQ(ValueIn(File().BackupPath()), 3);
    EXPECT_FALSE(fs::exists(File().TmpPath()));
}

// A record's manager saves as its scene unloads and the next scene's manager of the same record
// loads at once (a travel back to the same island): the load gets what the save writes.
TEST_F(FileIOTest, ALoadWaitsForTheSavesOfItsRecordStillRunning) {
    Counter c;
    c.Value = 1;
    io->SaveDataToFile(c, P());
    Settle();
    c.Value = 2;
    io->SaveDataToFile(c, P());
    EXPECT_EQ(Load()->Value, 2);
    Settle();
    EXPECT_EQ(ValueIn(P()), 2);
    EXPECT_TRUE(analytics->events.empty()) << "nothing was recovered";
}

TEST_F(FileIOTest, ALoadDuringTheFirstSaveOfARecordGetsItInsteadOfDefaults) {
    auto other = std::make_unique<FileIO>(SaveEncoding::Binary, folder.Path(), scheduler, nullptr,
                                          std::make_shared<PosixFileSystem>());
    Counter c;
    c.Value = 5;
    other->SaveDataToFile(c, P());  // another container's file layer
    EXPECT_EQ(Load()->Value, 5);
    other->Drain();
    Settle();
    EXPECT_EQ(ValueIn(P()), 5) << "no record of defaults written over it";
}

TEST_F(FileIOTest, AFailedWriteComesBackToTheMainThreadAndLeavesTheFilesAsTheyWere) {
    File().Write(files, Bytes(1), SaveEncoding::Binary);
    faulty->FailAt(0);
    std::exception_ptr failure;
    std::thread::id calledOn;
    bool called = false;
    Counter c;
    c.Value = 2;
    io->SaveDataToFile(c, P(), [&](std::exception_ptr f) {
        called = true;
        failure = f;
        calledOn = std::this_thread::get_id();
    });
    io->Drain();
    EXPECT_FALSE(called);  // results wait for the frame loop
    frames.Frame();
    ASSERT_TRUE(called);
    EXPECT_TRUE(failure);
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_EQ(ValueIn(P()), 1);
    EXPECT_EQ(FileIO::PendingWrites(), 0);
}

TEST_F(FileIOTest, ASuccessfulWriteReportsNoFailure) {
    bool called = false;
    io->SaveDataToFile(Counter{}, P(), [&](std::exception_ptr f) {
        called = true;
        EXPECT_FALSE(f);
    });
    Settle();
    EXPECT_TRUE(called);
}

TEST_F(FileIOTest, TryWriteFileAnswersWhetherTheTextWasWritten) {
    std::vector<bool> results;
    io->TryWriteFile(folder.Path() / "pending-events.json", "[1,2]", [&](bool ok) { results.push_back(ok); });
    io->TryWriteFile(folder.Path() / "missing" / "x.json", "[]", [&](bool ok) { results.push_back(ok); });
    Settle();
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(TestSupport::ReadText(folder.Path() / "pending-events.json"), "[1,2]");
    EXPECT_FALSE(fs::exists(folder.Path() / "pending-events.json.version"));
}

// The pending-events file is rewritten while the game runs: a stop at any step of a rewrite,
// a torn write among them, leaves the old text or the new one, never a mix.
TEST_F(FileIOTest, ATextRewriteStoppedAtAnyStepLeavesTheOldOrTheNewText) {
    const auto file = folder.Path() / "pending-events.json";
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE("stopped at step " + std::to_string(step));
        faulty->Heal();
        io->TryWriteFile(file, "[\"old\"]");
        Settle();
        ASSERT_EQ(TestSupport::ReadText(file), "[\"old\"]");
        faulty->FailAt(step, /*torn=*/true);
        io->TryWriteFile(file, "[\"new\",\"longer\"]");
        Settle();
        const auto text = TestSupport::ReadText(file);
        EXPECT_TRUE(text == "[\"old\"]" || text == "[\"new\",\"longer\"]") << text;
    }
    faulty->Heal();
    io->TryWriteFile(file, "[3]");
    Settle();
    EXPECT_EQ(TestSupport::ReadText(file), "[3]");
}

TEST_F(FileIOTest, DeletingAMissingFileIsNoError) {
    io->Delete(folder.Path() / "nothing.json");
    EXPECT_FALSE(log.HasFrom(Engine::LogLevel::Error, "Could not delete"));
}

TEST_F(FileIOTest, AnEncodingFailureIsThrownAndQueuesNothing) {
    SaveTest::Fragile::failWrites = true;
    EXPECT_THROW(io->SaveDataToFile(SaveTest::Fragile{}, folder.Path() / "SaveTest.Fragile0.json"), std::runtime_error);
    SaveTest::Fragile::failWrites = false;
    EXPECT_EQ(FileIO::PendingWrites(), 0);
    Settle();
    EXPECT_TRUE(faulty->Steps().empty());
}

}  // namespace
