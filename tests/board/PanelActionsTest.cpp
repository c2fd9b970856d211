// What the information panel's actions do: a sale pays at once and one undo takes it back (to
// the head of the reward queue on a full board); a bubble pops for gems or by an ad within its
// daily limit and expires into the consolation item; an empty producer rushes for gems or an
// ad; upgrades take every cost; the boost switch cycles; too few gems open the gem shop and
// change nothing. Every payment is on disk together with what it bought.
#include <gtest/gtest.h>

#include <chrono>

#include "BoardTestSupport.h"
#include "board/BubbledView.h"
#include "board/ClearTrappedTileCommand.h"
#include "board/CompleteUnlockTileCommand.h"
#include "board/DailyAdPayment.h"
#include "board/MergeInfoPanel.h"
#include "board/PanelSellView.h"
#include "board/PopBubbleCommand.h"
#include "board/ProducerTileRechargeCommand.h"
#include "board/RewardQueueCommand.h"
#include "board/RushProducerRechargeView.h"
#include "board/SellTileCommand.h"
#include "board/UndoSellView.h"
#include "board/UnlockView.h"
#include "board/UnlockingView.h"
#include "data/DataLoader.h"
#include "data/records/ProducerState.h"
#include "data/records/TaskState.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/SignalBus.h"
#include "producers/EnergyBoostButton.h"
#include "producers/EnergyBoostToast.h"
#include "producers/FocusProducerCommand.h"
#include "producers/IProducerFocusWorld.h"
#include "producers/ProducerUpgradeCommands.h"
#include "producers/ProducerUpgradeDetailView.h"
#include "producers/ProducerUpgradeListView.h"
#include "producers/RushTimerView.h"
#include "rewards/CurrencyDisplayHold.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/IShops.h"
#include "rewards/RewardsTestDoubles.h"
#include "rewards/ShowFancyUnlockCommand.h"
#include "rewards/SpendGemsCommand.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/MessageData.h"
#include "ui/SignalView.h"

namespace {

using namespace BoardTest;
using Pebblefen::Board::InfoPanelContent;
using Pebblefen::Board::MergeInfoPanel;
using Pebblefen::Data::CurrencyType;
using Pebblefen::Data::ProducerState;
using View = InfoPanelContent::SubView;
using SaveTime = Pebblefen::Framework::Data::SaveTime;

// The task whose completion brings out the ad buttons. Tests put the name straight into the set of
// completed tasks and do not play the task.
constexpr const char* AdTask = "Cafe-Zone01-02CafePatio-001ClearDebris";

// Shared ground for the panel tests: a world over real files, short ways to the panel, wallet and
// ads, and readers of the saved records. Tests compare the live state with the files, so a change
// that was made only in memory fails them.
class Actions : public testing::Test {
protected:
    Actions() : w(nullptr, true, true) {}
    // Puts the shops in place before the world starts, because the user interface is built there.
    // Each test calls this once, with its own board, before it uses any other helper.
    void Start(std::vector<Item> items) {
        auto shops = std::make_shared<Shops>();
        // The shops live in the container, so they count into the fixture's own member through
        // this pointer. It must be set before a gem shop request can arrive.
        shops->opened = &shopOpened;
        w.installUserInterface = [shops](Di::Container& c) {
            c.Bind<Pebblefen::Rewards::IShops>().FromInstance(shops);
        };
        w.BoardWith(std::move(items));
        w.Start();
    }
    // The shops as the gem payments reach them: each request for the gem shop is counted.
    struct Shops final : Pebblefen::Rewards::IShops {
        int* opened = nullptr;
        bool IsOpen(int) const override { return true; }
        void OpenShop(int shopId, const std::string&, bool) override {
            // Requests for other shops are let through uncounted, so shopOpened tells how often a
            // payment was turned away for lack of gems.
            if (shopId == GemShop) ++*opened;
        }
    };
    MergeInfoPanel& Panel() { return *w.game->Resolve<MergeInfoPanel>(); }
    // Selects the tile as a tap would and runs one frame before the content is read. The result is
    // a reference, so a value that is needed after a click, such as a price, has to be copied
    // first.
    const InfoPanelContent& Select(Cell cell) {
        w.TileAt(cell)->HighlightSelf(true);
        w.Frames(1);
        return Panel().Content();
    }
    Engine::UtcTime Now() { return w.global.Resolve<Pebblefen::Framework::Core::ITimeProvider>()->Now(); }
    int Gems() { return w.Wallet().GemBalance(); }
    int Coins() { return static_cast<int>(w.Wallet().GoldBalance()); }
    // The wallet takes a change and not a balance, so the difference is passed: with 50 gems held,
    // SetGems(0) asks for -50.
    void SetGems(int gems) { w.Wallet().ModifyGems(gems - Gems(), "Test", "None"); }
    RewardsTest::ScriptedVideoPlayer& Ads() { return w.Ads(); }
    void UnlockAds() {
        w.global.Resolve<Pebblefen::Framework::Data::ISaveManager<Pebblefen::Data::TaskState>>()
            ->Data()
            .CompletedTasksHash.insert(AdTask);
    }
    // The saved record of the cell, as a restart reads it.
    std::optional<Pebblefen::Data::MergeTileData> OnDisk(Cell cell) {
        // Reads the files anew instead of looking at the world's memory. A change that still waits
        // for a later save is therefore not seen, which is the point of the checks that use this.
        auto record = w.ReadFromDisk<BoardWorld::GridState>();
        const auto* tile = record->Grids.at(BoardWorld::GridState::InventoryKey).MergeGrid.Find({cell.x, cell.y, 0});
        // Copies the entry, because the pointer leads into a record that goes away when this
        // function returns. An empty result means that the cell has no entry on disk.
        return tile ? std::optional<Pebblefen::Data::MergeTileData>(*tile) : std::nullopt;
    }
    int GemsOnDisk() {
        return static_cast<int>(w.ReadFromDisk<BoardWorld::PlayerState>()->Currencies[CurrencyType::Gems]);
    }
    // An empty producer whose recharge period started now.
    void Empty(Cell cell) {
        // Sets only the live state, without a save. The start time is cut to whole milliseconds,
        // the precision the saved times have, since a finer clock time does not convert to it by
        // itself.
        auto* state = w.TileAt(cell)->ProducerState();
        state->Supply = 0;
        state->LastRechargeStartTime = std::chrono::floor<std::chrono::milliseconds>(Now());
    }

