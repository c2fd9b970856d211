// A commit of several records: both get their new content, or neither does, wherever a stop
// falls; the next file layer on the folder finishes a decided commit and drops an undecided one
// before anything loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "FileIOTestFixture.h"
#include "framework/data/ISaveCommits.h"
#include "framework/data/SaveCommit.h"

namespace {

using namespace Pebblefen::Framework::Data;
using SaveTest::Counter;
namespace fs = std::filesystem;

class SaveCommitTest : public SaveTest::FileIOFixture {
protected:
    fs::path A() const { return folder.Path() / "SaveTest.Counter0.json"; }
    fs::path B() const { return folder.Path() / "SaveTest.Counter1.json"; }
    std::vector<SaveCommit::Entry> Both(int value) const {
        return {{A(), Bytes(value), SaveEncoding::Binary}, {B(), Bytes(value), SaveEncoding::Binary}};
    }
    int Loaded(const fs::path& file) {
        auto record = io->LoadOrCreateFromJson<Counter>(file);
        return record ? record->Value : -1;
    }
    // Files the commit leaves behind: its commit file and its copies.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder.Path())) {
            const std::string name = e.path().filename().string();
            if (name == SaveCommit::CommitFileName || name.ends_with(SaveCommit::TemporarySuffix)) out.push_back(name);
        }
        return out;
    }
    void Restart() {
        Settle();
        io = Make(SaveEncoding::Binary);  // recovers the folder
    }
};

TEST_F(SaveCommitTest, ACommitPutsEveryRecordInPlaceAndLeavesNothingBehind) {
    SaveFile(A()).Write(files, Bytes(1), SaveEncoding::Binary);
    SaveCommit::Write(files, folder.Path(), Both(2));
    EXPECT_EQ(ValueIn(A()), 2);
    EXPECT_EQ(ValueIn(B()), 2);
    EXPECT_EQ(ValueIn(SaveFile(A()).BackupPath()), 1);
    EXPECT_TRUE(Leftovers().empty());
    EXPECT_EQ(TestSupport::ReadText(SaveFile(B()).VersionPath()), "1");
}

// Every step of a commit of two records, plain or torn, with the process dead from there on.
TEST_F(SaveCommitTest, AStopAtAnyStepLeavesBothRecordsOldOrBothNew) {
    int decidedFrom = -1;
    for (int step = 0;; ++step) {
        for (bool torn : {false, true}) {
            SaveFile(A()).Write(files, Bytes(1), SaveEncoding::Binary);
            SaveFile(B()).Write(files, Bytes(1), SaveEncoding::Binary);
            faulty->FailAt(step, torn);
            bool stopped = false;
            try {
                SaveCommit::Write(*faulty, folder.Path(), Both(2));
            } catch (const std::exception&) {
                stopped = true;
            }
            faulty->Heal();
            if (!stopped) {
                EXPECT_EQ(ValueIn(A()), 2);
                EXPECT_EQ(ValueIn(B()), 2);
                EXPECT_GE(decidedFrom, 0) << "the commit got decided at some step";
                return;
            }
            Restart();
            const int a = Loaded(A()), b = Loaded(B());
            EXPECT_EQ(a, b) << "step " << step << (torn ? " torn" : "");
            EXPECT_TRUE(a == 1 || a == 2) << "step " << step;
            EXPECT_TRUE(Leftovers().empty()) << "step " << step;
            // Once the commit file is whole, every later stop finishes the commit.
            if (a == 2 && decidedFrom < 0) decidedFrom = step;
            if (decidedFrom >= 0) {
                EXPECT_EQ(a, 2) << "step " << step;
            }
            Settle();
        }
        ASSERT_LT(step, 64) << "the commit never completed";
    }
}

