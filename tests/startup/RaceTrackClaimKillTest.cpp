// The race's personal track claim, in the game binary killed before every write of the records
// it touches (the race's record, the ledger, the wallet and the save commit). The folder holds a
// running race at 3000 ribbons with its last tier (150 coins) reached and not claimed; the
// session opens the track window from the strip, claims (the row plays its claim, then the reward
// popup pays) and closes the popup. After each kill the game starts again and the player taps
// what shows: the tier is paid exactly once, under one ledger row, and the race has moved past it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "data/records/OrderState.h"
#include "data/records/PlayerState.h"
#include "data/records/PvpCommunityEventState.h"
#include "data/records/RewardLedgerState.h"
#include "data/records/TaskState.h"
#include "startup/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using Pebblefen::Data::CurrencyType;

constexpr const char* kTrigger = "Cafe-Zone01-01Cafe-001ClearDoor";
constexpr const char* kRace = "PvpCommunityEventDefault__w55";  // 2027-01-14 .. 2027-01-21
constexpr const char* kTierKey = "PvpCommunityEventDefault__w55:personal:3";
constexpr const char* kRecords = "PvpCommunityEventState:RewardLedgerState:PlayerState:savecommit";
#define REGION "UiRoot/PebblefenMvp/UserInterface/Region/"
#define POPUP REGION "MultiRewardView/SkipButton"
#define CLAIM REGION "VavozurizArivCommunityRewardTrackView/Window/PlayClaimButton"
#define STRIP "MergeArea/BoardCanvas/TaskCardView/Scroll/Content/Events/VavozurizArivCommunityEventView"
#define OPEN_TRACK \
    "click Canvas/MainCanvas/BottomBar/BoardButton\nwait-object " STRIP " 20\nadvance 2\nclick " STRIP "\n"

// The claim: the track window from the strip, its Claim, the row's claim, the popup.
constexpr const char* kSession =
    "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\nadvance 1\n" OPEN_TRACK "wait-object " CLAIM
    " 5\nadvance 1\nclick " CLAIM "\nwait-object " POPUP " 5\nadvance 0.5\nclick " POPUP "\nadvance 3\nquit\n";
// After a kill: a replayed popup is closed, and a tier still waiting is claimed.
constexpr const char* kSettle =
    "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\nadvance 3\n"
    "click-if " POPUP " 4\nadvance 3\n" OPEN_TRACK "advance 1\nclick-if " CLAIM " 2\nadvance 2.5\nclick-if " POPUP
    " 4\nadvance 3\nquit\n";

class RaceTrackClaimKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    RaceTrackClaimKill() : ChildGame("race-track-kill") {}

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
            orders->IsSocialOrdersAvailable = true;
            Write(first, *tasks);
            Write(first, *orders);
        }
        Pebblefen::Data::PvpCommunityEventState race;
        race.ActiveEventInstance = kRace;
        race.ActiveEvents[kRace].Score = 3000;
        race.ActiveEvents[kRace].NextPersonalRewardIndex = 3;
        Write(first, race);
        startCoins_ = Coins(first);
        return first;
    }

    static long long Coins(const fs::path& data) {
        auto player = Read<Pebblefen::Data::PlayerState>(data);
        return player ? static_cast<long long>(player->Currencies[CurrencyType::Coins]) : -1;
    }
    // "" when the tier was paid once and the race moved past it.
    std::string Check(const fs::path& data) const {
        const long long paid = Coins(data) - startCoins_;
        auto ledger = Read<Pebblefen::Data::RewardLedgerState>(data);
        const int rows =
            ledger ? static_cast<int>(std::count_if(ledger->Rows.begin(), ledger->Rows.end(),
                                                    [](const auto& row) { return row.HasClaimKey(kTierKey); }))
                   : -1;
        auto race = Read<Pebblefen::Data::PvpCommunityEventState>(data);
        const int next =
            race && race->ActiveEvents.count(kRace) ? race->ActiveEvents.at(kRace).NextPersonalRewardIndex : -1;
        if (rows == 1 && paid == 150 && next == 4) return "";
        std::string states;
        if (ledger)
            for (const auto& row : ledger->Rows)
                if (row.HasClaimKey(kTierKey)) states += " " + Pebblefen::Data::ToString(row.State) + "/" + row.Note;
        return std::to_string(rows) + " ledger rows (" + states + " ), " + std::to_string(paid) +
               " coins paid, next tier " + std::to_string(next);
    }

    long long startCoins_ = 0;
};

TEST_F(RaceTrackClaimKill, TheTierIsPaidOnceWhereverTheGameWentDown) {
    const fs::path first = Prepared();
    const fs::path session = Script("session", kSession);
    const fs::path settle = Script("settle", kSettle);
    const auto counted = CountRenames(first, session, kRecords);
    ASSERT_EQ(Check(counted.folder), "") << "the whole session pays the tier";

    KillBeforeEveryRename(first, session, settle, counted, 1, kRecords, 16,
                          [&](const fs::path& data, const auto&) { EXPECT_EQ(Check(data), ""); });
}

}  // namespace
