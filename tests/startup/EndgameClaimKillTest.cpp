// The end-of-content event's rank prize, in the game binary killed before every write of the
// records it touches (the event's record, the ledger, the recovery's record and the save commit
// that writes the ledger and the wallet together), in two interleaved parts. The folder holds a finished story and a running instance of the event at 30
// trophies, two minutes before its end; the session lets it end and collects the end window's
// prize. After each kill the game starts again after the end and the player taps what shows (the
// end window again, or the recovery's or the ledger's popup): the prize is paid exactly once,
// under one ledger row.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "data/records/EndgameEventState.h"
#include "data/records/OrderState.h"
#include "data/records/PlayerState.h"
#include "data/records/RewardLedgerState.h"
#include "data/records/TaskState.h"
#include "startup/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using Pebblefen::Data::CurrencyType;

// The run of 2027-01-14 .. 2027-01-28 and a moment two minutes before its end.
constexpr const char* kInstance = "EndgameEvent__28";
constexpr long long kBeforeEnd = 1801094400 - 120;
// The wallet's writes of the grant go through the save commit; its other, periodic writes are left out.
constexpr const char* kRecords = "EndgameEventState:RewardLedgerState:RankedRewardState:savecommit";
// The last place's prize (the player trails the backend's simulated players).
constexpr long long kPrizeCoins = 50;
#define POPUP "UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton"
#define COLLECT "UiRoot/PebblefenMvp/UserInterface/Region/EndgameEventView/Window/CollectButton"

// The end, its window and the collect, and the prize's popup.
constexpr const char* kSession =
    "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\n"
    "wait-object " COLLECT " 180\nadvance 1\nclick " COLLECT "\nwait-object " POPUP
    " 5\nadvance 1\n"
    "click " POPUP "\nadvance 2\nquit\n";
// A start that collects an end window shown again or taps away a replayed prize, then, after the
// recovery's grace of two minutes after the end, taps away the prize it recovered.
constexpr const char* kSettle =
    "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\nadvance 3\n"
    "click-if " COLLECT " 6\nadvance 1\nclick-if " POPUP " 6\nadvance 130\nclick-if " POPUP " 10\nadvance 2\nquit\n";
// A start that re-activates the saved instance and joins its group.
constexpr const char* kActivate =
    "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\nadvance 3\nquit\n";

const char* const kStoryTasks[] = {"Cafe-Zone01-01Cafe-001ClearDoor",
                                   "Cafe-Zone01-01Cafe-002SweepFloor",
                                   "Cafe-Zone01-01Cafe-003RepairWalls",
                                   "Cafe-Zone01-01Cafe-014CleanBoxes",
                                   "Cafe-Zone01-01Cafe-015PlaceTables",
                                   "Cafe-Zone01-01Cafe-016PlacePlants",
                                   "Cafe-Zone01-02CafePatio-001ClearDebris",
                                   "Cafe-Zone01-02CafePatio-006PlaceTable",
                                   "Cafe-Zone01-03CafeKitchen-001CleanDebris",
                                   "Cafe-Zone01-03CafeKitchen-002FixOven",
                                   "Cafe-Zone01-04CafeLivingArea-001RepairFloor",
                                   "Cafe-Zone01-05MagicalGarden-001BuildPath",
                                   "Cafe-Zone01-06Beach-001ClearPathway",
                                   "Cafe-Zone01-06Beach-002ShellHunt"};
const char* const kAreas[] = {"Cafe-Zone01-01Cafe_AreaName",          "Cafe-Zone01-02CafePatio_AreaName",
                              "Cafe-Zone01-03CafeKitchen_AreaName",   "Cafe-Zone01-04CafeLivingArea_AreaName",
                              "Cafe-Zone01-05MagicalGarden_AreaName", "Cafe-Zone01-06Beach_AreaName"};

class EndgameClaimKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    EndgameClaimKill() : ChildGame("endgame-claim-kill") {}

    fs::path Prepared() {
        const fs::path first = tmp / "first";
        fs::create_directories(first / "backend");
        // The other live events stay away: no popup of theirs, no button of theirs.
        const std::string never = "Cafe-Zone09-01Nowhere-001NeverDone";
        std::ofstream(first / "backend" / "remote-config.json")
            << R"({"values": {"BonusButtonEventTrigger": ")" << never << R"(", "CosmeticProgressionEventTrigger": ")"
            << never << R"(", "ThriftShopEventTrigger": ")" << never << R"(", "CardPackEventTrigger": ")" << never
            << R"(", "CommunityEventTrigger": ")" << never << R"("}})";
        EXPECT_EQ(RunGame(first, Script("first", KillTest::kFirstRun), {}, kBeforeEnd).exitCode, 0);
        auto tasks = Read<Pebblefen::Data::TaskState>(first);
        auto orders = Read<Pebblefen::Data::OrderState>(first);
        EXPECT_TRUE(tasks && orders);
        if (!tasks || !orders) return first;
        for (const char* task : kStoryTasks) tasks->CompletedTasksHash.insert(task);
        tasks->TaskCompletionCount["Cafe-Zone01-06Beach-003BeachCleanup"] = 1;
        tasks->CompletedAreas.assign(std::begin(kAreas), std::end(kAreas));
        orders->IsSocialOrdersAvailable = true;
        Write(first, *tasks);
        Write(first, *orders);
        Pebblefen::Data::EndgameEventState endgame;
        endgame.ActiveEventInstance = kInstance;
        endgame.ActiveEvents[kInstance].Score = 30;
        Write(first, endgame);
        EXPECT_EQ(RunGame(first, Script("activate", kActivate)).exitCode, 0);
        auto joined = Read<Pebblefen::Data::EndgameEventState>(first);
        EXPECT_TRUE(joined && joined->ActiveEvents.count(kInstance) && joined->ActiveEvents.at(kInstance).GroupId)
            << "the activation joined no group";
        startCoins_ = Coins(first);
        return first;
    }

    static long long Coins(const fs::path& data) {
        auto player = Read<Pebblefen::Data::PlayerState>(data);
        return player ? static_cast<long long>(player->Currencies[CurrencyType::Coins]) : -1;
    }
    static int Rows(const fs::path& data) {
        auto ledger = Read<Pebblefen::Data::RewardLedgerState>(data);
        if (!ledger) return -1;
        const std::string key = std::string(kInstance) + ":rank";
        return static_cast<int>(std::count_if(ledger->Rows.begin(), ledger->Rows.end(),
                                              [&](const auto& row) { return row.HasClaimKey(key); }));
    }
    // "" when the prize was paid once under one row.
    std::string Check(const fs::path& data) const {
        const long long paid = Coins(data) - startCoins_;
        const int rows = Rows(data);
        if (rows == 1 && paid == kPrizeCoins) return "";
        return std::to_string(rows) + " ledger rows, " + std::to_string(paid) + " coins paid";
    }

    long long startCoins_ = 0;
};

// Two interleaved parts: under the sanitizers each kill starts the game twice, and each restart
// waits out the recovery's grace.
constexpr int kParts = 2;
class EndgameClaimKillPart : public EndgameClaimKill, public ::testing::WithParamInterface<int> {};

TEST_P(EndgameClaimKillPart, TheRankPrizeIsPaidOnceWhereverTheGameWentDown) {
    const fs::path first = Prepared();
    const fs::path session = Script("session", kSession);
    const fs::path settle = Script("settle", kSettle);
    const auto counted = CountRenames(first, session, kRecords);
    ASSERT_EQ(Check(counted.folder), "") << "the whole session pays the prize once:\n" << counted.log;
    KillBeforeEveryRename(
        first, session, settle, counted, kParts, kRecords, 8,
        [&](const fs::path& data, const auto&) { EXPECT_EQ(Check(data), ""); }, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Parts, EndgameClaimKillPart, ::testing::Range(0, kParts));

}  // namespace