    BoardWorld w;
    // Declared after the world, so the subscriptions are destroyed first, while the bus they
    // belong to still exists.
    std::vector<Di::Subscription> subs;
    int shopOpened = 0;
};

// ---- Selling and undoing -----------------------------------------------------------------------

TEST_F(Actions, ASaleCreditsTheCoinsAtOnceHoldsTheCounterAndOneUndoPutsTheItemBack) {
    Start({{0, 0, "Coffee", 4}});
    std::vector<Pebblefen::Rewards::CurrencyDisplayHold::HoldSignal> holds;
    int released = 0;
    subs.push_back(w.global.Bus().Subscribe<Pebblefen::Rewards::CurrencyDisplayHold::HoldSignal>(
        [&](const Pebblefen::Rewards::CurrencyDisplayHold::HoldSignal& s) { holds.push_back(s); }));
    subs.push_back(w.global.Bus().Subscribe<Pebblefen::Rewards::CurrencyDisplayHold::ReleaseSignal>(
        [&](const Pebblefen::Rewards::CurrencyDisplayHold::ReleaseSignal&) { ++released; }));
    // The balance before the sale, against which both the credit of 3 and the full return by the
    // undo are measured.
    const int coins = Coins();
    ASSERT_TRUE(Select({0, 0}).Sale);
    EXPECT_EQ(Panel().Content().SellPrice, 3);
    Panel().SellView->OnClick();
    // Credited with the sale, the removal and the coins on disk together.
    EXPECT_EQ(Coins(), coins + 3);
    EXPECT_EQ(w.Describe({0, 0}), "-");
    EXPECT_FALSE(OnDisk({0, 0}));
    EXPECT_EQ(static_cast<int>(w.ReadFromDisk<BoardWorld::PlayerState>()->Currencies[CurrencyType::Coins]), coins + 3);
    ASSERT_EQ(holds.size(), 1u);
    EXPECT_EQ(holds[0].Amounts.at(CurrencyType::Coins), 3);
    // The coins are already in the wallet and on disk, while the shown counter is still held back.
    // The release is expected only once the coin flight has ended, which the wait of 4 seconds
    // below leaves time for.
    EXPECT_EQ(released, 0);
    // The confirmation with its undo.
    EXPECT_EQ(Panel().Content().Description, MergeInfoPanel::SaleConfirmation);
    ASSERT_TRUE(Panel().UndoSellView->IsShown());
    w.Seconds(4);
    EXPECT_EQ(released, 1);  // the coins landed

    Panel().UndoSellView->OnClick();
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(w.Describe({0, 0}), "Coffee 4");
    EXPECT_EQ(w.Board().SelectedTile(), w.TileAt({0, 0}));
    ASSERT_TRUE(OnDisk({0, 0}));
    EXPECT_EQ(OnDisk({0, 0})->Level, 4);
    // A second press does nothing.
    EXPECT_FALSE(Panel().UndoSellView->HoldsTile());
    // The first undo emptied the view's held tile. If this press still did something, it would
    // take another 3 coins or put a second item on the board, and the two checks after it look for
    // exactly that.
    Panel().UndoSellView->OnClick();
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(w.Contents().size(), 1u);
}

TEST_F(Actions, AnUndoTakesTheCoinsBackEvenWhenSpentAndALevelOneSalePaysNothing) {
    Start({{0, 0, "Coffee", 4}, {1, 0, "Coffee", 1}});
    Select({0, 0});
    Panel().SellView->OnClick();
    // Brings the coins to exactly 0, so the undo has nothing left to take the price from. It goes
    // through all the same and leaves 0 - 3 = -3: a spent price does not block the undo, and the
    // balance may fall below zero.
    w.Wallet().ModifyBalance(CurrencyType::Coins, -w.Wallet().GoldBalance(), "Spent", "None");
    Panel().UndoSellView->OnClick();
    EXPECT_EQ(Coins(), -3);
    // The baseline is now -3. The level 1 item leaves the board although its sale adds nothing, so
    // a price of 0 does not stop a sale.
    const int coins = Coins();
    Select({1, 0});
    Panel().SellView->OnClick();
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(w.Describe({1, 0}), "-");
}

TEST_F(Actions, AnUndoOnAFullBoardGoesToTheHeadOfTheQueueWithoutItsProducerState) {
    std::vector<Item> items;
    // One item in every cell, then the last one is swapped for the producer. After its sale
    // exactly one cell is free, so a single new item is enough to fill the board again.
    for (Cell c : AllCells()) items.push_back({c.x, c.y, "Coffee", 1});
    items.back() = {items.back().x, items.back().y, "ProducerCoffee", 1};
    const Cell producer{items.back().x, items.back().y};
    Start(items);
    Select(producer);
    // A producer is sold from the panel only while empty; the command sells whatever it is given.
    w.game->Resolve<Pebblefen::Board::SellTileCommand>()->Invoke(w.TileAt(producer));
    ASSERT_TRUE(Panel().UndoSellView->HoldsTile());
    // Takes the cell the producer left. Without it the undo would find its old place free and the
    // queue would not come into play.
    w.Board().PlaceNewTile({.Type = Pebblefen::Data::TileType::Coffee, .Level = 0});  // the board fills again
    ASSERT_TRUE(w.Board().IsFull());
    Panel().UndoSellView->OnClick();
    const auto& queue = w.Saved().RewardQueue;
    ASSERT_FALSE(queue.empty());
    EXPECT_EQ(queue.front().Type, Pebblefen::Data::TileType::ProducerCoffee);
    EXPECT_EQ(queue.front().Level, 1);
    // The item went to the queue and is not on the board, so there is no tile that the undo could
    // select.
    EXPECT_EQ(w.Board().SelectedTile(), nullptr);
}

// ---- Bubbles -----------------------------------------------------------------------------------

TEST_F(Actions, ABubblePopsForGemsAndTheClearedBubbleIsOnDiskWithThePayment) {
    Start({Bubbled({0, 0, "Coffee", 2})});
    ASSERT_EQ(Select({0, 0}).View, View::Bubbled);
    // Copied before the click, because the content changes once the bubble is gone and the price
    // would no longer be there to compare with.
    const int cost = Panel().Content().Cost;
    EXPECT_EQ(cost, 3);
    const int gems = Gems();
    Panel().BubbledView->OnClick();
    EXPECT_FALSE(w.TileAt({0, 0})->IsBubbled());
    EXPECT_EQ(Gems(), gems - cost);
    EXPECT_FALSE(OnDisk({0, 0})->IsBubbled());
    EXPECT_EQ(GemsOnDisk(), gems - cost);
    EXPECT_EQ(Panel().Content().View, View::None);  // its ordinary actions now
    EXPECT_TRUE(Panel().Content().Sale);
}

// Tries three gem payments with an empty wallet, one after the other: a bubble, the finishing of a
// chest's unlock, and a producer rush. Each must leave its tile as it was and ask for the gem shop
// once, which adds up to 3 requests.
TEST_F(Actions, TooFewGemsOpenTheGemShopAndChangeNothing) {
    Start({Bubbled({0, 0, "Coffee", 2}), {1, 0, "Chest", 0}, {-1, 0, "ProducerCoffee", 0}});
    SetGems(0);
    Select({0, 0});
    Panel().BubbledView->OnClick();
    EXPECT_TRUE(w.TileAt({0, 0})->IsBubbled());
    Select({1, 0});
    Panel().UnlockView->OnClick();
    // The click before started the chest's unlock, which goes ahead without gems. This one asks to
    // finish it for gems, so the status must stay at Unlocking.
    Panel().UnlockingView->OnClick();
    EXPECT_EQ(w.TileAt({1, 0})->ProducerState()->UnlockStatus, ProducerState::UnlockStatusType::Unlocking);
    Empty({-1, 0});
    Select({-1, 0});
    ASSERT_EQ(Panel().Content().View, View::RushRecharge);
    Panel().RushView->OnClick();
    // A paid rush shows its refill after this same wait in the rush test below, so a supply that
    // is still 0 here means that no refill is on its way.
    w.Seconds(1.1);
    EXPECT_EQ(w.TileAt({-1, 0})->ProducerState()->Supply, 0);
    EXPECT_EQ(shopOpened, 3);
    EXPECT_EQ(Gems(), 0);
}

TEST_F(Actions, ABubblePopsByAnAdOnceWhileTheAdPlaysAndCountsTheDay) {
    Start({Bubbled({0, 0, "Coffee", 2})});
    UnlockAds();
    Select({0, 0});
    ASSERT_TRUE(Panel().BubbledView->IsAdButtonShown());
    const int gems = Gems();
    Panel().BubbledView->OnAdClick();
    // Comes while the first ad is still open. The single placement checked next shows that it
    // started no second ad, so one reward cannot be followed by another for the same bubble.
    Panel().BubbledView->OnAdClick();  // ignored while the ad plays
    EXPECT_EQ(Ads().placements, std::vector<std::string>{"BubblePop"});
    w.Seconds(2);
    EXPECT_TRUE(w.TileAt({0, 0})->IsBubbled());  // nothing before the reward
    // Delivers the reward. Only now may the bubble pop and the day's count rise; the 2 seconds
    // before it show that time alone does not do it.
    Ads().Watch();
    w.Frames(1);
    EXPECT_FALSE(w.TileAt({0, 0})->IsBubbled());
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(w.Player().AdWatchBubblePopDailyCount, 1);
    EXPECT_EQ(w.ReadFromDisk<BoardWorld::PlayerState>()->AdWatchBubblePopDailyCount, 1);
}

TEST_F(Actions, AFailedAdShowsTheMessageAndTheBubbleStays) {
    Start({Bubbled({0, 0, "Coffee", 2})});
    UnlockAds();
    Select({0, 0});
    Panel().BubbledView->OnAdClick();
    // Ends the ad with an error instead of a reward. The daily count must stay at 0, so a failed
    // ad does not use up one of the day's chances.
    Ads().Fail("No video");
    w.Frames(1);
    EXPECT_TRUE(w.TileAt({0, 0})->IsBubbled());
    EXPECT_EQ(w.Player().AdWatchBubblePopDailyCount, 0);
    ASSERT_FALSE(w.messages.empty());
    EXPECT_EQ(w.messages.back(), "Ad not available");  // "AD_FAILED_TITLE"
}

TEST_F(Actions, ASkippedAdPaysNothingAndTheAdCanBeTriedAgain) {
    Start({Bubbled({0, 0, "Coffee", 2})});
    UnlockAds();
    Select({0, 0});
    Panel().BubbledView->OnAdClick();
    // Closing the ad early also has to end the state in which clicks are ignored. The second
    // placement below shows that it does; otherwise the button would stay dead after one skipped
    // ad.
    Ads().Skip();
    w.Frames(1);
    EXPECT_TRUE(w.TileAt({0, 0})->IsBubbled());
    EXPECT_EQ(w.Player().AdWatchBubblePopDailyCount, 0);
    Panel().BubbledView->OnAdClick();
    EXPECT_EQ(Ads().placements.size(), 2u);
    Ads().Watch();
    w.Frames(1);
    EXPECT_FALSE(w.TileAt({0, 0})->IsBubbled());
}

TEST_F(Actions, AnExpiredBubbleTurnsIntoTheConsolationItem) {
    Start({Bubbled({0, 0, "Coffee", 2})});
    // Jumps one second past an hour, beyond the bubble's lifetime. The few frames after it let the
    // board notice and replace the item, and the check on the files expects the Gold to be saved
    // without a flush.
    w.app.clock.Advance(3601);
    w.Frames(3);
    EXPECT_EQ(w.Describe({0, 0}), "Gold 0");
    EXPECT_EQ(OnDisk({0, 0})->Type, Pebblefen::Data::TileType::Gold);
    EXPECT_EQ(w.analytics->Count("BubbleExpired"), 1);
}

// Ad button of a bubble: unlocked by the task, the price at most the threshold (20), fewer than
// the daily maximum (30) used.
struct AdCase {
    const char* name;
    bool unlocked;
    int level;  // of the bubbled coffee; decides the price
    int used;
    bool shown;
};
// Lets the test framework print a row by its name instead of its raw bytes when a check fails.
std::ostream& operator<<(std::ostream& os, const AdCase& c) { return os << c.name; }
class BubbleAdButton : public testing::TestWithParam<AdCase> {};

TEST_P(BubbleAdButton, FollowsTheUnlockThePriceAndTheDailyCount) {
    const AdCase& c = GetParam();
    BoardWorld w(nullptr, true, true);
    w.BoardWith({Bubbled({0, 0, "Coffee", c.level})});
    w.Start();
    if (c.unlocked)
        w.global.Resolve<Pebblefen::Framework::Data::ISaveManager<Pebblefen::Data::TaskState>>()
            ->Data()
            .CompletedTasksHash.insert(AdTask);
    // Set before the tile is selected, so the panel already finds the count when it decides on the
    // button. With 29 used the thirtieth ad is still offered; with 30 it is not.
    w.Player().AdWatchBubblePopDailyCount = c.used;
    w.TileAt({0, 0})->HighlightSelf(true);
    auto& panel = *w.game->Resolve<MergeInfoPanel>();
    EXPECT_EQ(panel.BubbledView->IsAdButtonShown(), c.shown) << "price " << panel.Content().Cost;
}

// Coffee 4 costs 10 gems to pop, level 5 costs 20, so both are within the threshold of 20.
INSTANTIATE_TEST_SUITE_P(Cases, BubbleAdButton,
                         testing::Values(AdCase{"Locked", false, 2, 0, false}, AdCase{"Cheap", true, 2, 0, true},
                                         AdCase{"AtTheThreshold", true, 5, 0, true},
                                         AdCase{"LastOfTheDay", true, 2, 29, true},
                                         AdCase{"DayUsedUp", true, 2, 30, false}),
                         [](const testing::TestParamInfo<AdCase>& row) { return std::string(row.param.name); });

// The day of the ad limits turns at 08:00 universal time.
struct ResetCase {
    const char* name;
    int lastDay, lastHour, lastMinute;  // December 2026
    int nowDay, nowHour, nowMinute;
    bool reset;
};
std::ostream& operator<<(std::ostream& os, const ResetCase& c) { return os << c.name; }
class DailyAdReset : public testing::TestWithParam<ResetCase> {};

TEST_P(DailyAdReset, TurnsAtEightUniversalTime) {
    using namespace std::chrono;
    const ResetCase& c = GetParam();
    // Builds a universal time in December 2026: at(26, 9, 0) is nine in the morning of the 26th.
    auto at = [](int day, int hour, int minute) {
        return sys_days{year{2026} / December / day} + hours(hour) + minutes(minute);
    };
    int count = 7;
    // Passed by reference together with the count, because one call may change both: the count
    // goes to 0 and the stamp moves to the present.
    SaveTime last = floor<milliseconds>(at(c.lastDay, c.lastHour, c.lastMinute));
    const auto now = at(c.nowDay, c.nowHour, c.nowMinute);
    // The answer tells whether a count was really dropped. For a stamp of the 26th at 09:00, the
    // call at 07:59 on the 27th still falls in the day that began on the 26th at 08:00 and changes
    // nothing; one minute later it resets.
    EXPECT_EQ(Pebblefen::Board::ResetDailyAdCount(count, last, now), c.reset);
    EXPECT_EQ(count, c.reset ? 0 : 7);
    if (c.reset) {
        // The new stamp is the moment of the call, not the 08:00 turn that came before it.
        EXPECT_EQ(last, floor<milliseconds>(now));
    }
    // A count already at 0 gets the new stamp but asks for no write of its own.
    int none = 0;
    SaveTime stamp = floor<milliseconds>(at(c.lastDay, c.lastHour, c.lastMinute));
    // Expected false in each row, also where the day has turned, because 0 stays 0. The stamp
    // still follows the row: it moves to the present when the day turned and keeps its old value
    // otherwise.
    EXPECT_FALSE(Pebblefen::Board::ResetDailyAdCount(none, stamp, now));
    EXPECT_EQ(stamp == floor<milliseconds>(now), c.reset);
}

// The row with the ad at 07:59 shows that calendar dates do not matter. Both times are on the 27th
// and two minutes apart, but 07:59 belongs to the day that began on the 26th at 08:00, so 08:01 is
// already the next one.
INSTANTIATE_TEST_SUITE_P(
    Cases, DailyAdReset,
    testing::Values(ResetCase{"SameMorning", 27, 8, 5, 27, 20, 0, false},
                    ResetCase{"BeforeEightIsStillYesterday", 26, 9, 0, 27, 7, 59, false},
                    ResetCase{"EightTurnsTheDay", 26, 9, 0, 27, 8, 0, true},
                    ResetCase{"AnAdAtSevenFiftyNineCountsForTheDayBefore", 27, 7, 59, 27, 8, 1, true},
                    ResetCase{"DaysLater", 20, 12, 0, 27, 12, 0, true}, ResetCase{"Never", 1, 0, 0, 27, 12, 0, true}),
    [](const testing::TestParamInfo<ResetCase>& row) { return std::string(row.param.name); });

// In a running game both ad counts restart within a minute of the 08:00 turn, and the drop is
// written at once; until the turn they stay.
TEST_F(Actions, TheBoardsAdCountsRestartWithinAMinuteOfTheMorningTurn) {
    using namespace std::chrono;
    // Midnight of whatever day the test clock stands at. All later times are built from it, so the
    // test does not depend on a particular date.
    const auto day = floor<days>(w.app.clock.UtcNow());
    // Set before the start, so the board comes up two minutes ahead of the turn and its first look
    // at the counts cannot reset them for the new day.
    w.app.clock.SetUtc(day + hours(7) + minutes(58));
    Start({{0, 0, "Coffee", 1}});
    auto& player = w.Player();
    player.AdWatchBubblePopDailyCount = 5;
    player.AdWatchProducerRushDailyCount = 3;
    // Yesterday's turn at 08:00, the very beginning of the day that is still running. The counts
    // of 5 and 3 therefore belong to the present day until 08:00 comes.
    player.LastAdWatchBubblePopReset = floor<milliseconds>(day + hours(8) - days(1));
    player.LastAdWatchProducerRushReset = player.LastAdWatchBubblePopReset;
    w.Seconds(61);  // 07:59: still the day before
    EXPECT_EQ(player.AdWatchBubblePopDailyCount, 5);
    EXPECT_EQ(player.AdWatchProducerRushDailyCount, 3);
    // Jumps over the turn instead of playing through it. The 61 seconds that follow are just more
    // than a minute, the longest the board may take to notice.
    w.app.clock.SetUtc(day + hours(8) + seconds(1));
    w.Seconds(61);
    EXPECT_EQ(player.AdWatchBubblePopDailyCount, 0);
    EXPECT_EQ(player.AdWatchProducerRushDailyCount, 0);
    // Read without a flush before it, so the zeros must have been written by the reset itself.
    const auto saved = w.ReadFromDisk<BoardWorld::PlayerState>();
    EXPECT_EQ(saved->AdWatchBubblePopDailyCount, 0);
    EXPECT_EQ(saved->AdWatchProducerRushDailyCount, 0);
}

// ---- Producer rush -----------------------------------------------------------------------------

TEST_F(Actions, AnEmptyProducerRushesForGemsAndRefillsWithThePaymentOnDisk) {
    Start({{0, 0, "ProducerCoffee", 0}});
    Empty({0, 0});
    w.app.clock.Advance(30);
    ASSERT_EQ(Select({0, 0}).View, View::RushRecharge);
    EXPECT_EQ(Panel().Content().Minutes, 5);  // 4.5 minutes left: 4 whole ones, plus 1
    // The price is cut down, not rounded: 4.5 / 5 * 3 = 2.7 gems becomes 2. The minutes go the
    // other way, as the 4 whole ones get one added, so the panel does not show less time than is
    // left.
    EXPECT_EQ(Panel().Content().Cost, 2);     // 4.5 of 5 minutes of 3 gems
    const int gems = Gems();
    Panel().RushView->OnClick();
    EXPECT_EQ(Gems(), gems - 2);
    EXPECT_EQ(GemsOnDisk(), gems - 2);
    // The rush works by moving the recharge start back. The producer was emptied only 30 seconds
    // ago, yet the saved start lies more than 4 minutes in the past, so a restart right after the
    // payment still finds the time that was paid for.
    EXPECT_LT(OnDisk({0, 0})->ProducerState->LastRechargeStartTime,
              std::chrono::floor<std::chrono::milliseconds>(Now()) - std::chrono::minutes(4));
    // The supply is filled a moment after the payment and not within the click, so the test has to
    // let about a second pass before it looks.
    w.Seconds(1.1);
    EXPECT_EQ(w.TileAt({0, 0})->ProducerState()->Supply, 4);
}

TEST_F(Actions, ARushOfCostZeroStillGoesThroughTheGemPaymentAndAnAdRushCountsOnce) {
    Start({{0, 0, "ProducerCoffee", 0}});
    UnlockAds();
    Empty({0, 0});
    int payments = 0;
    subs.push_back(w.global.Bus().Subscribe<Pebblefen::Rewards::SpendGemsCommand::Signal>(
        [&](const Pebblefen::Rewards::SpendGemsCommand::Signal&) { ++payments; }));
    auto& rush = *w.game->Resolve<Pebblefen::Board::ProducerTileRechargeCommand>();
    // A cost of 0 still has to send the spend signal, which is what the payment count of 1 shows.
    // A shortcut for free rushes would leave it at 0.
    rush.Invoke({.GemCost = 0, .SelectedTile = w.TileAt({0, 0})});
    EXPECT_EQ(payments, 1);
    EXPECT_EQ(w.analytics->Count("ProducerTileRechargeRushed"), 1);
    // Lets the refill of the first rush finish. Otherwise it could fill the producer again after
    // it has been emptied for the ad rush.
    w.Seconds(1.1);
    Empty({0, 0});
    rush.Invoke({.IsAdWatched = true, .GemCost = 2, .SelectedTile = w.TileAt({0, 0})});
    // A second request while the ad plays. It must neither open another ad nor count twice, so one
    // placement and a daily count of 1 are expected.
    rush.Invoke({.IsAdWatched = true, .GemCost = 2, .SelectedTile = w.TileAt({0, 0})});  // ignored
    EXPECT_EQ(Ads().placements, std::vector<std::string>{"ProducerRush"});
    w.Seconds(1.5);
    EXPECT_EQ(w.Player().AdWatchProducerRushDailyCount, 0);  // nothing before the reward
    Ads().Watch();
    w.Seconds(1.5);
    EXPECT_EQ(w.Player().AdWatchProducerRushDailyCount, 1);
    EXPECT_EQ(w.TileAt({0, 0})->ProducerState()->Supply, 4);
}

// ---- A price below 1 ---------------------------------------------------------------------------

// The pop and the unlock finish are free at a price of 0; the trap clear still goes through the
// gem payment (as the rush does, above). Either way the change is made, counted and written.
struct FreeCase {
    const char* name;
    Item tile;
    void (*invoke)(BoardWorld&, const std::shared_ptr<Pebblefen::Board::IMergeTile>&);
    bool (*changed)(Pebblefen::Board::IMergeTile&);
    bool (*saved)(const Pebblefen::Data::MergeTileData&);
    const char* event;
    bool throughWallet;
};

// Takes the parameter through WithParamInterface and not TestWithParam, since Actions already
// derives from testing::Test and a second Test base would be ambiguous.
class PriceZero : public Actions, public testing::WithParamInterface<FreeCase> {};

TEST_P(PriceZero, MakesTheChangeAndPaysThroughTheWalletOnlyWhereTheCommandAlwaysDoes) {
    const FreeCase& c = GetParam();
    Start({c.tile});
    int payments = 0;
    subs.push_back(w.global.Bus().Subscribe<Pebblefen::Rewards::SpendGemsCommand::Signal>(
        [&](const Pebblefen::Rewards::SpendGemsCommand::Signal&) { ++payments; }));
    const int gems = Gems();
    c.invoke(w, w.TileAt({0, 0}));
    EXPECT_TRUE(c.changed(*w.TileAt({0, 0})));
    // Counts spend signals rather than gems, because at a price of 0 the balance is the same
    // whether or not the payment was asked for.
    EXPECT_EQ(payments, c.throughWallet ? 1 : 0);
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(w.analytics->Count(c.event), 1);
    auto saved = OnDisk({0, 0});
    ASSERT_TRUE(saved);
    EXPECT_TRUE(c.saved(*saved));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, PriceZero,
    testing::Values(
        FreeCase{"BubblePop", Bubbled({0, 0, "Coffee", 2}),
                 [](BoardWorld& w, const std::shared_ptr<Pebblefen::Board::IMergeTile>& tile) {
                     // Only the tile is named, so the price keeps the default of the command's
                     // arguments. The same holds for the two rows below.
                     w.game->Resolve<Pebblefen::Board::PopBubbleCommand>()->Invoke({.SelectedTile = tile});
                 },
                 [](Pebblefen::Board::IMergeTile& tile) { return !tile.IsBubbled(); },
                 [](const Pebblefen::Data::MergeTileData& saved) { return !saved.IsBubbled(); }, "BubblePopped", false},
        FreeCase{"UnlockFinish",
                 {0, 0, "Chest", 0},
                 [](BoardWorld& w, const std::shared_ptr<Pebblefen::Board::IMergeTile>& tile) {
                     // The test has not started the unlock through the panel beforehand. The
                     // command must still bring the chest to Unlocked in one call.
                     w.game->Resolve<Pebblefen::Board::CompleteUnlockTileCommand>()->Invoke({.SelectedTile = tile});
                 },
                 [](Pebblefen::Board::IMergeTile& tile) {
                     return tile.ProducerState()->UnlockStatus == ProducerState::UnlockStatusType::Unlocked;
                 },
                 [](const Pebblefen::Data::MergeTileData& saved) {
                     return saved.ProducerState->UnlockStatus == ProducerState::UnlockStatusType::Unlocked;
                 },
                 "UnlockItemCompleted",
                 false},
        FreeCase{"TrapClear", Trapped({0, 0, "Groceries", 1}),
                 [](BoardWorld& w, const std::shared_ptr<Pebblefen::Board::IMergeTile>& tile) {
                     w.game->Resolve<Pebblefen::Board::ClearTrappedTileCommand>()->Invoke({.SelectedTile = tile});
                 },
                 [](Pebblefen::Board::IMergeTile& tile) { return !tile.IsTrapped(); },
                 [](const Pebblefen::Data::MergeTileData& saved) { return !saved.IsTrapped; }, "ClearTrapCompleted",
                 true}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- Upgrades ----------------------------------------------------------------------------------

struct AffordCase {
    const char* name;
    int coins, gems;
    bool affordable;
};
std::ostream& operator<<(std::ostream& os, const AffordCase& c) { return os << c.name; }
class UpgradeCost : public testing::TestWithParam<AffordCase> {};

TEST_P(UpgradeCost, IsTakenInFullOrNotAtAll) {
    const AffordCase& c = GetParam();
    BoardWorld w(nullptr, true, true);
    w.Start();
    auto& wallet = w.Wallet();
    // Passes the difference to the wanted balance, as the wallet takes changes. The row's amounts
    // are thus exact, whatever a new player starts with.
    wallet.ModifyBalance(CurrencyType::Coins, static_cast<float>(c.coins) - wallet.GoldBalance(), "Test", "None");
    wallet.ModifyGems(c.gems - wallet.GemBalance(), "Test", "None");
    int splashes = 0;
    auto sub = w.global.Bus().Subscribe<Pebblefen::Rewards::ShowFancyUnlockCommand::InvokeSignal>(
        [&](const Pebblefen::Rewards::ShowFancyUnlockCommand::InvokeSignal& s) {
            ++splashes;
            EXPECT_EQ(s.Title, "Producer Upgrade!");
        });
    auto& upgrades = *w.game->Resolve<Pebblefen::Producers::ProducerUpgradeCommands>();
    const std::map<CurrencyType, int> cost{{CurrencyType::Coins, 100}, {CurrencyType::Gems, 5}};
    EXPECT_EQ(upgrades.CanAfford(cost), c.affordable);
    // Called in each row, also after CanAfford has said no. The command must refuse by itself and
    // not rely on its caller having asked first.
    upgrades.UpgradeProducer({.Cost = cost, .ProducerType = Pebblefen::Data::TileType::ProducerCoffee});
    const int level = c.affordable ? 1 : 0;
    EXPECT_EQ(w.Player().ProducerUpgrades[Pebblefen::Data::TileType::ProducerCoffee], level);
    // With 100 coins and 4 gems the coins alone would do, but they must stay at 100. All costs
    // have to be checked before the first one is taken, or the player would pay a part and get
    // nothing.
    EXPECT_EQ(static_cast<int>(wallet.GoldBalance()), c.affordable ? c.coins - 100 : c.coins);
    EXPECT_EQ(wallet.GemBalance(), c.affordable ? c.gems - 5 : c.gems);
    EXPECT_EQ(splashes, c.affordable ? 1 : 0);
    // The level and the gems are read back from disk, so an upgrade that was paid for cannot be
    // lost by a restart, and a refused one leaves no trace in the files.
    auto saved = w.ReadFromDisk<BoardWorld::PlayerState>();
    EXPECT_EQ(saved->ProducerUpgrades[Pebblefen::Data::TileType::ProducerCoffee], level);
    EXPECT_EQ(static_cast<int>(saved->Currencies[CurrencyType::Gems]), wallet.GemBalance());
}

INSTANTIATE_TEST_SUITE_P(Cases, UpgradeCost,
                         testing::Values(AffordCase{"Exactly", 100, 5, true}, AffordCase{"OneGemShort", 100, 4, false},
                                         AffordCase{"OneCoinShort", 99, 50, false},
                                         AffordCase{"Plenty", 500, 50, true}),
                         [](const testing::TestParamInfo<AffordCase>& row) { return std::string(row.param.name); });

TEST_F(Actions, AnEmptyCostIsAffordable) {
    Start({});
    // No entry means no currency that could fall short, so the answer is yes. The upgrade of a
    // first level that costs nothing depends on this.
    EXPECT_TRUE(w.game->Resolve<Pebblefen::Producers::ProducerUpgradeCommands>()->CanAfford({}));
}

// ---- Energy boost ------------------------------------------------------------------------------

TEST_F(Actions, TheBoostSwitchCyclesTwoLevelsUntilTheSecondUnlocksToastsAndIsSaved) {
    Start({{0, 0, "ProducerCoffee", 0}, {1, 0, "Coffee", 1}});
    auto& button = *Panel().EnergyBoostButton;
    Select({0, 0});
    EXPECT_FALSE(button.IsShown());  // a new player: level 1 of 15
    // XpLevel counts from zero: a new player's 0 is level 1, so 14 is level 15, where the switch
    // first appears. The tile is selected again because the switch is worked out on selection.
    w.Player().XpLevel = 14;
    Select({0, 0});
    ASSERT_TRUE(button.IsShown());
    button.EnergyBoostClick();
    EXPECT_EQ(w.Player().EnergyBoostLevel, 1);
    EXPECT_FALSE(button.IsShown());  // hidden until the next selection
    auto toasts = w.scene->FindObjectsOfType<Pebblefen::Producers::EnergyBoostToast>(true);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0]->Showing(), 1);
    EXPECT_EQ(w.ReadFromDisk<BoardWorld::PlayerState>()->EnergyBoostLevel, 1);
    Select({0, 0});
    // Only one boost level is open at this point, so the next step after 1 is back to 0, not 2.
    button.EnergyBoostClick();
    EXPECT_EQ(w.Player().EnergyBoostLevel, 0);
    EXPECT_EQ(toasts[0]->Showing(), 0);  // the newer toast replaced the older one
    w.Player().XpLevel = 998;            // the second level unlocks at 999
    // With XpLevel 998, which is level 999, the cycle gains a step: 0 to 1, 1 to 2 and back to 0.
    // Each click hides the switch, so each round has to select the producer again.
    for (int expected : {1, 2, 0}) {
        Select({0, 0});
        button.EnergyBoostClick();
        EXPECT_EQ(w.Player().EnergyBoostLevel, expected);
    }
    // Two clicks before the second level opened and three in the loop. Switching the boost off is
    // reported as well, not only switching it on.
    EXPECT_EQ(w.analytics->Count("EnergyBoost"), 5);
    // A plain item never shows the switch.
    Select({1, 0});
    EXPECT_FALSE(button.IsShown());
    w.Seconds(4);
    // An empty result means that no toast is up. It differs from 0, which is the toast that
    // announces the boost being off.
    EXPECT_EQ(toasts[0]->Showing(), std::nullopt);
}

TEST_F(Actions, TheBoostLevelSurvivesARestart) {
    // Keeps the folder at hand, so a second world can be opened over the same files and act as the
    // restarted game.
    auto folder = w.folder;
    Start({{0, 0, "ProducerCoffee", 0}});
    w.Player().XpLevel = 14;
    Select({0, 0});
    Panel().EnergyBoostButton->EnergyBoostClick();
    // Writes out what is still pending, because the first world is still alive when the second one
    // reads the folder.
    w.Flush();
    BoardWorld again(folder, true, true);
    again.Start();
    EXPECT_EQ(again.Player().EnergyBoostLevel, 1);
}

}  // namespace

