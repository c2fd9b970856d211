// The reward-view queue: one popup at a time in request order, and the watchdog that gives up on
// a showing after four seconds in which nothing at all is displayed, telling the ledger the row.
// Each request is closed once: a popup given up on that shows late and closes leaves the queue
// (and the request that shows now) alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/IntervalTimers.h"
#include "framework/ui/IViewDisplayManager.h"
#include "platform/base/Clock.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Timers.h"
#include "rewards/MultiRewardView.h"
#include "rewards/RewardLedger.h"
#include "rewards/ShowRewardViewCommand.h"

namespace {

using namespace Pebblefen;
using namespace Pebblefen::Rewards;

class Display final : public Framework::Ui::IViewDisplayManager {
public:
    void Show(const View&) override {}
    void Hide(const View&) override {}
    void Close(const View&) override {}
    void Remove(const View&) override {}
    std::shared_ptr<Framework::Ui::IUserPromptDialogView> NewUserPromptView() override { return nullptr; }
    bool NothingDisplayed() const override { return nothing; }
    void CloseAllViews() override {}
    void HideCurrent() override {}
    void BlockViews(int) override {}
    void UnblockViews() override {}
    bool IsBlocked(const View&) const override { return false; }
    // Starts true, so the seconds a test ticks count towards giving up unless it clears the flag
    // first.
    bool nothing = true;
};

class Watchdog : public testing::Test {
protected:
    Watchdog() {
        bus->DeclareSignal<Ui::SignalView::ShowViewSignal>();
        // Stands in for the code that would open the popup: it only records the data, so a showing
        // never comes up by itself. The any_cast names the exact shared_ptr type and throws
        // std::bad_any_cast for other data.
        sub = bus->Subscribe<Ui::SignalView::ShowViewSignal>([this](const Ui::SignalView::ShowViewSignal& s) {
            shown.push_back(std::any_cast<std::shared_ptr<MultiRewardView::DisplayAndRewardData>>(s.Data));
        });
        intervals->Initialize();
        queue.AddOnPresentFailed([this](const std::string& row) { failed.push_back(row); });
    }
    ~Watchdog() override { intervals->Dispose(); }

    // The ledger presenting row `row`.
    void Request(const std::string& row) {
        // The row id is the identity used throughout: it comes back in `shown`, `failed` and
        // `closed`. OnClose captures `row` by value because it runs long after this call has
        // returned.
        RewardSet set;
        set.Reason = row;
        queue.Invoke(
            {.ViewType = RewardLedger::MultiRewardViewName, .Set = set, .LedgerRowId = row, .OnClose = [this, row] {
                 closed.push_back(row);
             }});
    }
    // The popup of row `row`, shown, closes.
    void Close(const std::string& row) {
        // Closing leaves the entry in `shown`, so a test can close the same popup again. A row
        // that was never shown fails the test rather than being ignored.
        for (const auto& data : shown)
            if (data->LedgerRowId == row) return data->OnClose();
        ADD_FAILURE() << "row " << row << " was not shown";
    }
    void Seconds(int n) {
        // One call is one second of the interval timers, so no real time passes.
        for (int i = 0; i < n; ++i) intervals->OneSecond();
    }

    // Declaration order matters: the runtime needs the clock, the timers the runtime, the
    // intervals the timers, and the queue needs display, bus and intervals already built.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    std::shared_ptr<Engine::Timers> timers = std::make_shared<Engine::Timers>(runtime);
    std::shared_ptr<Framework::Core::IntervalTimers> intervals =
        std::make_shared<Framework::Core::IntervalTimers>(timers);
    std::shared_ptr<Display> display = std::make_shared<Display>();
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("UserInterface");
    ShowRewardViewCommand queue{display, bus, intervals};
    Di::Subscription sub;
    std::vector<std::shared_ptr<MultiRewardView::DisplayAndRewardData>> shown;
    std::vector<std::string> failed, closed;
};

TEST_F(Watchdog, RequestsShowOneAtATimeEachAfterTheOneBeforeClosed) {
    Request("a");
    Request("b");
    ASSERT_EQ(shown.size(), 1u);
    // The pending count includes the request being shown: "a" on display plus "b" waiting makes 2.
    EXPECT_EQ(queue.PendingCount(), 2u);
    Close("a");
    EXPECT_EQ(closed, std::vector<std::string>{"a"}) << "the caller's close runs first";
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1]->LedgerRowId, "b");
    Close("b");
    EXPECT_FALSE(queue.IsShowingReward());
    EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST_F(Watchdog, AShowingThatNeverComesUpIsGivenUpAfterFourIdleSecondsAndTheNextShows) {
    Request("a");
    Request("b");
    // Three idle seconds are one short of the limit, so nothing has failed yet. The next one
    // reaches four, reports "a" to the ledger callback and shows "b" in the same step.
    Seconds(3);
    EXPECT_TRUE(failed.empty());
    Seconds(1);
    EXPECT_EQ(failed, std::vector<std::string>{"a"});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1]->LedgerRowId, "b");
    EXPECT_EQ(queue.PendingCount(), 1u);
}

TEST_F(Watchdog, APopupGivenUpOnThatClosesLateLeavesTheRequestShowingNowAlone) {
    Request("a");
    Request("b");
    Request("c");
    Seconds(4);  // "a" given up, "b" shows
    display->nothing = false;
    Close("a");  // "a" came up late after all, and closes
    EXPECT_EQ(closed, std::vector<std::string>{"a"}) << "its row is still delivered";
    // Giving up on "a" had already taken it off the queue, so its late close must not take off "b"
    // as well: 3 requests less "a" leaves 2.
    EXPECT_EQ(queue.PendingCount(), 2u) << "b and c still wait: b was never seen";
    EXPECT_TRUE(queue.IsShowingReward());
    ASSERT_EQ(shown.size(), 2u);
    Close("a");
    EXPECT_EQ(queue.PendingCount(), 2u) << "closing twice is closing once";
    // "b" is the request showing now, so this close does move the queue on, to "c".
    Close("b");
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2]->LedgerRowId, "c");
}

TEST_F(Watchdog, WhileAnotherViewIsDisplayedTheIdleCountStaysZero) {
    Request("a");
    display->nothing = false;
    Seconds(60);
    EXPECT_EQ(queue.IdleSeconds(), 0);
    EXPECT_TRUE(failed.empty());
    display->nothing = true;
    // Two idle seconds, one busy, then three idle make five idle in total, yet the busy second set
    // the count back to 0. The run stands at 3 until the last tick makes it 4.
    Seconds(2);
    display->nothing = false;
    Seconds(1);
    display->nothing = true;
    Seconds(3);
    EXPECT_TRUE(failed.empty()) << "four seconds in a row";
    Seconds(1);
    EXPECT_EQ(failed, std::vector<std::string>{"a"});
}

TEST_F(Watchdog, ARequestThatIsNoRewardPopupOrHasNoDataIsDropped) {
    // Three ways to be refused: another view given by type, another view given by name, and the
    // right view whose data is a string instead of reward data. None may reach the bus or stay in
    // the queue.
    queue.Invoke(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Named("MessageView")});
    queue.Invoke({.ViewType = "ShopViewNew", .Priority = 100});
    queue.Invoke(
        Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<MultiRewardView>(), .Data = std::string("text")});
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(queue.PendingCount(), 0u);
}

}  // namespace
