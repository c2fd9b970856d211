// The co-operative group event's personal tier, in the game binary killed before every write of
// the records it touches (the event's record, the ledger, the wallet and the save commit). The
// folder holds a running instance at 8 acorns and two Coffee L4 on the board; the session's merge
// earns 2 acorns, which reach the first personal tier (50 coins) while its reward flies. After
// each kill the game starts again and the player taps what shows: either the merge never counted
// (8 acorns, nothing paid) or it did (10 acorns, the tier passed) and the tier is paid exactly
// once, under one ledger row.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "data/MergeGridData.h"
#include "data/records/CommunityEventState.h"
#include "data/records/MergeGridState.h"
#include "data/records/OrderState.h"
#include "data/records/PlayerState.h"
#include "data/records/RewardLedgerState.h"
#include "data/records/TaskState.h"
#include "startup/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using Pebblefen::Data::CurrencyType;

constexpr const char* kTrigger = "Cafe-Zone01-01Cafe-001ClearDoor";
constexpr const char* kTierKey = ":personal:0";
constexpr const char* kRecords = "CommunityEventState:RewardLedgerState:PlayerState:savecommit";
#define POPUP "UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton"

// The merge, its acorns' flight and credit, the tier's presentation (it grows over the board and
// flies on) and landing.
constexpr const char* kSession =
    "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\n"
    "click Canvas/MainCanvas/BottomBar/BoardButton\nwait-object MergeArea/MergeGrid/Tiles/-5_-3 5\nadvance 1\n"
    "drag MergeArea/MergeGrid/Tiles/-5_-3 MergeArea/MergeGrid/Tiles/-4_-3\nadvance 5\nquit\n";
// A start that taps away a replayed tier's popup.
constexpr const char* kSettle =
    "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\nadvance 3\n"
    "click-if " POPUP " 4\nadvance 2\nquit\n";

class CommunityTierKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    CommunityTierKill() : ChildGame("community-tier-kill") {}

    fs::path Prepared() {
        const fs::path first = tmp / "first";
        fs::create_directories(first / "backend");
        std::ofstream(first / "backend" / "remote-config.json")
            << R"({"values": {"BonusButtonEventTrigger": "Cafe-Zone09-01Nowhere-001NeverDone", )"
            << R"("CommunityEventTrigger": ")" << kTrigger
            << R"(", "CommunityEventMergeCurrencyStrategy": "DeterministicLevelTable"}})";
        EXPECT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
        auto tasks = Read<Pebblefen::Data::TaskState>(first);
        auto orders = Read<Pebblefen::Data::OrderState>(first);
        auto grids = Read<Pebblefen::Data::MergeGridState>(first);
        EXPECT_TRUE(tasks && orders && grids);
        tasks->CompletedTasksHash.insert(kTrigger);
        orders->IsSocialOrdersAvailable = true;
        auto& board = grids->Grids[Pebblefen::Data::MergeGridState::InventoryKey];
        for (int x : {-5, -4}) {
            Pebblefen::Data::MergeTileData tile;
            tile.Type = Pebblefen::Data::TileType::Coffee;
            tile.Level = 4;
            board.Remove(Pebblefen::Data::GridPos{x, -3, 0});
            board.Add(Pebblefen::Data::GridPos{x, -3, 0}, tile);
        }
        Write(first, *tasks);
        Write(first, *orders);
        Write(first, *grids);
        // A start that activates the instance, then its score is set just below the first tier.
        EXPECT_EQ(RunGame(first, Script("activate", kSettle)).exitCode, 0);
        auto coop = Read<Pebblefen::Data::CommunityEventState>(first);
        EXPECT_TRUE(coop && coop->ActiveEventInstance);
        if (coop && coop->ActiveEventInstance) {
            instance_ = *coop->ActiveEventInstance;
            coop->ActiveEvents[instance_].Score = 8;
            Write(first, *coop);
        }
        startCoins_ = Coins(first);
        return first;
    }

    static long long Coins(const fs::path& data) {
        auto player = Read<Pebblefen::Data::PlayerState>(data);
        return player ? static_cast<long long>(player->Currencies[CurrencyType::Coins]) : -1;
    }
    int Rows(const fs::path& data) const {
        auto ledger = Read<Pebblefen::Data::RewardLedgerState>(data);
        if (!ledger) return -1;
        const std::string key = instance_ + kTierKey;
        return static_cast<int>(std::count_if(ledger->Rows.begin(), ledger->Rows.end(),
                                              [&](const auto& row) { return row.HasClaimKey(key); }));
    }
    // "" when the merge did not count and nothing was paid, or it did and the tier paid once.
    std::string Check(const fs::path& data) const {
        auto coop = Read<Pebblefen::Data::CommunityEventState>(data);
        if (!coop || !coop->ActiveEvents.count(instance_)) return "no entry of the instance";
        const auto& entry = coop->ActiveEvents.at(instance_);
        const long long paid = Coins(data) - startCoins_;
        const int rows = Rows(data);
        if (entry.Score == 8 && entry.NextPersonalRewardIndex == 0 && rows == 0 && paid == 0) return "";
        if (entry.Score == 10 && entry.NextPersonalRewardIndex == 1 && rows == 1 && paid == 50) return "";
        return "score " + std::to_string(entry.Score) + ", next tier " + std::to_string(entry.NextPersonalRewardIndex) +
               ", " + std::to_string(rows) + " ledger rows, " + std::to_string(paid) + " coins paid";
    }

    std::string instance_;
    long long startCoins_ = 0;
};

TEST_F(CommunityTierKill, APersonalTierIsPaidOnceWhereverTheGameWentDown) {
    const fs::path first = Prepared();
    ASSERT_FALSE(instance_.empty());
    const fs::path session = Script("session", kSession);
    const fs::path settle = Script("settle", kSettle);
    const auto counted = CountRenames(first, session, kRecords);
    ASSERT_EQ(Check(counted.folder), "");
    ASSERT_EQ(Coins(counted.folder) - startCoins_, 50) << "the whole session pays the tier";

    KillBeforeEveryRename(first, session, settle, counted, 1, kRecords, 12, [&](const fs::path& data, const auto&) {
        EXPECT_EQ(RunGame(data, settle).exitCode, 0);
        EXPECT_EQ(Check(data), "");
    });
}

}  // namespace
