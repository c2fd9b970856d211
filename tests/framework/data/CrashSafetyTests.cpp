#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "FileIOTestFixture.h"

namespace {

using namespace Pebblefen::Framework::Data;
using SaveTest::Counter;
namespace fs = std::filesystem;

// A write of value 2 over value 1 stops at one of its steps, as if the process died there (a
// torn step also leaves half its bytes behind). Whatever the point, the next load gives a whole
// record: the old one until the new file is in place, the new one from then on.
struct CrashPoint {
    const char* name;
    int step;  // 0 tmp, 1 file -> backup, 2 tmp -> file, 3 companion tmp, 4 companion rename, 5 folder sync
    bool torn;
    int expected;
    // Over a file of the same encoding the companion already names it and is left as it is: the
    // folder sync is step 3 then, and the companion's steps are none.
    int stepInTheSameEncoding;  // -1: no such step
};

class CrashPointTest : public SaveTest::FileIOFixture,
                       public ::testing::WithParamInterface<std::tuple<CrashPoint, int>> {};

TEST_P(CrashPointTest, TheNextLoadGivesTheLastCompletedWriteOrTheOneBefore) {
    const auto& [point, oldEncoding] = GetParam();
    const int step = oldEncoding == SaveEncoding::Binary ? point.stepInTheSameEncoding : point.step;
    ASSERT_GE(step, 0) << "a write in the record's own encoding has no such step";
    File().Write(files, Bytes(1, oldEncoding), oldEncoding);

    faulty->FailAt(step, point.torn);
    EXPECT_ANY_THROW(File().Write(*faulty, Bytes(2), SaveEncoding::Binary));
    faulty->Heal();

    auto loaded = Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Value, point.expected);
    Settle();
    auto again = Load();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Value, point.expected);
    EXPECT_EQ(ValueIn(P()), point.expected);  // a recovery put it back in place
}

std::string CrashPointName(const ::testing::TestParamInfo<std::tuple<CrashPoint, int>>& info) {
    return std::string(std::get<0>(info.param).name) +
           (std::get<1>(info.param) == SaveEncoding::Json ? "_OverJson" : "_OverBinary");
}

INSTANTIATE_TEST_SUITE_P(EveryStep, CrashPointTest,
                         ::testing::Combine(::testing::Values(CrashPoint{"BeforeTheTemporaryFile", 0, false, 1, 0},
                                                              CrashPoint{"TornTemporaryFile", 0, true, 1, 0},
                                                              CrashPoint{"BeforeTheBackupRename", 1, false, 1, 1},
                                                              // the new content is whole in the temporary file by then
                                                              CrashPoint{"BetweenTheRenames", 2, false, 2, 2},
                                                              CrashPoint{"BeforeTheFolderSync", 5, false, 2, 3}),
                                            // the old file in JSON: a crash before the companion leaves a stale one
                                            ::testing::Values(SaveEncoding::Binary, SaveEncoding::Json)),
                         CrashPointName);

// The companion's own steps, over a file of the other encoding (the only write that has them).
INSTANTIATE_TEST_SUITE_P(CompanionSteps, CrashPointTest,
                         ::testing::Combine(::testing::Values(CrashPoint{"BeforeTheCompanion", 3, false, 2, -1},
                                                              CrashPoint{"TornCompanion", 3, true, 2, -1},
                                                              CrashPoint{"BeforeTheCompanionRename", 4, false, 2, -1}),
                                            ::testing::Values(SaveEncoding::Json)),
                         CrashPointName);

// Leftovers a crash (or damage) can leave, made by hand.
class CrashStateTest;
struct CrashState {
    const char* name;
    std::function<void(CrashStateTest&)> make;
    std::optional<int> loads;  // nullopt: nothing readable
    const char* source;        // the SaveRecovered source, or "" for none
    const char* reason;
};

class CrashStateTest : public SaveTest::FileIOFixture, public ::testing::WithParamInterface<CrashState> {
public:
    void Put(const fs::path& file, int value) { TestSupport::WriteText(file, Bytes(value)); }
    void PutTorn(const fs::path& file, int value) {
        const std::string bytes = Bytes(value);
        TestSupport::WriteText(file, bytes.substr(0, bytes.size() / 2));
    }
    void PutGarbage(const fs::path& file) { TestSupport::WriteText(file, "\x01garbage"); }
    void PutFile(int value) { File().Write(files, Bytes(value), SaveEncoding::Binary); }
};