TEST_F(SaveCommitTest, AFailedRenameAfterTheDecisionIsFinishedAtOnce) {
    SaveFile(A()).Write(files, Bytes(1), SaveEncoding::Binary);
    SaveFile(B()).Write(files, Bytes(1), SaveEncoding::Binary);
    faulty->FailAt(5, false, /*staysDead=*/false);  // the first rename after the commit file
    SaveCommit::Write(*faulty, folder.Path(), Both(2));
    EXPECT_EQ(ValueIn(A()), 2);
    EXPECT_EQ(ValueIn(B()), 2);
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(SaveCommitTest, ACopyWithoutItsCommitFileIsDropped) {
    SaveFile(A()).Write(files, Bytes(1), SaveEncoding::Binary);
    files.WriteDurably(SaveCommit::TemporaryOf(A()), Bytes(7));
    EXPECT_EQ(SaveCommit::Recover(files, folder.Path()), SaveCommit::Recovery::Dropped);
    EXPECT_EQ(ValueIn(A()), 1);
    EXPECT_TRUE(Leftovers().empty());
}

// What a power cut can leave that a killed process cannot: the copies and the commit file are
// flushed side by side and the folder once, after them, so a stop before that flush may keep the
// commit file and lose a copy's name or bytes; and the commit file's removal is not flushed, so
// it may come back after the commit finished.
struct CutShape {
    const char* what;
    bool copyOfA, copyOfB;     // which copies survive the cut
    int a, b;                  // what the records hold at the cut
    int loadsA, loadsB;        // what they load after the next start
    bool tornCopyOfA = false;  // the first copy's name survives, its bytes only in part
};
class SaveCommitAfterACut : public SaveCommitTest, public ::testing::WithParamInterface<CutShape> {};

TEST_P(SaveCommitAfterACut, KeepsBothRecordsOldOrBothNew) {
    const CutShape& cut = GetParam();
    SaveFile(A()).Write(files, Bytes(cut.a), SaveEncoding::Binary);
    SaveFile(B()).Write(files, Bytes(cut.b), SaveEncoding::Binary);
    if (cut.copyOfA)
        files.WriteDurably(SaveCommit::TemporaryOf(A()), Bytes(2).substr(0, cut.tornCopyOfA ? 9 : std::string::npos));
    if (cut.copyOfB) files.WriteDurably(SaveCommit::TemporaryOf(B()), Bytes(2));
    files.WriteDurably(SaveCommit::CommitFile(folder.Path()), SaveCommit::Describe(Both(2)));
    Restart();
    EXPECT_EQ(Loaded(A()), cut.loadsA) << cut.what;
    EXPECT_EQ(Loaded(B()), cut.loadsB) << cut.what;
    EXPECT_TRUE(Leftovers().empty()) << cut.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveCommitAfterACut,
    ::testing::Values(CutShape{"both copies kept: decided, finished", true, true, 1, 1, 2, 2},
                      CutShape{"the second copy's name lost before the flush: dropped", true, false, 1, 1, 1, 1},
                      CutShape{"the first copy's name lost: dropped", false, true, 1, 1, 1, 1},
                      CutShape{"the first copy's bytes lost in part: dropped", true, true, 1, 1, 1, 1, true},
                      CutShape{"the first already in place: the second goes in", false, true, 2, 1, 2, 2},
                      CutShape{"a finished commit's file come back: nothing changes", false, false, 2, 2, 2, 2},
                      CutShape{"come back over a record rewritten since: it keeps its content", false, false, 2, 5, 2,
                               5}),
    [](const auto& param) { return "Shape" + std::to_string(param.index); });

// A folder an earlier build left in the middle of a commit (tests/fixtures/interrupted-commit):
// the next start finishes it with the files that build wrote.
TEST_F(SaveCommitTest, AFolderLeftInTheMiddleOfACommitByAnEarlierBuildIsFinished) {
    const fs::path fixture = fs::path(PF_FIXTURE_DIR) / "interrupted-commit";
    for (const auto& e : fs::directory_iterator(fixture))
        if (e.path().filename() != "README.md") fs::copy_file(e.path(), folder.Path() / e.path().filename());
    ASSERT_EQ(ValueIn(A()), 2);
    ASSERT_EQ(ValueIn(B()), 1);
    Restart();
    EXPECT_EQ(Loaded(A()), 2);
    EXPECT_EQ(Loaded(B()), 2);
    EXPECT_EQ(ValueIn(SaveFile(B()).BackupPath()), 1);
    EXPECT_TRUE(Leftovers().empty());
}

// The real file system's batch: every file whole and on its own, what had the names replaced;
// a file it can't make stops the batch with an error.
TEST_F(SaveCommitTest, AllFilesOfABatchAreWrittenWholeAndAFailureIsReported) {
    const fs::path c = folder.Path() / "third";
    TestSupport::WriteText(B(), "old content that is longer than the new");
    const std::string big(100000, 'x');
    files.WriteAllDurably({{A(), "first"}, {B(), "second"}, {c, big}});
    EXPECT_EQ(TestSupport::ReadText(A()), "first");
    EXPECT_EQ(TestSupport::ReadText(B()), "second");
    EXPECT_EQ(TestSupport::ReadText(c), big);
    EXPECT_THROW(files.WriteAllDurably({{A(), "again"}, {folder.Path() / "missing" / "x", "y"}}), std::exception);
    EXPECT_EQ(TestSupport::ReadText(A()), "again");
}

TEST_F(SaveCommitTest, ACommitFileNamingAnythingButPlainRecordFilesIsRefused) {
    const std::string good = SaveCommit::Describe(Both(2));
    ASSERT_TRUE(SaveCommit::Parse(good));
    for (std::string name : {"../escape.json", "sub/dir.json", "..", "savecommit"}) {
        std::string bad = good;
        const std::string plain = A().filename().string();
        bad.replace(bad.find(plain), plain.size(), name);
        // The checksum line is recomputed, so only the name makes it fail.
        bad = bad.substr(0, bad.rfind("end "));
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(SaveCommit::Checksum(bad)));
        bad += std::string("end ") + hash + "\n";
        EXPECT_FALSE(SaveCommit::Parse(bad)) << name;
    }
    std::string altered = good;
    altered[altered.find(' ') + 1] = '9';
    EXPECT_FALSE(SaveCommit::Parse(altered));
    EXPECT_FALSE(SaveCommit::Parse(good.substr(0, good.size() / 2)));
}

