// A choice crate's pick killed at every file operation: a child process opens a crate of one
// supply over the real save layer, picks an option, presses Collect and dies by SIGKILL at one
// changing file operation from there on (the pick's writes, the sprite's flight, the saves after
// it). After the restart the crate is still there and nothing was given, or it is gone and the
// picked item waits once in the board's reward queue: never a spent crate without its item.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BoardTestSupport.h"
#include "board/ChoiceBoxView.h"
#include "platform/engine/Scene.h"
#include "support/ChildProcess.h"
#include "support/FileStepKills.h"
#include "support/KillingFileSystem.h"

namespace {

using namespace BoardTest;
using Pebblefen::Board::ChoiceBoxView;

const Cell kCrate{-2, 1};

ChoiceBoxView* View(BoardWorld& w) {
    auto found = w.uiScene->FindObjectsOfType<ChoiceBoxView>(true);
    return found.empty() ? nullptr : found.front();
}

// The crate opened, its offer rolled and written, the first option selected.
void OpenAndSelect(BoardWorld& w) {
    w.BoardWith({{kCrate.x, kCrate.y, "ChoiceCrate", 0}});
    w.Start();
    auto* tile = w.SingleAt(kCrate);
    ASSERT_NE(tile, nullptr);
    tile->HighlightSelf(true);
    tile->Release();
    w.Seconds(1);
    ASSERT_NE(View(w), nullptr);
    ASSERT_FALSE(View(w)->Options().empty());
    View(w)->SelectOption(0);
    w.Flush();
}

void PickChild(std::shared_ptr<TestSupport::TempFolder> folder, int step) {
    auto files = std::make_shared<TestSupport::KillingFileSystem>();
    BoardWorld w(std::move(folder), false, true, files);
    OpenAndSelect(w);
    files->Arm(step);
    View(w)->Collect();
    w.Seconds(3);
    w.Drain();
}

int Waiting(BoardWorld& w, TileType type, int level) {
    int n = 0;
    for (const auto& item : w.Saved().RewardQueue) n += item.Type == type && item.Level == level;
    return n;
}

class ChoiceCrateCrash : public testing::Test {
protected:
    void SetUp() override {
        BoardWorld fresh({}, false, true);
        OpenAndSelect(fresh);
        ASSERT_FALSE(HasFatalFailure());
        picked = View(fresh)->Options().front().Option;
    }
    bool Run(int step) {
        folder = std::make_shared<TestSupport::TempFolder>("crate-crash");
        return TestSupport::KilledInChild([&] { PickChild(folder, step); });
    }
    // Crate or item; returns whether the pick is there.
    bool RestartAndCheck(const std::string& what) {
        BoardWorld again(folder, false, true);
        again.Start();
        const bool crate = again.Describe(kCrate) == "ChoiceCrate 0";
        const int items = Waiting(again, picked.Type, picked.Level);
        EXPECT_EQ(items, crate ? 0 : 1) << what << " (the crate " << (crate ? "is there" : "is gone") << ")";
        return !crate;
    }
    std::shared_ptr<TestSupport::TempFolder> folder;
    Pebblefen::Board::ChoiceBoxOption picked;
};

TEST_F(ChoiceCrateCrash, AKillAtEveryFileOperationLeavesTheCrateOrItsItemNeverNeither) {
    // The pick's commit holds the board record alone (the crate gone, the item queued): its six
    // operations (the next content, the backup and the renames, the encoding's companion, the
    // folder flush); then the board's later saves.
    TestSupport::KillAtEveryFileStep(
        {.work = "the pick", .limit = 200, .minimumKills = 6, .writes = "the pick's write of the board record"},
        [&](int step) { return Run(step); },
        [&](const std::string& what, bool killed) {
            const bool given = RestartAndCheck(what);
            if (!killed) {
                EXPECT_TRUE(given) << "a pick that got through has its item";
            }
        });
}

}  // namespace
