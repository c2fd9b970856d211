// A reward set granted with a claim key, killed at every moment: a child process grants it and
// lands its items through the real save layer, and dies by SIGKILL before the popup, during the
// flights, after some items landed, or at any single file operation of the writes (every step of
// each landing's commit included). The restart finishes or drops what the kill left, replays the
// pending row once the island is visible, and the feature asks for its set again (refused when
// the key is held). Afterwards every item is granted exactly once: never lost, never twice.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "ViewDoubles.h"
#include "WalletTestSupport.h"
#include "data/records/MergeGridState.h"
#include "data/records/RewardLedgerState.h"
#include "framework/core/AnalyticsTestSupport.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/data/FileIO.h"
#include "framework/data/PauseFlushBudget.h"
#include "framework/data/PosixFileSystem.h"
#include "framework/data/SaveManager.h"
#include "platform/async/Scheduler.h"
#include "rewards/CrashSession.h"
#include "rewards/CurrencyRewardGranter.h"
#include "rewards/IBoxSelectorSource.h"
#include "rewards/IRewardQueue.h"
#include "rewards/RandomRewardBoxResolver.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSignalHandler.h"
#include "rewards/RewardSignals.h"
#include "rewards/TileRewardGranter.h"
#include "support/FileStepKills.h"
#include "support/KillingFileSystem.h"
#include "support/TempFolder.h"

namespace {

using namespace Pebblefen;
using namespace Pebblefen::Rewards;
namespace fs = std::filesystem;
namespace Save = Pebblefen::Framework::Data;

using TestSupport::KillingFileSystem;

using CrashTest::BoardQueue;

// A popup that lands its items one by one, and can die before it shows or after k landings.
class Popup final : public IRewardViewQueue {
public:
    Popup(std::shared_ptr<Di::SignalBus> bus, std::shared_ptr<RewardLanding> landing, std::function<void()> die)
        : immediate_(std::move(bus), std::move(landing)), die_(std::move(die)) {}
    void Invoke(Request request) override {
        if (dieBeforeShowing) die_();
        if (dieAfterLandings < 0) return immediate_.Invoke(std::move(request));
        // Land up to the kill, then die: the flights of the others are in the air.
        const auto order = RewardLanding::Order(request.Set);
        for (int i = 0; i < static_cast<int>(order.size()); ++i) {
            if (i == dieAfterLandings) die_();
            landing_->Land(request.LedgerRowId, i, [&] {
                bus_->Fire(RewardSignalHandler::GrantRewardSignal{order[i].Reward, order[i].Reason,
                                                                  request.Set.TransactionId, "", ""});
            });
        }
        die_();
    }
    void AddOnPresentFailed(PresentFailed) override {}
    std::shared_ptr<Di::SignalBus> bus_;
    std::shared_ptr<RewardLanding> landing_;
    bool dieBeforeShowing = false;
    int dieAfterLandings = -1;

private:
    RewardsTest::ImmediateViews immediate_;
    std::function<void()> die_;
};

// One run of the game over the save folder: records loaded (a leftover commit finished or
// dropped first), the wallet, the ledger and the granters.
struct Session : CrashTest::LedgerSession {
    explicit Session(const fs::path& folder, std::shared_ptr<Framework::Data::IFileSystem> files)
        : LedgerSession(folder, std::move(files)) {
        grid = Manager<Data::MergeGridState>();
        popup = std::make_shared<Popup>(bus, landing, [this] { Die(); });
        popup->bus_ = bus;
        popup->landing_ = landing;
        StartLedger(popup);
        StartGranters({std::make_shared<TileRewardGranter>(granterServices, std::make_shared<BoardQueue>(grid), ledger,
                                                           command)});
    }