namespace {

using namespace BoardTest;
using Pebblefen::Data::CurrencyType;

// ---- Trap clearing -----------------------------------------------------------------------------

TEST(TrapClearing, FreesTheItemForGemsWithTheClearedTrapOnDiskAndNeedsTheGems) {
    BoardWorld w(nullptr, true, true);
    // Two equal traps: one is cleared for a price the player can pay, the other is tried with one
    // that is too high. The second stays as the proof that a refused payment changes nothing.
    w.BoardWith({Trapped({0, 0, "Groceries", 1}), Trapped({1, 0, "Groceries", 1})});
    w.Start();
    auto& clear = *w.game->Resolve<Pebblefen::Board::ClearTrappedTileCommand>();
    const int gems = w.Wallet().GemBalance();
    clear.Invoke(w.TileAt({0, 0}), 5);
    EXPECT_FALSE(w.TileAt({0, 0})->IsTrapped());
    EXPECT_EQ(w.Wallet().GemBalance(), gems - 5);
    auto record = w.ReadFromDisk<BoardWorld::GridState>();
    EXPECT_FALSE(record->Grids.at(BoardWorld::GridState::InventoryKey).MergeGrid.Find({0, 0, 0})->IsTrapped);
    EXPECT_EQ(static_cast<int>(w.ReadFromDisk<BoardWorld::PlayerState>()->Currencies[CurrencyType::Gems]), gems - 5);
    EXPECT_EQ(w.analytics->Count("ClearTrapCompleted"), 1);
    // Relies on a new player holding fewer than 1000 gems after the first payment. If the starting
    // balance grew past that, this price would be paid and the check below would fail.
    clear.Invoke(w.TileAt({1, 0}), 1000);
    EXPECT_TRUE(w.TileAt({1, 0})->IsTrapped());
}

// ---- The speed-up popup ------------------------------------------------------------------------

class SpeedUp : public testing::Test {
protected:
    SpeedUp() : w(nullptr, true, true) {
        w.Start();
        // Kept as a member, so the presenter lives as long as the test and can answer each show
        // signal that Open sends.
        presenter = w.userInterface->Resolve<Pebblefen::Ui::DynamicViewPresenter>();  // shows the views
        w.Frames(2);
    }
    // Opens the popup the way the game does, by a signal that carries its data, and gives it four
    // frames to appear. Returns null if no popup is found, so callers have to check before they
    // use it. The rushed counter is shared by all popups a test opens.
    Pebblefen::Producers::RushTimerView* Open(int cost) {
        w.global.Bus().Fire(Pebblefen::Ui::SignalView::ShowViewSignal{
            .ViewToShow = Pebblefen::Ui::ViewType::Of<Pebblefen::Producers::RushTimerView>(),
            .Data = std::any(Pebblefen::Producers::RushTimerView::RushViewData{
                .GemCost = cost, .OnRush = [this] { ++rushed; }, .Reason = "Shop Refresh"})});
        w.Frames(4);
        auto found = w.uiScene->FindObjectsOfType<Pebblefen::Producers::RushTimerView>(true);
        // The popup may be placed in the board's scene instead of the interface's, so the second
        // one is searched only when the first has none.
        if (found.empty()) found = w.scene->FindObjectsOfType<Pebblefen::Producers::RushTimerView>(true);
        return found.empty() ? nullptr : found.front();
    }
    BoardWorld w;
    std::shared_ptr<Pebblefen::Ui::DynamicViewPresenter> presenter;
    int rushed = 0;
};

TEST_F(SpeedUp, APriceIsPaidWithTheReasonBeforeTheActionRuns) {
    std::string reason;
    auto sub = w.global.Bus().Subscribe<Pebblefen::Rewards::SpendGemsCommand::Signal>(
        [&](const Pebblefen::Rewards::SpendGemsCommand::Signal& s) { reason = s.Reason; });
    auto* view = Open(5);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->IsButtonEnabled());  // until it has slid in
    w.Seconds(0.5);
    EXPECT_TRUE(view->IsButtonEnabled());
    const int gems = w.Wallet().GemBalance();
    view->SpeedUp();
    EXPECT_EQ(w.Wallet().GemBalance(), gems - 5);
    // The reason given when the popup was opened has to arrive unchanged in the spend signal,
    // since the payment is recorded from there.
    EXPECT_EQ(reason, "Shop Refresh");
    EXPECT_EQ(rushed, 1);
}

