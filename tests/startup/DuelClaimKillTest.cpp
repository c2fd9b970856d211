// The duel's claims in the game binary, killed before every write of the records they touch (the
// duel's record, the ledger, the wallet and the save commit). The folder holds a running duel
// instance with a won round-1 duel waiting for its claim (10 energy and a crate) and three
// tokens (the first chest: 10 energy and a crystal ball). After each kill the game starts again
// and the player claims what is still offered and taps the popups away: every prize is paid
// exactly once, under one ledger row, and the record has moved past it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "data/records/DuelEventState.h"
#include "data/records/OrderState.h"
#include "data/records/PlayerState.h"
#include "data/records/RewardLedgerState.h"
#include "data/records/TaskState.h"
#include "startup/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using Pebblefen::Data::CurrencyType;

constexpr const char* kTrigger = "Cafe-Zone01-01Cafe-001ClearDoor";
constexpr const char* kDuel = "DuelEventDefault__55";  // 2027-01-14 .. 2027-01-21
constexpr long long kMinuteBeforeTheEnd = 1800489540;  // 2027-01-20 23:59:00
constexpr const char* kRecords = "DuelEventState:RewardLedgerState:PlayerState:savecommit";
#define VIEW "UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView"
#define POPUP VIEW "/SkipButton"
#define START "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\nadvance 3\n"

// The claims, each with its popup tapped away.
constexpr const char* kClaim = START "command duel-claim\nwait-object " POPUP " 5\nadvance 0.5\nclick " POPUP
                                     "\nwait-gone " VIEW " 5\nadvance 2\nquit\n";
constexpr const char* kChest = START "command duel-chest\nwait-object " POPUP " 5\nadvance 0.5\nclick " POPUP
                                     "\nwait-gone " VIEW " 5\nadvance 2\nquit\n";
// The instance ends (the next week's begins) while the player is away with the result unclaimed:
// the refresh on coming back pays it as it is left.
constexpr const char* kEnd =
    START "away 70\nwait-object " POPUP " 10\nadvance 0.5\nclick " POPUP "\nwait-gone " VIEW " 5\nadvance 2\nquit\n";
// After a kill: a replayed popup is tapped, what is still offered is claimed.
#define TAP "click-if " POPUP " 4\nadvance 3\n"
constexpr const char* kSettle =
    START TAP "command duel-claim\nadvance 1\n" TAP "command duel-chest\nadvance 1\n" TAP "quit\n";
constexpr const char* kSettleAfterTheEnd = START "click-if " POPUP " 10\nadvance 3\nquit\n";

class DuelClaimKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    DuelClaimKill() : ChildGame("duel-claim-kill") {}

    fs::path Prepared(std::optional<long long> clock = std::nullopt) {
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
        Pebblefen::Data::DuelEventState duel;
        duel.ResetForInstance(kDuel);
        Pebblefen::Data::DuelInfo info;
        info.round = 1;
        info.goal = 65;
        info.attempt = 1;
        info.duelStartMs = 1'799'900'000'000;
        info.finishedAtMs = 1'799'900'300'000;
        info.opponent.type = "ghost";
        info.opponent.username = "Wren";
        info.opponent.ghostDurationMs = 600'000;
        duel.Attempt = 1;
        duel.Score = 65;
        duel.Duel = info;
        duel.MyFinishMs = info.finishedAtMs;
        Pebblefen::Data::DuelResult result;
        result.EventInstance = kDuel;
        result.Round = 1;
        result.Attempt = 1;
        result.Won = true;
        result.MyTimeMs = 300'000;
        result.OpponentTimeMs = 600'000;
        result.OpponentName = "Wren";
        result.OpponentWasGhost = true;
        duel.History = {result};
        duel.Wins = 1;
        duel.PendingResult = result;
        duel.Tokens = 3;
        Write(first, duel);
        // A start that joins nothing new: the saved instance is the one running.
        EXPECT_EQ(RunGame(first, Script("activate", START "quit\n"), {}, clock).exitCode, 0);
        auto joined = Read<Pebblefen::Data::DuelEventState>(first);
        EXPECT_TRUE(joined && joined->ActiveEventInstance == kDuel && joined->PendingResult)
            << "the start changed the saved duel";
        startEnergy_ = Energy(first);
        return first;
    }

    static long long Energy(const fs::path& data) {
        auto player = Read<Pebblefen::Data::PlayerState>(data);
        return player ? static_cast<long long>(player->Currencies[CurrencyType::Energy]) : -1;
    }
    static int Rows(const fs::path& data, const std::string& key) {
        auto ledger = Read<Pebblefen::Data::RewardLedgerState>(data);
        if (!ledger) return -1;
        return static_cast<int>(std::count_if(ledger->Rows.begin(), ledger->Rows.end(),
                                              [&](const auto& row) { return row.HasClaimKey(key); }));
    }
    // "" when the result and (with `chest`) the first chest were each paid once and passed.
    std::string Check(const fs::path& data, bool result, bool chest) const {
        auto duel = Read<Pebblefen::Data::DuelEventState>(data);
        if (!duel) return "no duel record";
        const long long paid = Energy(data) - startEnergy_;
        const int resultRows = Rows(data, std::string(kDuel) + ":duel:1");
        const int chestRows = Rows(data, std::string(kDuel) + ":personal:0");
        const bool resultPassed = !duel->PendingResult;
        const bool chestPassed = duel->PersonalRewardsClaimed == 1;
        if (resultRows == (result ? 1 : 0) && chestRows == (chest ? 1 : 0) && resultPassed == result &&
            chestPassed == chest && paid == 10 * (result + chest))
            return "";
        return std::to_string(resultRows) + " result rows, " + std::to_string(chestRows) + " chest rows, " +
               std::to_string(paid) + " energy paid, result " + (resultPassed ? "passed" : "pending") + ", " +
               std::to_string(duel->PersonalRewardsClaimed) + " chests claimed";
    }

    long long startEnergy_ = 0;
};

