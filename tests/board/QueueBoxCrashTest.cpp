// A random reward box from an older save (no Id) released from the reward queue, opened through
// the ledger and shown by the real popup, in a child process killed by SIGKILL at many moments:
// right after the tap, before the popup shows, while the chest waits, during the flights, after
// some items landed, and at every file operation from the tap to the queue's save and on through
// the first landings. The restart replays the pending row (as it does once the island is
// visible) and the player taps the queue again when the box still waits. Afterwards the box's
// contents are granted exactly once: never lost, never twice.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

#include "BoardTestSupport.h"
#include "board/RewardQueueButton.h"
#include "board/RewardQueueCommand.h"
#include "data/records/RewardLedgerState.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "rewards/MultiRewardView.h"
#include "rewards/RewardLedger.h"
#include "rewards/ShowRewardViewCommand.h"
#include "support/ChildProcess.h"
#include "support/FileStepKills.h"
#include "support/KillingFileSystem.h"

namespace {

using namespace BoardTest;
using Pebblefen::Data::TileType;
using namespace Pebblefen::Board;
using namespace Pebblefen::Rewards;

struct KillPoint {
    int frame = -1;     // frames after the tap
    int fileStep = -1;  // file operations after the tap
};

// One run of the game over the folder, tapping "Skip" whenever it shows.
class GameRun {
public:
    GameRun(std::shared_ptr<TestSupport::TempFolder> folder,
            std::shared_ptr<Pebblefen::Framework::Data::IFileSystem> files = {})
        : w(std::move(folder), true, true, std::move(files)) {}
    void Start(bool fresh) {
        if (fresh) w.BoardWith({{-5, 5, "ProducerCoffee", 0}});
        w.Start();
    }
    RewardQueueButton& Button() { return *w.game->Resolve<RewardQueueButton>(); }
    bool BoxWaits() {
        for (const auto& item : w.Saved().RewardQueue)
            if (item.Type == TileType::RandomRewardBox) return true;
        return false;
    }
    void Tap() { Button().Button->onClick.Invoke(); }
    bool Busy() {
        auto popups = w.userInterface->Resolve<ShowRewardViewCommand>();
        auto found = w.uiScene->FindObjectsOfType<MultiRewardView>(true);
        return popups->IsShowingReward() || popups->PendingCount() > 0 ||
               (!found.empty() && found.front()->IsShowing());
    }
    // One frame, tapping "Skip" when it shows; false once nothing shows or waits.
    bool Step() {
        w.Frames(1);
        auto found = w.uiScene->FindObjectsOfType<MultiRewardView>(true);
        if (!found.empty() && found.front()->SkipButton && found.front()->SkipButton->Owner()->ActiveSelf())
            found.front()->SkipButton->onClick.Invoke();
        return Busy();
    }
    void Finish() {
        for (int i = 0; i < 60 * 60 && Step(); ++i) {
        }
    }
    BoardWorld w;
};

void Child(std::shared_ptr<TestSupport::TempFolder> folder, KillPoint point) {
    auto files = std::make_shared<TestSupport::KillingFileSystem>();
    GameRun run(folder, files);
    run.Start(true);
    // The box as an older save left it: without an Id.
    run.w.Saved().RewardQueue.push_back({TileType::RandomRewardBox, 0, -1, -1, 0, ""});
    run.w.Flush();
    run.w.game->Resolve<RewardQueueCommand>()->SetActiveQueue("Inventory");
    files->Arm(point.fileStep);
    run.Tap();
    for (int frame = 0; frame < 60 * 60; ++frame) {
        if (frame == point.frame) {
            run.w.Drain();
            ::kill(::getpid(), SIGKILL);
        }
        if (!run.Step()) break;
    }
    run.w.Drain();
}

class QueueBoxCrash : public testing::Test {
protected:
    // True when the child was killed, false when it got through.
    bool Kill(KillPoint point) {
        folder = std::make_shared<TestSupport::TempFolder>("box-crash");
        return TestSupport::KilledInChild([&] { Child(folder, point); });
    }
    // The restart: the replay, the player's tap on a box still waiting; then the box's contents
    // (25 coins and a Coffee L1) are there once.
    void RestartAndCheck(const std::string& what) {
        GameRun run(folder);
        run.Start(false);
        run.w.userInterface->Resolve<RewardLedger>()->ReplayUndelivered();
        run.Finish();
        if (run.BoxWaits()) {
            run.Tap();
            run.Finish();
        }
        EXPECT_FALSE(run.BoxWaits()) << what;
        EXPECT_EQ(run.w.Wallet().GoldBalance(), 25.0f) << what;
        int coffees = 0;
        for (const auto& item : run.w.Saved().RewardQueue) coffees += item.Type == TileType::Coffee && item.Level == 1;
        for (const auto& [cell, text] : run.w.Contents()) coffees += text == "Coffee 1";
        EXPECT_EQ(coffees, 1) << what;
        const auto& rows =
            run.w.global.Resolve<Pebblefen::Framework::Data::ISaveManager<Pebblefen::Data::RewardLedgerState>>()
                ->Data()
                .Rows;
        ASSERT_EQ(rows.size(), 1u) << what;
        EXPECT_FALSE(rows[0].IsPending()) << what;
        EXPECT_EQ(rows[0].ClaimKeys.at(0).rfind("queue:", 0), 0u) << what;
    }
    std::shared_ptr<TestSupport::TempFolder> folder;
};

TEST_F(QueueBoxCrash, AKillAtAnyMomentOfTheShowingGrantsTheBoxsContentsExactlyOnce) {
    // Right after the tap, before the popup is up, while the box's page and the chest wait,
    // during the flights and between the landings of the contents. The showing lasts past the
    // first kMinimumKills moments (to frame 420): fewer kills mean it ended early, or the kills
    // missed it.
    constexpr int kFrames[] = {0, 1, 30, 90, 150, 200, 260, 320, 380, 420, 460, 500};
    constexpr int kMinimumKills = 10;
    int kills = 0;
    for (int frame : kFrames) {
        if (!Kill({frame, -1})) break;  // the showing ended before this frame
        ++kills;
        RestartAndCheck("a kill " + std::to_string(frame) + " frames after the tap");
        if (HasFatalFailure()) return;
    }
    std::cout << "[ kills    ] " << kills << " of " << std::size(kFrames) << " moments\n";
    EXPECT_GE(kills, kMinimumKills) << "the showing ended after " << kills << " of the moments";
}

TEST_F(QueueBoxCrash, AKillAtTheFileOperationsFromTheTapOnGrantsTheBoxsContentsExactlyOnce) {
    // Every operation up to the queue's save after the ledger took the box (the Id, the row and
    // its first showing, the queue), then one in six through the landings' commits (each step of
    // a landing commit is the reward ledger's own crash test).
    TestSupport::KillAtEveryFileStep(
        {.work = "the showing",
         .limit = 400,
         .minimumKills = 11,
         .writes = "the Id, the ledger's row, the queue and each landing all write",
         .everyStepUpTo = 20,
         .thenEvery = 6},
        [&](int step) {
            return Kill({-1, step});
        },
        [&](const std::string& what, bool) { RestartAndCheck(what); });
}

}  // namespace
