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

namespace {

namespace fs = std::filesystem;
using KillTest::Outcome;
using namespace Pebblefen;

constexpr const char* kRecords = "TipJarState:RewardLedgerState:PlayerState";
constexpr int kLevelCoins = 50;  // the first level's reward

// Social on, the board open: the jar, full since the last run, pays on its first step.
constexpr const char* kSession = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 1
command social-unlock
click Canvas/MainCanvas/BottomBar/BoardButton
wait-object MergeArea/BoardCanvas/TipJarView 5
advance 3
quit
)";

class TipJarPayoutKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    TipJarPayoutKill() : ChildGame("tip-jar-payout-kill") {}

    static double Coins(const fs::path& data) {
        auto player = Read<Data::PlayerState>(data);
        if (!player) return -1;
        auto it = player->Currencies.find(Data::CurrencyType::Coins);
        return it == player->Currencies.end() ? 0 : it->second;
    }
    static int Level(const fs::path& data) {
        auto jar = Read<Data::TipJarState>(data);
        return jar ? jar->CurrentLevel : -1;
    }
    static int ClaimRows(const fs::path& data) {
        auto ledger = Read<Data::RewardLedgerState>(data);
        if (!ledger) return -1;
        int n = 0;
        for (const auto& row : ledger->Rows)
            for (const auto& key : row.ClaimKeys) n += key.rfind("tipjar:", 0) == 0 && key.ends_with(":0");
        return n;
    }
};

TEST_F(TipJarPayoutKill, AKillAnywhereInAPayoutPaysTheLevelOnceAfterTheRestart) {
    const fs::path first = tmp / "first";
    ASSERT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
    // The jar's first level full when the game closed, its period just begun.
    auto jar = Read<Data::TipJarState>(first);
    ASSERT_TRUE(jar);
    jar->LastRefresh = Framework::Data::SaveTime(std::chrono::milliseconds(KillTest::kFirstRunClock * 1000));
    jar->ProducerState.emplace();
    jar->ProducerState->PowerLevel = 1;
    jar->ProducerState->Supply = 1;
    Write(first, *jar);
    const double base = Coins(first);
    ASSERT_GE(base, 0);

    const fs::path session = Script("session", kSession);
    const KillTest::Renames renames = CountRenames(first, session, kRecords);
    ASSERT_EQ(Coins(renames.folder), base + kLevelCoins) << renames.log;
    ASSERT_EQ(Level(renames.folder), 1) << renames.log;
    ASSERT_GE(renames.count, 2) << renames.log;

    KillBeforeEveryRename(first, session, session, renames, 1, kRecords, 12,
                          [&](const fs::path& data, const Outcome& again) {
                              EXPECT_EQ(again.log.find("[exception]"), std::string::npos) << again.log;
                              EXPECT_EQ(Coins(data), base + kLevelCoins) << "paid once, never twice or lost";
                              EXPECT_EQ(Level(data), 1);
                              EXPECT_EQ(ClaimRows(data), 1);
                          });
}

}  // namespace
