// The game binary, started as a child process, killed by SIGKILL while two social items' tips
// pour into the tip jar: a kill lands before each rename of the board's, the player's, the jar's
// and the ledger's records and of the save commit (the items leave the board, their tips reach the
// Social balance, the jar saves the tips still to pour, fills its first level and pays it). The game
// then starts again on the same folder: whatever the moment, each item that left the board paid its
// tips exactly once, into the balance and into the jar, and a full level paid its coins once.
#include <gtest/gtest.h>

#include "data/MergeGridData.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "data/records/RewardLedgerState.h"
#include "data/records/TipJarState.h"
#include "startup/ChildGame.h"
#include "startup/TipJarKill.h"

namespace {

namespace fs = std::filesystem;
using KillTest::Outcome;
using namespace Pebblefen;
using TestSupport::SavedBalance;

constexpr const char* kRecords = "MergeGridState:PlayerState:TipJarState:RewardLedgerState:savecommit";
constexpr int kTips = 3;         // a social item of level 1
constexpr int kTarget = 5;       // the first level's target
constexpr int kLevelCoins = 50;  // and its reward
constexpr int kNextTarget = 20;  // the second level's target
constexpr int kItems[][2] = {{-5, -3}, {-4, -3}};

// Both items tapped at once; their tips pour (one step each 0.2 s), the full level pays.
const std::string kSession = KillTest::TipJarSession(R"(click MergeArea/MergeGrid/Tiles/-5_-3
click MergeArea/MergeGrid/Tiles/-5_-3
click MergeArea/MergeGrid/Tiles/-4_-3
click MergeArea/MergeGrid/Tiles/-4_-3
advance 3
quit
)");

// The start after a kill: the jar pours what is left and pays a full level.
const std::string kRestart = KillTest::TipJarSession("advance 3\nquit\n");

class TipJarTipKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    TipJarTipKill() : ChildGame("tip-jar-tip-kill") {}

    static int SocialItems(const fs::path& data) {
        auto grids = Read<Data::MergeGridState>(data);
        if (!grids) return -1;
        auto it = grids->Grids.find(Data::MergeGridState::InventoryKey);
        if (it == grids->Grids.end()) return -1;
        int n = 0;
        for (const auto& [pos, tile] : it->second.KeysAndValues()) n += tile.Type == Data::TileType::SocialEnergy;
        return n;
    }
    // "" when the items gone paid their tips once, into the balance and the jar.
    static std::string Check(const fs::path& data, double socialBase, double coinsBase) {
        const int items = SocialItems(data);
        auto jar = Read<Data::TipJarState>(data);
        if (items < 0 || !jar) return "a record did not load";
        const int tips = kTips * (2 - items);
        std::string problems;
        if (SavedBalance(data, Data::CurrencyType::Social) != socialBase + tips)
            problems += " the Social balance is off;";
        if (jar->PendingIncrement != 0) problems += " tips still wait to pour;";
        const bool paid = tips >= kTarget;
        const int level = paid ? 1 : 0;
        const float power =
            paid ? static_cast<float>(tips - kTarget) / kNextTarget : static_cast<float>(tips) / kTarget;
        if (jar->CurrentLevel != level) problems += " the jar is at level " + std::to_string(jar->CurrentLevel) + ";";
        const float shown = jar->ProducerState ? jar->ProducerState->PowerLevel : 0;
        if (std::abs(shown - power) > 1e-4) problems += " the fill is " + std::to_string(shown) + ";";
        if (SavedBalance(data, Data::CurrencyType::Coins) != coinsBase + (paid ? kLevelCoins : 0))
            problems += " the level's coins are off;";
        if (KillTest::FirstLevelClaims(data) != (paid ? 1 : 0)) problems += " the level's claim rows are off;";
        return problems.empty() ? "" : std::to_string(2 - items) + " items tapped:" + problems;
    }
};

// The walk is split into kParts interleaved parts (part p kills before renames p, p + kParts, ...),
// run as tests side by side: together they kill before every rename (some 40), which under the
// sanitizers took too long as one test.
constexpr int kParts = 2;
constexpr int kWholeMinimum = 6;
class TipJarTipKillPart : public TipJarTipKill, public ::testing::WithParamInterface<int> {};

TEST_P(TipJarTipKillPart, AKillWhileTipsPourPaysEachTipOnceIntoTheBalanceAndTheJar) {
    const fs::path first = tmp / "first";
    ASSERT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
    // The jar's period just begun, empty; two social items on the board.
    auto jar = KillTest::JarAtPeriodStart(first);
    auto grids = Read<Data::MergeGridState>(first);
    ASSERT_TRUE(jar && grids);
    Write(first, *jar);
    auto& board = grids->Grids[Data::MergeGridState::InventoryKey];
    for (const auto& [x, y] : kItems) {
        Data::MergeTileData tile;
        tile.Type = Data::TileType::SocialEnergy;
        tile.Level = 1;
        board.Remove(Data::GridPos{x, y, 0});
        board.Add(Data::GridPos{x, y, 0}, tile);
    }
    Write(first, *grids);
    const double social = SavedBalance(first, Data::CurrencyType::Social);
    const double coins = SavedBalance(first, Data::CurrencyType::Coins);
    ASSERT_GE(social, 0);
    ASSERT_EQ(SocialItems(first), 2);

    const fs::path session = Script("session", kSession.c_str());
    const fs::path restart = Script("restart", kRestart.c_str());
    const KillTest::Renames renames = CountRenames(first, session, kRecords);
    ASSERT_EQ(SocialItems(renames.folder), 0) << renames.log;
    ASSERT_EQ(Check(renames.folder, social, coins), "") << renames.log;
    ASSERT_GE(renames.count, 4) << renames.log;

    const int part = GetParam();
    KillBeforeEveryRename(
        first, session, restart, renames, kParts, kRecords, kWholeMinimum / kParts,
        [&](const fs::path& data, const Outcome& again) {
            EXPECT_EQ(again.log.find("[exception]"), std::string::npos) << again.log;
            EXPECT_EQ(Check(data, social, coins), "");
        },
        part);
}

INSTANTIATE_TEST_SUITE_P(Renames, TipJarTipKillPart, ::testing::Range(0, kParts),
                         [](const ::testing::TestParamInfo<int>& part) {
                             return "FromRename" + std::to_string(part.param);
                         });

}  // namespace
