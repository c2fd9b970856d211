// The crash tests' sweep over a work's file operations (support/FileStepKills.h), on a work that
// writes a known number of files: each step is killed once, in order, until a child gets through;
// the check follows every child; too few kills, or a work that never gets through, fail the test.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/FileStepKills.h"
#include "support/KillingFileSystem.h"
#include "support/TempFolder.h"

namespace {

struct Checked {
    std::string what;
    bool killed;
    int filesLeft;
    bool operator==(const Checked&) const = default;
};

class FileStepKills : public testing::Test {
protected:
    // A child writing `files` files one after the other, killed at `step`.
    bool Run(int files, int step) {
        std::filesystem::remove_all(folder.Path() / "out");
        std::filesystem::create_directories(folder.Path() / "out");
        return TestSupport::KilledInChild([&] {
            TestSupport::KillingFileSystem disk(step);
            for (int i = 0; i < files; ++i) disk.WriteDurably(folder.Path() / "out" / std::to_string(i), "x");
        });
    }
    int FilesLeft() const {
        int n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path() / "out")) ++n;
        return n;
    }
    // Sweeps a work of `files` writes, noting every check.
    int Sweep(const TestSupport::FileStepSweep& sweep, int files) {
        return TestSupport::KillAtEveryFileStep(
            sweep, [&](int step) { return Run(files, step); },
            [&](const std::string& what, bool killed) {
                checked.push_back({what, killed, FilesLeft()});
            });
    }

    TestSupport::TempFolder folder{"file-step-kills"};
    std::vector<Checked> checked;
};

TEST_F(FileStepKills, KillEachStepInTurnAndCheckAfterEveryChildTheLastOneThatGotThrough) {
    EXPECT_EQ(Sweep({.minimumKills = 3}, 3), 3);
    EXPECT_EQ(checked, (std::vector<Checked>{{"a kill at file step 0", true, 0},
                                             {"a kill at file step 1", true, 1},
                                             {"a kill at file step 2", true, 2},
                                             {"no kill", false, 3}}));
}

TEST_F(FileStepKills, PastTheDenseStepsTryEveryNthOnly) {
    EXPECT_EQ(Sweep({.minimumKills = 5, .everyStepUpTo = 2, .thenEvery = 3}, 10), 5);
    std::vector<std::string> tried;
    for (const auto& c : checked) tried.push_back(c.what);
    EXPECT_EQ(tried,
              (std::vector<std::string>{"a kill at file step 0", "a kill at file step 1", "a kill at file step 2",
                                        "a kill at file step 5", "a kill at file step 8", "no kill"}));
}

TEST_F(FileStepKills, FewerKillsThanTheMinimumFailTheTest) {
    EXPECT_NONFATAL_FAILURE(Sweep({.work = "the copy", .minimumKills = 4, .writes = "three files are written"}, 3),
                            "three files are written");
    EXPECT_EQ(checked.size(), 4u);
}

TEST_F(FileStepKills, AWorkThatDoesNotGetThroughByTheLimitFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(Sweep({.work = "the copy", .limit = 2}, 3), "the copy never got through in 2 file steps");
    EXPECT_EQ(checked.size(), 2u);
    EXPECT_TRUE(checked.back().killed);
}

}  // namespace
