// A level's reward flying to the balance bar, killed on its way: a child process asks for the
// level's reward (its ledger row is written first), lets the particle fly through the board's
// effects and dies by SIGKILL before it lands, as it lands, or after. The restart replays what the
// kill left undelivered and the feature asks for the reward again: the gems come exactly once.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "BoardTestSupport.h"
#include "board/MergeGridVfx.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/LevelUpRewards.h"
#include "rewards/RewardLedger.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace {

using namespace BoardTest;
using Pebblefen::Rewards::LevelUpRewards;
using Pebblefen::Rewards::RewardLedger;

void AskForTheFirstLevelsReward(BoardWorld& w) { w.game->Resolve<LevelUpRewards>()->GrantReward(0, 0, {270, 700}); }

// The child: a start, the reward asked for, `seconds` of its flight, then a kill.
void RunChild(std::shared_ptr<TestSupport::TempFolder> folder, double seconds) {
    BoardWorld w(folder, true, true);
    w.BoardWith({{-5, 5, "ProducerCoffee", 0}});
    w.Start();
    AskForTheFirstLevelsReward(w);
    w.Seconds(seconds);
    w.Drain();  // what was asked of the disk is there; then the process ends at once
    ::kill(::getpid(), SIGKILL);
}

class FlightCrashTest : public testing::Test {
protected:
    // The gems of a fresh game and of its first level's reward.
    void SetUp() override {
        BoardWorld fresh(nullptr, true, true);
        fresh.BoardWith({{-5, 5, "ProducerCoffee", 0}});
        fresh.Start();
        start = fresh.Wallet().GemBalance();
        AskForTheFirstLevelsReward(fresh);
        fresh.Seconds(2);
        reward = fresh.Wallet().GemBalance() - start;
        ASSERT_GT(reward, 0);
    }
    void KillAfter(double seconds) {
        folder = std::make_shared<TestSupport::TempFolder>("flightcrash");
        ASSERT_TRUE(TestSupport::KilledInChild([&] { RunChild(folder, seconds); })) << "the child ended by itself";
    }
    // The restart: the replay once the island shows, then the feature asks again.
    int GemsAfterTheRestart() {
        BoardWorld again(folder, true, true);
        again.BoardWith({{-5, 5, "ProducerCoffee", 0}});
        again.Start();
        again.userInterface->Resolve<RewardLedger>()->ReplayUndelivered();
        again.RunPopups();
        AskForTheFirstLevelsReward(again);
        again.Seconds(2);
        again.RunPopups();
        AskForTheFirstLevelsReward(again);  // and once more, as a second view would
        again.Seconds(2);
        again.Flush();
        return again.Wallet().GemBalance();
    }

    std::shared_ptr<TestSupport::TempFolder> folder;
    int start = 0, reward = 0;
};

TEST_F(FlightCrashTest, AKillOnTheWayOrAtTheLandingGrantsTheRewardOnceAfterTheRestart) {
    for (double seconds : {0.0, 0.3, 0.6, 0.95, 1.1, 2.0}) {
        KillAfter(seconds);
        if (HasFatalFailure()) return;
        EXPECT_EQ(GemsAfterTheRestart(), start + reward) << "killed " << seconds << " s into the flight";
    }
}

}  // namespace