TEST_P(CrashStateTest, LoadsTheNewestWholeCopy) {
    const auto& c = GetParam();
    c.make(*this);
    const std::optional<std::string> fileBefore =
        fs::exists(P()) ? std::optional<std::string>(TestSupport::ReadText(P())) : std::nullopt;
    auto loaded = Load();
    if (!c.loads) {
        EXPECT_FALSE(loaded);
        Settle();
        // An unreadable record is never replaced by a new one: the handler of its policy decides.
        const std::optional<std::string> fileAfter =
            fs::exists(P()) ? std::optional<std::string>(TestSupport::ReadText(P())) : std::nullopt;
        EXPECT_EQ(fileAfter, fileBefore);
        EXPECT_TRUE(analytics->events.empty());
        return;
    }
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Value, *c.loads);
    if (*c.source) {
        ASSERT_EQ(analytics->events.size(), 1u);
        const auto& e = analytics->events[0];
        EXPECT_EQ(e.name, "SaveRecovered");
        const Pebblefen::Framework::Core::EventParameters expected{
            {"State", "Counter"}, {"Source", c.source}, {"Reason", c.reason}};
        EXPECT_EQ(e.parameters, expected);
    } else {
        EXPECT_TRUE(analytics->events.empty());
    }
    Settle();
    EXPECT_EQ(ValueIn(P()), *c.loads);
    EXPECT_EQ(TestSupport::ReadText(File().VersionPath()), "1");
    // Settled: no temporary file is left to be taken for newer content later.
    EXPECT_FALSE(fs::exists(File().TmpPath()));
    EXPECT_FALSE(fs::exists(SaveFile::With(File().VersionPath(), ".tmp")));
}

INSTANTIATE_TEST_SUITE_P(
    Leftovers, CrashStateTest,
    ::testing::Values(CrashState{"WholeTemporaryFileOnly",
                                 [](CrashStateTest& test) { test.Put(test.File().TmpPath(), 5); }, 5, "Temporary",
                                 "MissingPrimary"},
                      CrashState{"TornTemporaryFileOnly",
                                 [](CrashStateTest& test) { test.PutTorn(test.File().TmpPath(), 5); }, 0, "", ""},
                      CrashState{"BackupOnly", [](CrashStateTest& test) { test.Put(test.File().BackupPath(), 4); }, 4,
                                 "Backup", "MissingPrimary"},
                      // A kill between a write's two renames: the temporary file holds the newer content.
                      CrashState{"BackupAndWholeTemporaryFile",
                                 [](CrashStateTest& test) {
                                     test.Put(test.File().BackupPath(), 4);
                                     test.Put(test.File().TmpPath(), 5);
                                 },
                                 5, "Temporary", "MissingPrimary"},
                      CrashState{"BackupAndTornTemporaryFile",
                                 [](CrashStateTest& test) {
                                     test.Put(test.File().BackupPath(), 4);
                                     test.PutTorn(test.File().TmpPath(), 5);
                                 },
                                 4, "Backup", "MissingPrimary"},
                      CrashState{"FileAndTornTemporaryFile",
                                 [](CrashStateTest& test) {
                                     test.PutFile(3);
                                     test.PutTorn(test.File().TmpPath(), 5);
                                 },
                                 3, "", ""},
                      CrashState{"FileAndStaleCompanionTemporaryFile",
                                 [](CrashStateTest& test) {
                                     test.PutFile(3);
                                     TestSupport::WriteText(SaveFile::With(test.File().VersionPath(), ".tmp"), "0");
                                 },
                                 3, "", ""},
                      // 100,000 nested arrays: refused before decoding (the decoder would overflow the stack).
                      CrashState{"DeeplyNestedFileAndGoodBackup",
                                 [](CrashStateTest& test) {
                                     test.PutFile(3);
                                     TestSupport::WriteText(test.P(), std::string(100'000, '\x81') + '\x00');
                                     test.Put(test.File().BackupPath(), 4);
                                 },
                                 4, "Backup", "Unreadable"},
                      CrashState{"FileWithoutCompanion",
                                 [](CrashStateTest& test) {
                                     test.PutFile(3);
                                     fs::remove(test.File().VersionPath());
                                 },
                                 3, "", ""},
                      CrashState{"UnreadableFileAndGoodBackup",
                                 [](CrashStateTest& test) {
                                     test.PutFile(3);
                                     test.PutGarbage(test.P());
                                     test.Put(test.File().BackupPath(), 4);
                                 },
                                 4, "Backup", "Unreadable"},
                      CrashState{"UnreadableFileAndBackupWithWholeTemporaryFile",
                                 [](CrashStateTest& test) {
                                     test.PutGarbage(test.P());
                                     test.PutGarbage(test.File().BackupPath());
                                     test.Put(test.File().TmpPath(), 5);
                                 },
                                 5, "Temporary", "Unreadable"},
                      CrashState{"MissingFileAndUnreadableBackup",
                                 [](CrashStateTest& test) { test.PutGarbage(test.File().BackupPath()); }, std::nullopt,
                                 "", ""},
                      CrashState{"UnreadableFileWithoutBackup", [](CrashStateTest& test) { test.PutGarbage(test.P()); },
                                 std::nullopt, "", ""}),
    [](const auto& testInfo) { return testInfo.param.name; });

using RestoreTest = SaveTest::FileIOFixture;

TEST_F(RestoreTest, AnUnreadableFileRestoredFromItsBackupBecomesTheNewBackup) {
    File().Write(files, Bytes(3), SaveEncoding::Binary);
    TestSupport::WriteText(P(), "\x01garbage");
    TestSupport::WriteText(File().BackupPath(), Bytes(4));
    ASSERT_EQ(Load()->Value, 4);
    Settle();
    EXPECT_EQ(ValueIn(P()), 4);
    EXPECT_EQ(TestSupport::ReadText(File().BackupPath()), "\x01garbage");
}

}  // namespace
