#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "FaultyFileSystem.h"
#include "SaveTestSupport.h"
#include "TestRecords.h"
#include "framework/data/PosixFileSystem.h"
#include "framework/data/SaveEncoding.h"
#include "framework/data/SaveErrors.h"
#include "framework/data/SaveFile.h"

namespace {

using namespace Pebblefen::Framework::Data;
using SaveTest::Counter;
namespace fs = std::filesystem;

class SaveFileTest : public ::testing::Test {
protected:
    SaveTest::LogCapture log;
    SaveTest::TempFolder folder;
    PosixFileSystem files;
    SaveFile file{folder.Path() / "SaveTest.Counter0.json"};

    static Counter WithValue(int value) {
        Counter c;
        c.Value = value;
        return c;
    }
    void Write(int value, int encoding) {
        file.Write(files, SaveEncoding::Encode(WithValue(value), encoding), encoding);
    }
    int Read() { return static_cast<Counter&>(*SaveFile::Read(files, file.Path(), RecordTypeOf<Counter>())).Value; }
};

TEST_F(SaveFileTest, AWriteReplacesTheFileAndKeepsWhatItHeldAsTheBackup) {
    SaveTest::FaultyFileSystem steps;
    file.Write(steps, SaveEncoding::Encode(WithValue(1), 1), 1);
    file.Write(steps, SaveEncoding::Encode(WithValue(2), 1), 1);

    EXPECT_EQ(Read(), 2);
    EXPECT_EQ(TestSupport::ReadText(file.VersionPath()), "1");
    EXPECT_EQ(static_cast<Counter&>(*SaveFile::Read(files, file.BackupPath(), RecordTypeOf<Counter>())).Value, 1);
    EXPECT_FALSE(fs::exists(file.TmpPath()));
    // The order that makes a crash at any moment leave a whole file behind. The first write
    // has no file to move to the backup: its own bytes become the backup once the file is in
    // place, so a record written only once still has one.
    const std::vector<std::string> first{"write SaveTest.Counter0.json.tmp",
                                         "rename SaveTest.Counter0.json.tmp -> SaveTest.Counter0.json",
                                         "write SaveTest.Counter0.json.tmp",
                                         "rename SaveTest.Counter0.json.tmp -> SaveTest.Counter0.json.backup",
                                         "write SaveTest.Counter0.json.version.tmp",
                                         "rename SaveTest.Counter0.json.version.tmp -> SaveTest.Counter0.json.version",
                                         "sync folder"};
    // The second keeps the companion: it names the encoding already.
    const std::vector<std::string> second{"write SaveTest.Counter0.json.tmp",
                                          "rename SaveTest.Counter0.json -> SaveTest.Counter0.json.backup",
                                          "rename SaveTest.Counter0.json.tmp -> SaveTest.Counter0.json", "sync folder"};
    const auto all = steps.Steps();
    ASSERT_EQ(all.size(), first.size() + second.size());
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 7), first);
    EXPECT_EQ(std::vector<std::string>(all.begin() + 7, all.end()), second);
}

TEST_F(SaveFileTest, ARecordWrittenOnceSurvivesTheLossOfItsFile) {
    Write(1, 1);
    EXPECT_EQ(static_cast<Counter&>(*SaveFile::Read(files, file.BackupPath(), RecordTypeOf<Counter>())).Value, 1);
    // A write over an existing backup (a recovery from it) keeps that backup as it is.
    fs::remove(file.Path());
    TestSupport::WriteText(file.BackupPath(), SaveEncoding::Encode(WithValue(7), 1));
    Write(8, 1);
    EXPECT_EQ(Read(), 8);
    EXPECT_EQ(static_cast<Counter&>(*SaveFile::Read(files, file.BackupPath(), RecordTypeOf<Counter>())).Value, 7);
}

// Someone who can write in the save folder plants a link (or a second name of another file) at
// the temporary names: the write replaces it and never writes through it.
TEST_F(SaveFileTest, AWriteNeverGoesThroughWhatIsPlantedAtItsTemporaryNames) {
    const fs::path victim = folder.Path() / "victim.txt";
    TestSupport::WriteText(victim, "not a save");
    fs::create_symlink(victim, file.TmpPath());
    fs::create_hard_link(victim, SaveFile::With(file.VersionPath(), ".tmp"));
    Write(2, 1);
    EXPECT_EQ(TestSupport::ReadText(victim), "not a save");
    EXPECT_EQ(Read(), 2);
    EXPECT_EQ(TestSupport::ReadText(file.VersionPath()), "1");
    EXPECT_EQ(fs::status(file.Path()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file.BackupPath())));
}