TEST_F(SpeedUp, TooFewGemsRunNothingAndAFreeSpeedUpRunsAtOnce) {
    w.Wallet().ModifyGems(-w.Wallet().GemBalance(), "Test", "None");
    auto* view = Open(5);
    ASSERT_NE(view, nullptr);
    view->SpeedUp();
    EXPECT_EQ(rushed, 0);
    // Shows the popup again with a price of 0 and an empty wallet. The counter stood at 0 after
    // the refused try, so the 1 below comes from this free one alone.
    view = Open(0);
    ASSERT_NE(view, nullptr);
    view->SpeedUp();
    EXPECT_EQ(rushed, 1);
    EXPECT_EQ(w.Wallet().GemBalance(), 0);
}

// ---- The producer finder -----------------------------------------------------------------------

class FakeSpawner final : public Pebblefen::Producers::IForageSpawner {
public:
    // Keeps a reference to the definition, not a copy, so the producer data must outlive the
    // spawner. The tests pass data from the loaded tile configuration.
    FakeSpawner(const Pebblefen::Data::ProducerData& d, int supply, Engine::Vec2 at)
        : d_(d), supply_(supply), at_(at) {}
    const Pebblefen::Data::ProducerData& Definition() const override { return d_; }
    int Supply() const override { return supply_; }
    Engine::Vec2 Position() const override { return at_; }

private:
    const Pebblefen::Data::ProducerData& d_;
    int supply_;
    Engine::Vec2 at_;
};

