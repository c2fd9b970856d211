// The information strip's paid actions killed at every file operation: a child process selects an
// item on a board over the real save layer, runs the action (a sale for coins, a bubble popped for
// gems, a trap cleared for gems, an empty producer rushed for gems, a sale undone) and dies by SIGKILL at one
// changing file operation from there on. After the restart the balances and the board are the
// ones before the action or the ones a whole action leaves, never the payment without its effect
// or the effect without its payment.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "board/BubbledView.h"
#include "board/ClearTrappedTileCommand.h"
#include "board/MergeInfoPanel.h"
#include "board/PanelSellView.h"
#include "board/RushProducerRechargeView.h"
#include "board/UndoSellView.h"
#include "data/records/ProducerState.h"
#include "framework/core/ITimeProvider.h"
#include "support/ChildProcess.h"
#include "support/FileStepKills.h"
#include "support/KillingFileSystem.h"

namespace {

using namespace BoardTest;
using Pebblefen::Board::MergeInfoPanel;

constexpr Cell kItem{0, 0};

struct PaidAction {
    const char* name;
    std::vector<Item> items;
    std::function<void(BoardWorld&)> prepare;  // after the start, before the files are flushed
    std::function<void(BoardWorld&)> act;
};

void PrintTo(const PaidAction& c, std::ostream* out) { *out << c.name; }

MergeInfoPanel& Panel(BoardWorld& w) { return *w.game->Resolve<MergeInfoPanel>(); }

void Select(BoardWorld& w) {
    if (const auto& tile = w.TileAt(kItem)) tile->HighlightSelf(true);
    w.Frames(1);
}

// What a restart finds: the balances, each cell's item, a producer's supply and recharge start.
struct Snapshot {
    int gems = 0, coins = 0;
    std::map<std::pair<int, int>, std::string> cells;
    long long rechargeStart = 0;
    bool operator==(const Snapshot&) const = default;
    std::string Text() const {
        std::string text = "gems " + std::to_string(gems) + ", coins " + std::to_string(coins) + ", recharge " +
                           std::to_string(rechargeStart) + ":";
        for (const auto& [cell, tile] : cells) text += " " + tile;
        return text;
    }
};

Snapshot Take(BoardWorld& w) {
    Snapshot s{w.Wallet().GemBalance(), static_cast<int>(w.Wallet().GoldBalance()), w.Contents(), 0};
    if (const auto& tile = w.TileAt(kItem); tile && tile->ProducerState())
        s.rechargeStart = tile->ProducerState()->LastRechargeStartTime.time_since_epoch().count();
    return s;
}

void Prepare(BoardWorld& w, const PaidAction& action) {
    w.BoardWith(action.items);
    w.Start();
    if (action.prepare) action.prepare(w);
    Select(w);
    w.Flush();
}

void ActionChild(std::shared_ptr<TestSupport::TempFolder> folder, const PaidAction& action, int step) {
    auto files = std::make_shared<TestSupport::KillingFileSystem>();
    BoardWorld w(std::move(folder), true, true, files);
    Prepare(w, action);
    files->Arm(step);
    action.act(w);
    w.Seconds(2);
    w.Drain();
}

class PaidActionCrash : public testing::TestWithParam<PaidAction> {
protected:
    void SetUp() override {
        BoardWorld reference(nullptr, true, true);
        Prepare(reference, GetParam());
        before = Take(reference);
        GetParam().act(reference);
        reference.Frames(1);
        after = Take(reference);
        ASSERT_NE(before, after) << "the action changed nothing";
    }
    bool Run(int step) {
        folder = std::make_shared<TestSupport::TempFolder>("paid-crash");
        return TestSupport::KilledInChild([&] { ActionChild(folder, GetParam(), step); });
    }
    // Before or after; returns whether the action is there.
    bool RestartAndCheck(const std::string& what) {
        BoardWorld again(folder, true, true);
        again.Start();
        const Snapshot found = Take(again);
        EXPECT_TRUE(found == before || found == after)
            << what << ": " << found.Text() << "\nbefore: " << before.Text() << "\nafter: " << after.Text();
        return found == after;
    }
    std::shared_ptr<TestSupport::TempFolder> folder;
    Snapshot before, after;
};

TEST_P(PaidActionCrash, AKillAtEveryFileOperationLeavesPaymentAndEffectBothOrNeither) {
    // The payment and its effect in one commit of the player and the board record: ten
    // operations (two copies, the commit file, two folder flushes, four renames, the clean-up);
    // then the later saves.
    TestSupport::KillAtEveryFileStep(
        {.work = GetParam().name, .limit = 200, .minimumKills = 10, .writes = "the action's commit of two records"},
        [&](int step) { return Run(step); },
        [&](const std::string& what, bool killed) {
            const bool done = RestartAndCheck(what);
            if (!killed) {
                EXPECT_TRUE(done) << "an action that got through is there";
            }
        });
}

INSTANTIATE_TEST_SUITE_P(
    , PaidActionCrash,
    testing::Values(
        PaidAction{"Sale", {{kItem.x, kItem.y, "Coffee", 4}}, {}, [](BoardWorld& w) { Panel(w).SellView->OnClick(); }},
        PaidAction{"UndoSale",
                   {{kItem.x, kItem.y, "Coffee", 4}},
                   [](BoardWorld& w) {
                       Select(w);
                       Panel(w).SellView->OnClick();
                       w.Seconds(4);  // the coins have landed
                   },
                   [](BoardWorld& w) { Panel(w).UndoSellView->OnClick(); }},
        PaidAction{"BubblePop",
                   {Bubbled({kItem.x, kItem.y, "Coffee", 2})},
                   {},
                   [](BoardWorld& w) { Panel(w).BubbledView->OnClick(); }},
        PaidAction{"TrapClear",
                   {Trapped({kItem.x, kItem.y, "Groceries", 1})},
                   {},
                   [](BoardWorld& w) {
                       w.game->Resolve<Pebblefen::Board::ClearTrappedTileCommand>()->Invoke(w.TileAt(kItem), 5);
                   }},
        PaidAction{"Rush",
                   {{kItem.x, kItem.y, "ProducerCoffee", 0}},
                   [](BoardWorld& w) {
                       // Empty, its recharge started now.
                       auto* state = w.TileAt(kItem)->ProducerState();
                       state->Supply = 0;
                       state->LastRechargeStartTime = std::chrono::floor<std::chrono::milliseconds>(
                           w.global.Resolve<Pebblefen::Framework::Core::ITimeProvider>()->Now());
                       w.Board().TrackTile(kItem, w.TileAt(kItem), true);
                   },
                   [](BoardWorld& w) { Panel(w).RushView->OnClick(); }}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
