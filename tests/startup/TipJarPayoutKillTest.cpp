// The game binary, started as a child process, killed by SIGKILL while the tip jar pays a full
// level: a kill lands before each rename of the jar's record, the reward ledger and the player
// record (the coins, the ledger's row and the jar's next level go as one write). The game then
// starts again on the same folder: whatever the moment, the level's 50 coins were paid exactly
// once and the jar stands at the next level.
#include <gtest/gtest.h>

#include "data/records/PlayerState.h"
#include "data/records/RewardLedgerState.h"
#include "data/records/TipJarState.h"
#include "startup/ChildGame.h"
#include "startup/TipJarKill.h"

namespace {

namespace fs = std::filesystem;
using KillTest::Outcome;
using namespace Pebblefen;

constexpr const char* kRecords = "TipJarState:RewardLedgerState:PlayerState";
constexpr int kLevelCoins = 50;  // the first level's reward

// Social on, the board open: the jar, full since the last run, pays on its first step.
const std::string kSession = KillTest::TipJarSession("advance 3\nquit\n");

class TipJarPayoutKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    TipJarPayoutKill() : ChildGame("tip-jar-payout-kill") {}

    static double Coins(const fs::path& data) { return TestSupport::SavedBalance(data, Data::CurrencyType::Coins); }
    static int Level(const fs::path& data) {
        auto jar = Read<Data::TipJarState>(data);
        return jar ? jar->CurrentLevel : -1;
    }
};

TEST_F(TipJarPayoutKill, AKillAnywhereInAPayoutPaysTheLevelOnceAfterTheRestart) {
    const fs::path first = tmp / "first";
    ASSERT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
    // The jar's first level full when the game closed, its period just begun.
    auto jar = KillTest::JarAtPeriodStart(first);
    ASSERT_TRUE(jar);
    jar->ProducerState->PowerLevel = 1;
    jar->ProducerState->Supply = 1;
    Write(first, *jar);
    const double base = Coins(first);
    ASSERT_GE(base, 0);

    const fs::path session = Script("session", kSession.c_str());
    const KillTest::Renames renames = CountRenames(first, session, kRecords);
    ASSERT_EQ(Coins(renames.folder), base + kLevelCoins) << renames.log;
    ASSERT_EQ(Level(renames.folder), 1) << renames.log;
    ASSERT_GE(renames.count, 2) << renames.log;

    KillBeforeEveryRename(first, session, session, renames, 1, kRecords, 12,
                          [&](const fs::path& data, const Outcome& again) {
                              EXPECT_EQ(again.log.find("[exception]"), std::string::npos) << again.log;
                              EXPECT_EQ(Coins(data), base + kLevelCoins) << "paid once, never twice or lost";
                              EXPECT_EQ(Level(data), 1);
                              EXPECT_EQ(KillTest::FirstLevelClaims(data), 1);
                          });
}

}  // namespace