// Stands in for the island. It answers from plain members that a test can set and counts what the
// finder asks for, so a test can tell the routes apart: focus, travel point or crafting view.
class FakeWorld final : public Pebblefen::Producers::IProducerFocusWorld {
public:
    bool IsBuildingOnIsland(Pebblefen::Data::BuildingId) const override { return onIsland; }
    std::vector<Pebblefen::Producers::IForageSpawner*> Spawners() override { return spawners; }
    Engine::Vec2 AvatarPosition() const override { return {0, 0}; }
    void Focus(Pebblefen::Producers::IForageSpawner& s) override { focused = &s; }
    // The comma counts the call first and then returns true, so the finder is told that a travel
    // point was found.
    bool FocusTravelPoint() override { return ++travel, true; }
    void ShowCraftingView(Pebblefen::Data::BuildingId) override { ++crafting; }
    void CloseAllViews() override { ++closed; }
    bool onIsland = true;
    std::vector<Pebblefen::Producers::IForageSpawner*> spawners;
    Pebblefen::Producers::IForageSpawner* focused = nullptr;
    int travel = 0, crafting = 0, closed = 0;
};

class Finder : public testing::Test {
protected:
    Finder() : w(nullptr, true, true) {
        // The world member is declared further down, but members are set up before the
        // constructor's body runs, so it exists when this is bound. The binding must come before
        // Start.
        w.installGame = [this](Di::Container& c) {
            c.Bind<Pebblefen::Producers::IProducerFocusWorld>().FromInstance(world);
        };
        w.Start();
        subs.push_back(w.global.Bus().Subscribe<Pebblefen::Ui::SignalView::ShowViewSignal>(
            [this](const Pebblefen::Ui::SignalView::ShowViewSignal& s) {
                // Show signals carry data of different types. The pointer form of any_cast gives
                // null for a type that does not match, so other views are passed over and only
                // message titles are collected.
                if (const auto* m = std::any_cast<Pebblefen::Ui::MessageData>(&s.Data)) titles.push_back(m->Title);
            }));
    }
    Pebblefen::Producers::FocusProducerCommand& Command() {
        return *w.game->Resolve<Pebblefen::Producers::FocusProducerCommand>();
    }
    // Gives a reference into shared tile data, so the spawners of a test all point at the same
    // definition and differ only in supply and place.
    const Pebblefen::Data::ProducerData& Coffee() {
        return *w.global.Resolve<Pebblefen::Data::DataLoader>()
                    ->TileConfig()
                    .GetTileData(Pebblefen::Data::TileType::ProducerCoffee, 0)
                    .Producer;
    }
    BoardWorld w;
    std::shared_ptr<FakeWorld> world = std::make_shared<FakeWorld>();
    std::vector<Di::Subscription> subs;
    std::vector<std::string> titles;
};

