// The recovery of ended group events' rewards racing a foreground claim, in the game binary killed
// before every write of the records it touches (the ledger, the recovery's record, the group
// event's record, the wallet). The folder holds two ended instances whose final leaderboards are
// on the backend: a group event whose first tier the player was claiming in the foreground when
// the game went down (its ledger row open, its popup not yet tapped), and a race the player
// finished third in. After each kill the game starts again and the player taps what shows: the
// tier's 100 gold and the race's 200 gold are paid exactly once each, under one ledger row each,
// and both entries are settled.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>

#include "community/CommunityEventRecord.h"
#include "data/records/CommunityEventState.h"
#include "data/records/PlayerState.h"
#include "data/records/RankedRewardState.h"
#include "data/records/RewardLedgerState.h"
#include "platform/backend/DocumentPath.h"
#include "platform/backend/DocumentStore.h"
#include "startup/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using Pebblefen::Data::CurrencyType;
using Pebblefen::Data::RankedRewardState;

constexpr const char* kCoop = "CommunityEventDefault__w0";
constexpr const char* kRace = "PvpCommunityEventDefault__w0";
constexpr const char* kTierKey = "CommunityEventDefault__w0:community:0";
constexpr const char* kRankKey = "PvpCommunityEventDefault__w0:rank";
constexpr const char* kRecords = "RewardLedgerState:RankedRewardState:CommunityEventState:PlayerState";
#define POPUP "UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton"

// The start after the end: the replayed claim and the recovery (5 s after the world) show their
// popups, which the player taps away.
constexpr const char* kSession =
    "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\nadvance 7\n"
    "click-if " POPUP " 4\nadvance 2\nclick-if " POPUP " 4\nadvance 2\nclick-if " POPUP " 4\nadvance 2\nquit\n";

class RankedRecoveryKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    RankedRecoveryKill() : ChildGame("ranked-recovery-kill") {}

    fs::path Prepared() {
        const fs::path first = tmp / "first";
        KeepBonusButtonOut(first);
        EXPECT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
        const std::string uid =
            nlohmann::json::parse(TestSupport::ReadText(first / "backend" / "session.json")).at("user").at("uid");
        startCoins_ = Coins(first);

        // The final leaderboards, as the backend left them.
        Backend::DocumentStore store(first / "backend" / Backend::DocumentStore::FileName);
        const auto now = Engine::UtcTime(std::chrono::seconds(KillTest::kFirstRunClock));
        auto put = [&](const char* instance, const std::string& id, int score) {
            const auto path =
                Backend::DocumentPath::Parse(Pebblefen::Community::GroupUsersPath(instance, "g1") + "/" + id);
            store.Write(*path, Backend::DocumentStore::WriteKind::Set,
                        {{"UserId", id}, {"Score", score}, {"Group", "g1"}}, now);
        };
        put(kCoop, uid, 50);
        put(kCoop, "other", 100);  // a total of 150: the first tier only
        put(kRace, "fast", 100);
        put(kRace, "quick", 60);
        put(kRace, uid, 30);  // third: 200 gold

        RankedRewardState ranked;
        const auto ended = std::chrono::time_point_cast<std::chrono::milliseconds>(now - std::chrono::hours(1));
        for (auto [id, kind] : {std::pair{kCoop, RankedRewardState::EventKind::Community},
                                std::pair{kRace, RankedRewardState::EventKind::Pvp}}) {
            RankedRewardState::Entry e;
            e.Kind = kind;
            e.InstanceId = id;
            e.UserId = uid;
            e.GroupId = "g1";
            e.Score = 30;
            e.EndDate = ended;
            ranked.Entries[id] = e;
        }
        Write(first, ranked);
        Pebblefen::Data::CommunityEventState coop;
        coop.ActiveEvents[kCoop].GroupId = "g1";
        coop.ActiveEvents[kCoop].Score = 50;
        Write(first, coop);

        // The foreground claim of the first tier, open when the game went down.
        auto ledger = Read<Pebblefen::Data::RewardLedgerState>(first);
        Pebblefen::Data::RewardLedgerRow row;
        row.Id = "6f1d2c3b-4a5e-4f60-8a7b-9c0d1e2f3a4b";
        row.ClaimKeys = {kTierKey};
        row.Reason = "CommunityReward";
        row.EventId = "CommunityEventDefault";
        row.EventInstanceId = kCoop;
        row.TransactionId = row.Id;
        row.Rewards = {{"Gold", "100", "None", 0, 1, 0, ""}};
        row.CreatedUtc = ended;
        ledger->Rows.push_back(row);
        Write(first, *ledger);
        return first;
    }

    static long long Coins(const fs::path& data) {
        auto player = Read<Pebblefen::Data::PlayerState>(data);
        return player ? static_cast<long long>(player->Currencies[CurrencyType::Coins]) : -1;
    }
    static int Rows(const fs::path& data, const char* key) {
        auto ledger = Read<Pebblefen::Data::RewardLedgerState>(data);
        if (!ledger) return -1;
        return static_cast<int>(std::count_if(ledger->Rows.begin(), ledger->Rows.end(),
                                              [&](const auto& row) { return row.HasClaimKey(key); }));
    }

    long long startCoins_ = 0;
};

TEST_F(RankedRecoveryKill, EachOwedRewardIsPaidOnceWhereverTheGameWentDown) {
    const fs::path first = Prepared();
    const fs::path session = Script("session", kSession);
    const auto counted = CountRenames(first, session, kRecords);
    ASSERT_EQ(Coins(counted.folder) - startCoins_, 300) << "the whole session pays both";

    KillBeforeEveryRename(first, session, session, counted, 1, kRecords, 12, [&](const fs::path& data, const auto&) {
        // One more start settles whatever the restart's own pass left (a grant waits its popup).
        EXPECT_EQ(RunGame(data, Script("settle", kSession)).exitCode, 0);
        EXPECT_EQ(Coins(data) - startCoins_, 300);
        EXPECT_EQ(Rows(data, kTierKey), 1);
        EXPECT_EQ(Rows(data, kRankKey), 1);
        const auto ranked = Read<RankedRewardState>(data);
        ASSERT_TRUE(ranked);
        EXPECT_NE(ranked->Entries.at(kCoop).Status, RankedRewardState::RewardStatus::Pending);
        EXPECT_EQ(ranked->Entries.at(kRace).Status, RankedRewardState::RewardStatus::Granted);
        const auto coop = Read<Pebblefen::Data::CommunityEventState>(data);
        ASSERT_TRUE(coop);
        EXPECT_EQ(coop->ActiveEvents.at(kCoop).CommunityRewardsClaimed, (std::vector<int>{0}));
    });
}

}  // namespace