    std::shared_ptr<Framework::Data::SaveManager<Data::MergeGridState>> grid;
    std::shared_ptr<Popup> popup;
};

Data::RewardData Currency(Data::CurrencyType c, int amount) {
    Data::RewardData r;
    r.Type = Data::RewardType::Currency;
    r.Currency = c;
    r.Value = std::to_string(amount);
    return r;
}

// What the feature grants: coins, gems, energy and an item, once, under its key.
bool GrantQuestReward(RewardLedger& ledger) {
    RewardSet set;
    Data::RewardData wood;
    wood.Type = Data::RewardType::Tile;
    wood.Value = "Wood";
    wood.Level = 1;
    set.Rewards = {Currency(Data::CurrencyType::Coins, 10), Currency(Data::CurrencyType::Gems, 3), wood,
                   Currency(Data::CurrencyType::Energy, 7)};
    set.Reason = "QuestReward";
    return ledger.Grant(set, {std::string("quest:1")});
}

struct KillPoint {
    int fileStep = -1;  // die at this changing file operation after the set is asked for
    bool beforeShowing = false;
    int afterLandings = -1;
};

// The child: a first start, then the grant, dying where told.
void RunChild(const fs::path& folder, KillPoint point) {
    auto files = std::make_shared<KillingFileSystem>();
    Session first(folder, files);
    first.popup->dieBeforeShowing = point.beforeShowing;
    first.popup->dieAfterLandings = point.afterLandings;
    files->Arm(point.fileStep);
    GrantQuestReward(*first.ledger);
    first.Settle();
}

class RewardCrashTest : public ::testing::Test {
protected:
    // Runs the child; true when it was killed, false when it finished.
    bool Run(KillPoint point) {
        std::filesystem::remove_all(folder.Path() / "save");
        return TestSupport::KilledInChild([&] { RunChild(folder.Path() / "save", point); });
    }
    // The restart: the replay once the island is visible, then the feature asks again.
    void RestartAndCheck(const std::string& what) {
        Session again(folder.Path() / "save", std::make_shared<Framework::Data::PosixFileSystem>());
        again.ledger->ReplayUndelivered();
        GrantQuestReward(*again.ledger);
        again.Settle();
        const auto& balances = again.player->Data().Currencies;
        EXPECT_EQ(balances.at(Data::CurrencyType::Coins), 10) << what;
        EXPECT_EQ(balances.at(Data::CurrencyType::Gems), 33) << what;
        EXPECT_EQ(balances.at(Data::CurrencyType::Energy), 107) << what;
        const auto& grids = again.grid->Data().Grids;
        const auto board = grids.find(Data::MergeGridState::InventoryKey);
        EXPECT_EQ(board == grids.end() ? 0u : board->second.RewardQueue.size(), 1u) << what;
        const auto& rows = again.ledgerRecord->Data().Rows;
        ASSERT_EQ(rows.size(), 1u) << what;
        EXPECT_FALSE(rows[0].IsPending()) << what;
    }
    TestSupport::TempFolder folder;
};

TEST_F(RewardCrashTest, AKillBeforeThePopupOrDuringTheFlightsLosesNothingAndGrantsNothingTwice) {
    EXPECT_TRUE(Run({-1, true, -1}));
    RestartAndCheck("before the popup");
    for (int landed = 0; landed <= 4; ++landed) {
        EXPECT_TRUE(Run({-1, false, landed}));
        RestartAndCheck("after " + std::to_string(landed) + " landings");
    }
}

TEST_F(RewardCrashTest, AKillAtEveryFileOperationOfTheGrantAndItsLandingsLeavesEachItemGrantedOnce) {
    // A commit writes a record's encoding companion only when the encoding changes: the records'
    // second and later writes take two operations fewer each.
    TestSupport::KillAtEveryFileStep(
        {.work = "the grant",
         .limit = 400,
         .minimumKills = 13,
         .writes = "the row, its showing and four landing commits all write"},
        [&](int step) {
            return Run({step, false, -1});
        },
        [&](const std::string& what, bool) { RestartAndCheck(what); });
}

}  // namespace
