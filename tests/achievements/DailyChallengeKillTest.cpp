// The daily challenge's payments killed at every file operation: a child process pays over real
// save files and dies by SIGKILL at one changing file operation (the ledger row, each landing's
// commit with the wallet, the delivery, the claimed mark). The restart replays what the ledger
// holds undelivered and the player does it again (taps the task, the window's reward check claims
// the milestone, the final popup pays again). Whatever the moment, every reward was paid once.
#include <gtest/gtest.h>

#include "DailySession.h"
#include "framework/data/PosixFileSystem.h"
#include "rewards/IDailyChallenge.h"
#include "rewards/RewardLanding.h"
#include "support/FileStepKills.h"
#include "support/KillingFileSystem.h"
#include "support/TempFolder.h"

namespace {

using namespace DailyTest;
using S = AchievementStatus;

class DailyChallengeKillTest : public ::testing::Test {
protected:
    using Step = std::function<void(Session&)>;

    void SetUp() override {
        Session fresh(folder.Path() / "base", std::make_shared<Framework::Data::PosixFileSystem>());
        baseGems = fresh.Balance(CurrencyType::Gems);
        baseCoins = fresh.Balance(CurrencyType::Coins);
        basePoints = fresh.Balance(CurrencyType::DailyChallengePoints);
    }
    bool Run(int step, const Step& prepare, const Step& work) {
        std::filesystem::remove_all(folder.Path() / "save");
        {
            Session before(folder.Path() / "save", std::make_shared<Framework::Data::PosixFileSystem>());
            prepare(before);
        }
        return TestSupport::KilledInChild([&] {
            auto files = std::make_shared<TestSupport::KillingFileSystem>();
            Session first(folder.Path() / "save", files);
            files->Arm(step);
            work(first);
            first.Settle();
        });
    }
    void Sweep(const char* work, int minimum, const Step& prepare, const Step& first, const Step& again,
               const std::function<void(Session&, const std::string&)>& check) {
        TestSupport::KillAtEveryFileStep(
            {.work = work, .limit = 200, .minimumKills = minimum, .writes = "the row, the landings, the marks write"},
            [&](int step) { return Run(step, prepare, first); },
            [&](const std::string& what, bool) {
                Session restart(folder.Path() / "save", std::make_shared<Framework::Data::PosixFileSystem>());
                restart.ledger->ReplayUndelivered();
                again(restart);
                restart.Settle();
                check(restart, what);
            });
    }
    int Gems(Session& s) const { return s.Balance(CurrencyType::Gems) - baseGems; }
    int Coins(Session& s) const { return s.Balance(CurrencyType::Coins) - baseCoins; }
    int Points(Session& s) const { return s.Balance(CurrencyType::DailyChallengePoints) - basePoints; }

    TestSupport::TempFolder folder;
    int baseGems = 0, baseCoins = 0, basePoints = 0;
};

// The final popup's payment as it makes it: the row under the running instance's key, the final
// marked claimed once the row exists, each reward landing in order, then the delivery. A row
// already opened (a stop mid-flight) pays what it had not.
void PayFinal(Session& s) {
    const std::string instance = s.claims->ActiveInstanceId().value_or("");
    const auto key = Rewards::IDailyChallenge::ClaimKey(instance, "fin");
    ASSERT_TRUE(key);
    const auto* definition = s.setCache->GetAchievement("fin");
    Rewards::RewardSet set;
    set.Rewards = *definition->Reward();
    set.Reason = "DailyChallengeReward";
    set.EventInstanceId = instance;
    auto row = s.ledger->OpenClaim(set, {key});
    if (!row) row = s.ledger->FindClaimRow(*key);
    if (!row) return;  // delivered before the stop
    s.claims->FinalAchievementClaimed("fin", "Daily", instance);
    for (int i = 0; i < static_cast<int>(set.Rewards.size()); ++i) {
        const auto reward = set.Rewards[static_cast<std::size_t>(i)];
        s.landing->Land(*row, i, [&] {
            s.bus->Fire(Rewards::RewardSignalHandler::GrantRewardSignal{reward, set.Reason, "", "Daily", instance});
        });
    }
    s.ledger->MarkDelivered(*row);
}

TEST_F(DailyChallengeKillTest, AKillMidFlightOfADailyTaskPaysBothItsRewardsOnce) {
    Sweep(
        "a daily task's flight", 30,
        [](Session& s) {
            s.Prepare({{"t1", S::Completed}});
        },
        [](Session& s) { s.Fly("t1", DailyChallengeClaims::TaskReason); },
        // The player taps the task again while it still shows completed.
        [](Session& s) {
            if (s.Status("t1") == S::Completed) s.Fly("t1", DailyChallengeClaims::TaskReason);
        },
        [&](Session& s, const std::string& what) {
            EXPECT_EQ(Points(s), 5) << what << ": the challenge points, once";
            EXPECT_EQ(Coins(s), 10) << what << ": the coins, once";
            EXPECT_EQ(s.Status("t1"), S::Claimed) << what;
            EXPECT_EQ(s.Rows("Daily__d1:achievement:t1"), 1) << what;
        });
}

TEST_F(DailyChallengeKillTest, AKillMidFlightOfAMilestoneMarkerPaysItOnce) {
    Sweep(
        "a milestone marker's flight", 22,
        [](Session& s) {
            s.Prepare({{"m1", S::Completed}});
        },
        [](Session& s) { s.Fly("m1", DailyChallengeClaims::MilestoneReason); },
        // The window's reward check claims a milestone that still shows completed.
        [](Session& s) {
            if (s.Status("m1") == S::Completed) s.Fly("m1", DailyChallengeClaims::MilestoneReason);
        },
        [&](Session& s, const std::string& what) {
            EXPECT_EQ(Coins(s), 20) << what << ": the milestone's coins, once";
            EXPECT_EQ(s.Status("m1"), S::Claimed) << what;
            EXPECT_EQ(s.Rows("Daily__d1:achievement:m1"), 1) << what;
        });
}

TEST_F(DailyChallengeKillTest, AKillDuringTheFinalRewardClaimPaysItOnce) {
    Sweep(
        "the final reward's claim", 30,
        [](Session& s) {
            s.Prepare({{"fin", S::Completed}});
        },
        PayFinal,
        // The final milestone still completed opens its popup again, which pays what its row lacks.
        [](Session& s) {
            if (s.Status("fin") == S::Completed) PayFinal(s);
        },
        [&](Session& s, const std::string& what) {
            EXPECT_EQ(Gems(s), 3) << what << ": the final gems, once";
            EXPECT_EQ(Coins(s), 30) << what << ": the final coins, once";
            EXPECT_EQ(s.Status("fin"), S::Claimed) << what;
            EXPECT_EQ(s.Rows("Daily__d1:achievement:fin"), 1) << what;
        });
}

}  // namespace