TEST_F(SaveCommitTest, TheFileLayerGroupsTheWritesOfAnOpenCommit) {
    Counter first, second;
    first.Value = 3;
    second.Value = 4;
    {
        auto outer = io->BeginCommit();
        {
            auto inner = io->BeginCommit();  // nested: only the outermost writes
            io->SaveDataToFile(first, A());
        }
        io->SaveDataToFile(second, B());
        first.Value = 5;
        io->SaveDataToFile(first, A());  // the same record again: its last content goes
        Settle();
        EXPECT_FALSE(fs::exists(A())) << "nothing is written before the commit ends";
    }
    Settle();
    EXPECT_EQ(ValueIn(A()), 5);
    EXPECT_EQ(ValueIn(B()), 4);
    const auto steps = faulty->Steps();
    EXPECT_TRUE(std::any_of(steps.begin(), steps.end(),
                            [](const std::string& s) { return s.find("savecommit") != std::string::npos; }));
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(SaveCommitTest, ACommitOfOneRecordIsAnOrdinaryWrite) {
    Counter only;
    only.Value = 9;
    {
        auto commit = io->BeginCommit();
        io->SaveDataToFile(only, A());
    }
    Settle();
    EXPECT_EQ(ValueIn(A()), 9);
    for (const auto& step : faulty->Steps()) EXPECT_EQ(step.find("savecommit"), std::string::npos) << step;
}

}  // namespace
