// The race's end window collecting the prize of the player's final place, in the game binary
// killed before every write of the records it touches (the race's record, the ledger, the
// recovery's record, the wallet and the save commit). The folder holds the race's run a minute
// before its end with the player far ahead of the simulated racers (3000 ribbons, the personal
// track done); the session lets the run end, waits out the end window's intro, collects and taps
// the prize popup away. After each kill the game starts again and the player taps what shows (the
// end window again, a replayed popup, or after the grace the recovery's): the first place's
// 30 gems are paid exactly once, under one ledger row, and the rank is marked taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "data/records/OrderState.h"
#include "data/records/PlayerState.h"
#include "data/records/PvpCommunityEventState.h"
#include "data/records/RankedRewardState.h"
#include "data/records/RewardLedgerState.h"
#include "data/records/TaskState.h"
#include "startup/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using Pebblefen::Data::CurrencyType;

constexpr const char* kTrigger = "Cafe-Zone01-01Cafe-001ClearDoor";
constexpr const char* kRace = "PvpCommunityEventDefault__w55";  // 2027-01-14 .. 2027-01-21
constexpr const char* kRankKey = "PvpCommunityEventDefault__w55:rank";
constexpr long long kMinuteBeforeTheEnd = 1800489540;  // 2027-01-20 23:59:00
constexpr const char* kRecords = "PvpCommunityEventState:RewardLedgerState:RankedRewardState:PlayerState:savecommit";
#define VIEW "UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView"
#define POPUP VIEW "/SkipButton"
#define COLLECT "UiRoot/PebblefenMvp/UserInterface/Region/VavozurizArivCommunityEventEndView/Window/CloseButton"

// A start that only activates the run (its upload places the player in a group).
constexpr const char* kActivate =
    "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\nadvance 3\nquit\n";
// The end, its window past the intro, the collect and the popup.
constexpr const char* kSession =
    "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\nadvance 60\n"
    "wait-object " COLLECT " 20\nadvance 2.5\nclick " COLLECT "\nwait-object " POPUP " 5\nadvance 0.5\nclick " POPUP
    "\nwait-gone " VIEW " 5\nadvance 1\nquit\n";
// After a kill: whatever shows is tapped, then the recovery's grace runs out.
constexpr const char* kSettle =
    "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\nadvance 3\n"
    "click-if " COLLECT " 4\nadvance 2.5\nclick-if " COLLECT " 1\nadvance 1\nclick-if " POPUP
    " 4\nadvance 125\n"
    "click-if " POPUP " 4\nadvance 1\nquit\n";

// The walk (some 40 renames, each restart waiting out the recovery's grace) in interleaved parts
// that run side by side: part p kills before renames p, p + kParts, ...
constexpr int kParts = 2;

class RaceEndKill : public ::testing::TestWithParam<int>, protected KillTest::ChildGame {
protected:
    RaceEndKill() : ChildGame("race-end-kill") {}

    fs::path Prepared() {
        const fs::path first = tmp / "first";
        fs::create_directories(first / "backend");
        std::ofstream(first / "backend" / "remote-config.json")
            << R"({"values": {"BonusButtonEventTrigger": "Cafe-Zone09-01Nowhere-001NeverDone", )"
            << R"("CommunityEventTrigger": ")" << kTrigger << R"("}})";
        EXPECT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
        auto tasks = Read<Pebblefen::Data::TaskState>(first);
        auto orders = Read<Pebblefen::Data::OrderState>(first);
        EXPECT_TRUE(tasks && orders);
        if (tasks && orders) {
            tasks->CompletedTasksHash.insert(kTrigger);
            orders->IsSocialOrdersAvailable = true;  // the social gate opens with the friends' orders
            Write(first, *tasks);
            Write(first, *orders);
        }
        Pebblefen::Data::PvpCommunityEventState race;
        race.ActiveEventInstance = kRace;
        race.ActiveEvents[kRace].Score = 3000;
        race.ActiveEvents[kRace].NextPersonalRewardIndex = 4;
        Write(first, race);
        EXPECT_EQ(RunGame(first, Script("activate", kActivate), {}, kMinuteBeforeTheEnd).exitCode, 0);
        auto joined = Read<Pebblefen::Data::PvpCommunityEventState>(first);
        EXPECT_TRUE(joined && joined->ActiveEvents.count(kRace) && joined->ActiveEvents.at(kRace).GroupId)
            << "the activation placed the player in no group";
        startGems_ = Gems(first);
        return first;
    }

    static long long Gems(const fs::path& data) {
        auto player = Read<Pebblefen::Data::PlayerState>(data);
        return player ? static_cast<long long>(player->Currencies[CurrencyType::Gems]) : -1;
    }
    static int Rows(const fs::path& data) {
        auto ledger = Read<Pebblefen::Data::RewardLedgerState>(data);
        if (!ledger) return -1;
        return static_cast<int>(std::count_if(ledger->Rows.begin(), ledger->Rows.end(),
                                              [](const auto& row) { return row.HasClaimKey(kRankKey); }));
    }
    // "" when the prize was paid once and the rank is marked taken.
    std::string Check(const fs::path& data) const {
        const long long paid = Gems(data) - startGems_;
        const int rows = Rows(data);
        auto ranked = Read<Pebblefen::Data::RankedRewardState>(data);
        const bool taken =
            ranked && ranked->Entries.count(kRace) &&
            (ranked->Entries.at(kRace).RankRewardClaimed ||
             ranked->Entries.at(kRace).Status == Pebblefen::Data::RankedRewardState::RewardStatus::Granted);
        if (rows == 1 && paid == 30 && taken) return "";
        return std::to_string(rows) + " ledger rows, " + std::to_string(paid) + " gems paid, rank " +
               (taken ? "taken" : "not taken");
    }

    long long startGems_ = 0;
};

TEST_P(RaceEndKill, TheFinalPlacesPrizeIsPaidOnceWhereverTheGameWentDown) {
    const fs::path first = Prepared();
    const fs::path session = Script("session", kSession);
    const fs::path settle = Script("settle", kSettle);
    const auto counted = CountRenames(first, session, kRecords);
    ASSERT_EQ(Check(counted.folder), "") << "the whole session pays the prize";

    KillBeforeEveryRename(
        first, session, settle, counted, kParts, kRecords, 8 / kParts,
        [&](const fs::path& data, const auto&) { EXPECT_EQ(Check(data), ""); }, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Renames, RaceEndKill, ::testing::Range(0, kParts),
                         [](const ::testing::TestParamInfo<int>& part) {
                             return "FromRename" + std::to_string(part.param);
                         });

}  // namespace