TEST_F(Finder, TheNearestSpawnerWithSupplyIsFocusedNeverAnEmptyOne) {
    // The avatar stands at (0, 0), so the distances are 1, 2 and 9. The nearest is empty and the
    // farthest has the most supply; the right answer is neither. In the list below the far one
    // comes first, so taking the first with supply would fail too.
    FakeSpawner empty(Coffee(), 0, {1, 0}), nearOne(Coffee(), 1, {2, 0}), farFive(Coffee(), 5, {9, 0});
    world->spawners = {&farFive, &empty, &nearOne};
    w.global.Bus().Fire(
        Pebblefen::Producers::FocusProducerCommand::FocusProducerSignal{Pebblefen::Data::TileType::Coffee});
    EXPECT_EQ(world->focused, &nearOne);
    EXPECT_EQ(world->closed, 1);
    world->spawners = {&empty};
    // Calls the command directly, while the search before came through the signal, so both ways in
    // are used. Only the empty spawner is left, and the single title shows that the first search
    // gave no message.
    Command().FindAndFocus(Pebblefen::Data::TileType::Coffee);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0], "Not Found!");
}

TEST_F(Finder, ACraftedItemOpensItsBuildingHereOrTheTravelPointElsewhere) {
    Command().FindAndFocus(Pebblefen::Data::TileType::BlacksmithCrafting_00_FishingRod);
    EXPECT_EQ(world->crafting, 1);
    // The same item is asked for again with its building elsewhere. The travel count rises while
    // the crafting count stays at 1, so the crafting view must not open for a building that is not
    // on this island.
    world->onIsland = false;
    Command().FindAndFocus(Pebblefen::Data::TileType::BlacksmithCrafting_00_FishingRod);
    EXPECT_EQ(world->travel, 1);
    EXPECT_EQ(world->crafting, 1);
    EXPECT_TRUE(titles.empty());
}

}  // namespace