TEST_F(DuelClaimKill, AResultsPrizeIsPaidOnceWhereverTheGameWentDown) {
    const fs::path first = Prepared();
    const fs::path session = Script("session", kClaim);
    const fs::path settle = Script("settle", kSettle);
    const auto counted = CountRenames(first, session, kRecords);
    ASSERT_EQ(Check(counted.folder, true, false), "") << "the whole session pays the prize";
    auto duel = Read<Pebblefen::Data::DuelEventState>(counted.folder);
    ASSERT_TRUE(duel);
    EXPECT_EQ(duel->Round, 2);
    EXPECT_EQ(duel->Tokens, 4);

    // The settle claims the chest too (four tokens by then).
    KillBeforeEveryRename(first, session, settle, counted, 1, kRecords, 12,
                          [&](const fs::path& data, const auto&) { EXPECT_EQ(Check(data, true, true), ""); });
}

TEST_F(DuelClaimKill, AChestIsPaidOnceWhereverTheGameWentDown) {
    const fs::path first = Prepared();
    const fs::path session = Script("session", kChest);
    const fs::path settle = Script("settle", kSettle);
    const auto counted = CountRenames(first, session, kRecords);
    ASSERT_EQ(Check(counted.folder, false, true), "") << "the whole session pays the chest";

    KillBeforeEveryRename(first, session, settle, counted, 1, kRecords, 12,
                          [&](const fs::path& data, const auto&) { EXPECT_EQ(Check(data, true, true), ""); });
}

TEST_F(DuelClaimKill, AResultLeftAsTheInstanceEndsIsPaidOnceWhereverTheGameWentDown) {
    const fs::path first = Prepared(kMinuteBeforeTheEnd);
    const fs::path session = Script("session", kEnd);
    const fs::path settle = Script("settle", kSettleAfterTheEnd);
    const auto counted = CountRenames(first, session, kRecords);
    const auto ended = Read<Pebblefen::Data::DuelEventState>(counted.folder);
    ASSERT_TRUE(ended);
    EXPECT_NE(ended->ActiveEventInstance, kDuel) << "the next week's instance is joined";
    const long long paid = Energy(counted.folder) - startEnergy_;
    ASSERT_EQ(paid, 10) << "the whole session pays the prize";
    ASSERT_EQ(Rows(counted.folder, std::string(kDuel) + ":duel:1"), 1);

    KillBeforeEveryRename(first, session, settle, counted, 1, kRecords, 12, [&](const fs::path& data, const auto&) {
        EXPECT_EQ(Energy(data) - startEnergy_, 10);
        EXPECT_EQ(Rows(data, std::string(kDuel) + ":duel:1"), 1);
        auto duel = Read<Pebblefen::Data::DuelEventState>(data);
        EXPECT_TRUE(duel && !duel->PendingResult);
    });
}

}  // namespace
