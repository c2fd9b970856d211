// The season pass's payments killed at every file operation: a child process pays over real save
// files and dies by SIGKILL at one changing file operation (the ledger row, each landing's commit
// with the wallet, the delivery, the claimed mark, the cycle counter). The restart replays what the
// ledger holds undelivered and the player does it again (taps the row, the deluxe row, or the end
// runs again, as after a restart). Whatever the moment, every reward was paid exactly once.
#include <gtest/gtest.h>

#include "PassSession.h"
#include "framework/data/PosixFileSystem.h"
#include "support/FileStepKills.h"
#include "support/KillingFileSystem.h"
#include "support/TempFolder.h"

namespace {

using namespace PassTest;
using S = AchievementStatus;

class SeasonPassKillTest : public ::testing::Test {
protected:
    using Prepare = std::function<void(Session&)>;
    using Work = std::function<void(Session&)>;

    void SetUp() override {
        Session fresh(folder.Path() / "base", std::make_shared<Framework::Data::PosixFileSystem>());
        baseGems = fresh.Balance(CurrencyType::Gems);
        baseCoins = fresh.Balance(CurrencyType::Coins);
    }
    bool Run(int step, const Prepare& prepare, const Work& work) {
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
    void Sweep(const char* work, int minimum, const Prepare& prepare, const Work& first, const Work& again,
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

    TestSupport::TempFolder folder;
    int baseGems = 0, baseCoins = 0;
};

TEST_F(SeasonPassKillTest, AKillMidFlightOfAPassRowPaysEachHalfOnce) {
    auto claim = [](Session& s) {
        s.claims->ClaimReward(s.pass, "f1");
        s.claims->ClaimReward(s.pass, "v1");
    };
    Sweep(
        "a pass row's two halves", 45,
        [](Session& s) {
            s.Prepare(120, {{"f1", S::Completed}, {"v1", S::Completed}}, {"Pass"});
        },
        claim, claim,
        [&](Session& s, const std::string& what) {
            EXPECT_EQ(Coins(s), 10) << what << ": the free half, once";
            EXPECT_EQ(Gems(s), 1) << what << ": the VIP half, once";
            EXPECT_EQ(s.Status("f1"), S::Claimed) << what;
            EXPECT_EQ(s.Status("v1"), S::Claimed) << what;
            EXPECT_EQ(s.Rows("Pass__s1:achievement:f1"), 1) << what;
            EXPECT_EQ(s.Rows("Pass__s1:achievement:v1"), 1) << what;
        });
}

TEST_F(SeasonPassKillTest, AKillDuringADeluxeClaimPaysTheCycleOnce) {
    Sweep(
        "a deluxe cycle's claim", 12,
        [](Session& s) {
            s.Prepare(1250, {{"f1", S::Claimed}, {"f2", S::Claimed}, {"f3", S::Claimed}}, {"Pass", "Pass_deluxe"});
        },
        [](Session& s) { s.claims->ClaimDeluxeReward(s.pass); },
        // The player taps the deluxe row until the first cycle is counted.
        [](Session& s) {
            if (s.deluxe->GetClaimedCycles("Pass") == 0) s.claims->ClaimDeluxeReward(s.pass);
        },
        [&](Session& s, const std::string& what) {
            EXPECT_EQ(Gems(s), 5) << what << ": the first repeating reward, once";
            EXPECT_EQ(s.deluxe->GetClaimedCycles("Pass"), 1) << what;
            EXPECT_EQ(s.Rows("Pass__s1:deluxe:0"), 1) << what;
        });
}

TEST_F(SeasonPassKillTest, AKillDuringTheEndPaymentPaysWhatWasLeftOnce) {
    auto end = [](Session& s) { s.claims->PayEndClaim(s.pass, "Pass__s1", {}); };
    Sweep(
        "the end payment", 32,
        [](Session& s) {
            // Two free milestones and one VIP milestone left, and one deluxe cycle (1100 points).
            s.Prepare(1100,
                      {{"f1", S::Completed},
                       {"f2", S::Completed},
                       {"f3", S::Claimed},
                       {"v1", S::Completed},
                       {"v2", S::Claimed},
                       {"v3", S::Claimed}},
                      {"Pass", "Pass_deluxe"});
        },
        end, end,
        [&](Session& s, const std::string& what) {
            EXPECT_EQ(Coins(s), 30) << what << ": f1 and f2, once";
            EXPECT_EQ(Gems(s), 1 + 5) << what << ": v1 and the cycle, once";
            for (const char* id : {"f1", "f2", "v1"}) EXPECT_EQ(s.Status(id), S::Claimed) << what << " " << id;
            EXPECT_EQ(s.deluxe->GetClaimedCycles("Pass"), 1) << what;
            EXPECT_EQ(s.Rows("Pass__s1:end:GlimmercupPassEventEnd"), 1) << what;
        });
}

}  // namespace