TEST_F(SaveFileTest, AWriteOfNoBytesLeavesEveryFileAsItWas) {
    Write(1, 1);
    const std::string backup = TestSupport::ReadText(file.BackupPath());
    EXPECT_THROW(file.Write(files, "", 1), SaveWriteError);
    EXPECT_EQ(Read(), 1);
    EXPECT_EQ(TestSupport::ReadText(file.BackupPath()), backup);
    EXPECT_TRUE(log.HasFrom(Engine::LogLevel::Error, "Attempted to write data that is 0 length - aborting save"));
}

// The companion file names the reader; when it is wrong (a crash between the data file's rename
// and the companion's, or damage), the other reader is tried and the companion corrected.
struct CompanionCase {
    const char* name;
    int dataEncoding;
    std::optional<std::string> companion;  // nullopt: no companion file
    std::string companionAfter;
    const char* logged;  // a line that must be logged, or ""
};

class CompanionTest : public SaveFileTest, public ::testing::WithParamInterface<CompanionCase> {};

TEST_P(CompanionTest, DecidesTheReader) {
    const auto& c = GetParam();
    Write(7, c.dataEncoding);
    fs::remove(file.VersionPath());
    if (c.companion) TestSupport::WriteText(file.VersionPath(), *c.companion);

    EXPECT_EQ(Read(), 7);
    EXPECT_EQ(TestSupport::ReadText(file.VersionPath()), c.companionAfter);
    if (*c.logged) {
        EXPECT_TRUE(log.HasFrom(Engine::LogLevel::Info, c.logged));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Companions, CompanionTest,
    ::testing::Values(
        CompanionCase{"OneWithTrailingNuls", 1, std::string("1\0\0", 3), std::string("1\0\0", 3), ""},
        CompanionCase{"ZeroBetweenSpacesAndALineEnd", 0, " 0 \r\n", " 0 \r\n", ""},
        CompanionCase{"NotANumber", 1, "abc", "1",
                      "Corrupt version sidecar for SaveTest.Counter0.json (bytes 61-62-63)"},
        CompanionCase{"Missing", 1, std::nullopt, "1", "File does not exist SaveTest.Counter0.json.version"},
        CompanionCase{"MissingBesideJson", 0, std::nullopt, "0", ""},
        CompanionCase{"StaleJsonNumberOnBinary", 1, "0", "1", "is in encoding 1 although its version file names 0"},
        CompanionCase{"StaleBinaryNumberOnJson", 0, "1", "0", "is in encoding 0 although its version file names 1"}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(SaveFileTest, ACompanionNamingAnUnknownEncodingMakesTheFileUnreadable) {
    Write(7, 1);
    TestSupport::WriteText(file.VersionPath(), "2");
    try {
        Read();
        FAIL() << "read a file whose companion names encoding 2";
    } catch (const UnsupportedEncodingError& e) {
        EXPECT_STREQ(e.what(), "Unsupported json version 2");
    }
}

TEST_F(SaveFileTest, AWriteInAnotherEncodingReplacesTheCompanion) {
    Write(1, SaveEncoding::Json);
    EXPECT_EQ(TestSupport::ReadText(file.VersionPath()), std::to_string(SaveEncoding::Json));
    file.Write(files, SaveEncoding::Encode(WithValue(2), SaveEncoding::Binary), SaveEncoding::Binary);
    EXPECT_EQ(TestSupport::ReadText(file.VersionPath()), std::to_string(SaveEncoding::Binary));
    EXPECT_EQ(Read(), 2);
}

TEST_F(SaveFileTest, AFailedCompanionWriteIsLoggedAndTheDataStaysWritten) {
    Write(1, SaveEncoding::Json);
    SaveTest::FaultyFileSystem faulty;
    faulty.FailAt(3, false, false);  // the companion's temporary file, once
    file.Write(faulty, SaveEncoding::Encode(WithValue(2), 1), 1);
    EXPECT_EQ(Read(), 2);
    EXPECT_TRUE(log.HasFrom(Engine::LogLevel::Error, "Failed writing version sidecar for SaveTest.Counter0.json"));
    EXPECT_FALSE(fs::exists(SaveFile::With(file.VersionPath(), ".tmp")));
}

}  // namespace
