// A power merge killed at every file operation: a child process drops the wand on a group of
// equal items over the real save layer (the run pulls them in one by one, then shows the next
// level's items, the bonus draws and the bubbles) and dies by SIGKILL at one changing file
// operation from the drop to the run's end and the saves after it. Two groups: eight items, with
// bonus draws and bubbles; four producers, whose new producers the board writes the moment each
// is made. After the restart the board is the one before the wand or the one the whole merge
// leaves, never a mix: no item lost, none made twice.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "BoardTestSupport.h"
#include "support/ChildProcess.h"
#include "support/FileStepKills.h"
#include "support/KillingFileSystem.h"

namespace {

using namespace BoardTest;
using Contents = std::map<std::pair<int, int>, std::string>;

struct Group {
    const char* name;
    std::vector<Item> items;  // the wand at (-5, 5), the origin at (-2, 1)
};

void PrintTo(const Group& c, std::ostream* out) { *out << c.name; }

std::vector<Item> WandAnd(const std::string& type, int level, int count) {
    std::vector<Item> items{{-5, 5, "BoosterPowerWand", 0}};
    for (int i = 0; i < count; ++i) items.push_back({-2 + i % 2, 1 + i / 2, type, level});
    return items;
}

void Prepare(BoardWorld& w, const Group& group) {
    w.settings->bubbleChance = 1;
    w.BoardWith(group.items);
    w.Start();
    w.Flush();
}

void Merge(BoardWorld& w) {
    w.Drag({-5, 5}, {-2, 1});
    w.Seconds(5);
}

void MergeChild(std::shared_ptr<TestSupport::TempFolder> folder, const Group& group, int step) {
    auto files = std::make_shared<TestSupport::KillingFileSystem>();
    BoardWorld w(std::move(folder), false, false, files);
    Prepare(w, group);
    files->Arm(step);
    Merge(w);
    w.Drain();
}

class PowerMergeCrash : public testing::TestWithParam<Group> {
protected:
    // The board before the wand and after a whole merge (the same seeded draws as the child's).
    void SetUp() override {
        BoardWorld reference;
        Prepare(reference, GetParam());
        before = reference.Contents();
        Merge(reference);
        after = reference.Contents();
        ASSERT_NE(before, after);
    }
    bool Run(int step) {
        folder = std::make_shared<TestSupport::TempFolder>("merge-crash");
        return TestSupport::KilledInChild([&] { MergeChild(folder, GetParam(), step); });
    }
    // Before or after; returns whether the merge is there.
    bool RestartAndCheck(const std::string& what) {
        BoardWorld again(folder);
        again.Start();
        const Contents found = again.Contents();
        EXPECT_TRUE(found == before || found == after) << what << ": " << Describe(found);
        return found == after;
    }
    static std::string Describe(const Contents& contents) {
        std::string text;
        for (const auto& [cell, tile] : contents)
            text += "(" + std::to_string(cell.first) + "," + std::to_string(cell.second) + ") " + tile + "; ";
        return text;
    }
    std::shared_ptr<TestSupport::TempFolder> folder;
    Contents before, after;
};

TEST_P(PowerMergeCrash, AKillAtEveryFileOperationLeavesTheBoardBeforeTheWandOrAfterTheWholeMerge) {
    // The merge's commit of the board and the player record (the highest levels): two records'
    // next contents, the commit file and the two folder flushes, each record put in place, the
    // clean-up (ten operations); then the board's later saves.
    TestSupport::KillAtEveryFileStep(
        {.work = "the power merge",
         .limit = 200,
         .minimumKills = 10,
         .writes = "the merge's commit of two records writes"},
        [&](int step) { return Run(step); },
        [&](const std::string& what, bool killed) {
            const bool merged = RestartAndCheck(what);
            if (!killed) {
                EXPECT_TRUE(merged) << "a merge that got through is on the board";
            }
        });
}

INSTANTIATE_TEST_SUITE_P(, PowerMergeCrash,
                         testing::Values(Group{"EightItemsWithBonusDrawsAndBubbles", WandAnd("Wood", 1, 8)},
                                         Group{"FourProducers", WandAnd("ProducerWood", 0, 4)}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