namespace {

using namespace BoardTest;
using Pebblefen::Producers::ProducerUpgradeDetailView;
using Pebblefen::Producers::ProducerUpgradeListView;

class UpgradeWindows : public testing::Test {
protected:
    UpgradeWindows() : w(nullptr, true, true) {
        w.Start();
        presenter = w.userInterface->Resolve<Pebblefen::Ui::DynamicViewPresenter>();
        // Set before the list opens. Coffee is the only producer discovered, which makes entry 0
        // usable and leaves entry 1 as the example that must not open.
        w.Player().DiscoveredProducers = {Pebblefen::Data::TileType::ProducerCoffee};
        w.Frames(2);
    }
    // Looks for a view of the given type in the interface's scene and returns null if there is
    // none. The test uses that null to show that an undiscovered entry opened nothing.
    template <class V>
    V* Find() {
        auto found = w.uiScene->FindObjectsOfType<V>(true);
        return found.empty() ? nullptr : found.front();
    }
    BoardWorld w;
    std::shared_ptr<Pebblefen::Ui::DynamicViewPresenter> presenter;
};

TEST_F(UpgradeWindows, TheListOpensTheDetailWhichUpgradesForEveryCostAndBothShowTheNewLevel) {
    w.global.Bus().Fire(Pebblefen::Producers::ProducerUpgradeCommands::ShowProducersViewSignal{});
    w.Frames(4);
    auto* list = Find<ProducerUpgradeListView>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Items.size(), 4u);  // the four starter chains
    EXPECT_TRUE(list->Items[0].IsDiscovered);
    EXPECT_FALSE(list->Items[1].IsDiscovered);
    EXPECT_EQ(list->Items[0].ProducerLevel, 1);
    list->ShowDetail(1);  // not discovered: nothing opens
    w.Frames(4);
    EXPECT_EQ(Find<ProducerUpgradeDetailView>(), nullptr);
    list->ShowDetail(0);
    w.Frames(4);
    auto* detail = Find<ProducerUpgradeDetailView>();
    ASSERT_NE(detail, nullptr);
    // The shown level is one above the stored upgrade level: 0 upgrades is level 1, and after the
    // first upgrade the player's record holds 1 while the views show 2.
    EXPECT_EQ(detail->CurrentLevel, 1);
    EXPECT_TRUE(detail->CanUpgrade);  // the first level's upgrade costs nothing
    detail->Upgrade();
    w.Frames(4);
    EXPECT_EQ(w.Player().GetUpgradeLevel(Pebblefen::Data::TileType::ProducerCoffee), 1);
    // Neither window is opened again here. Both have to pick up the new level while they are on
    // screen, the detail and the list behind it.
    EXPECT_EQ(detail->CurrentLevel, 2);
    EXPECT_EQ(list->Items[0].ProducerLevel, 2);
    // The next one costs 100 coins: not affordable with none, then taken.
    ASSERT_EQ(detail->UpgradeCostItems.size(), 1u);
    EXPECT_EQ(detail->UpgradeCostItems[0].Cost, 100);
    EXPECT_FALSE(detail->CanUpgrade);
    w.Wallet().ModifyBalance(Pebblefen::Data::CurrencyType::Coins, 150, "Test", "None");
    // Sends new data to the open window without showing it again. CanUpgrade is part of that data
    // and was false when the coins were missing, so the test passes it as true now that 150 coins
    // are there.
    w.global.Bus().Fire(Pebblefen::Ui::SignalView::ShowViewSignal{
        .ViewToShow = Pebblefen::Ui::ViewType::Of<ProducerUpgradeDetailView>(),
        .Data = std::any(ProducerUpgradeDetailView::ProducerUpgradeDetailData{
            .TileType = Pebblefen::Data::TileType::ProducerCoffee,
            .TileDefinition = *w.global.Resolve<Pebblefen::Data::DataLoader>()->TileConfig().FindChain(
                Pebblefen::Data::TileType::ProducerCoffee),
            .PlayerState = &w.Player(),
            .CanUpgrade = true}),
        .RefreshDataOnly = true});
    w.Frames(2);
    EXPECT_TRUE(detail->CanUpgrade);
    detail->Upgrade();
    w.Frames(4);
    // Of the 150 coins 100 are taken. The first upgrade was free, so this is the only payment in
    // the test, and the shown level goes from 2 to 3.
    EXPECT_EQ(static_cast<int>(w.Wallet().GoldBalance()), 50);
    EXPECT_EQ(detail->CurrentLevel, 3);
    EXPECT_EQ(list->Items[0].ProducerLevel, 3);
}

}  // namespace
