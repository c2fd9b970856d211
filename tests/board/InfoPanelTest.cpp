// The information panel under the board: what it shows for items of every state (the action
// view of the first rule that matches, the sell view beside it, the description), the storage
// line with nothing selected, the price of finishing an unlock as the clock runs, and a buff
// item's activation panel.
#include <gtest/gtest.h>

#include <chrono>

#include "BoardTestSupport.h"
#include "board/ActivationView.h"
#include "board/IStorageButtonState.h"
#include "board/InfoPanelContent.h"
#include "board/MergeInfoPanel.h"
#include "board/UnlockView.h"
#include "board/UnlockingView.h"
#include "data/records/ProducerState.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/CurrencyTracker.h"

namespace {

using namespace BoardTest;
using Pebblefen::Board::InfoPanelContent;
using Pebblefen::Board::MergeInfoPanel;
using Pebblefen::Data::ProducerData;
using Pebblefen::Data::ProducerState;
using View = InfoPanelContent::SubView;

// Drives the panel through a whole BoardWorld: a test places its items with BoardWith, calls
// Start, selects a tile and reads the InfoPanelContent the panel built for it. Select does the
// choosing for nearly every test, and PanelOf resolves the panel from the game container. Three
// tables feed the parameterized tests for rule choice, buff activation and unlock price, and the
// price table calls UnlockingPrice directly without a world. The chest tests instead click the
// unlock views and move the clock, then compare content, wallet and saved state. World settings
// belong before Start, player flags after it and before the selection that should see them.
MergeInfoPanel& PanelOf(BoardWorld& w) { return *w.game->Resolve<MergeInfoPanel>(); }

// The panel's content after the item at the cell became the board's selection.
const InfoPanelContent& Select(BoardWorld& w, Cell cell = {0, 0}) {
    // Selection goes through the tile itself, and the frame after it lets the board and panel take
    // the change in before the content is read.
    w.TileAt(cell)->HighlightSelf(true);
    w.Frames(1);
    // The result is handed on as a reference, so a caller that compares several selections must
    // copy each one before making the next.
    return PanelOf(w).Content();
}

// One row of the rule table: the item placed alone on the board, and the action view, sale flag
// and description its selection should give.
struct Case {
    const char* name;
    Item item;
    View view;
    bool sale;
    const char* description;  // the start of the description
};

// GoogleTest finds this operator by argument-dependent lookup and prints a row by its name in
// failure messages instead of dumping its bytes.
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

// Holds no state: each row builds its own world in the test body, so rows can't affect one
// another.
class PanelRules : public testing::TestWithParam<Case> {};

TEST_P(PanelRules, TheFirstMatchingRulePicksTheActionAndTheDescription) {
    const Case& c = GetParam();
    BoardWorld w(nullptr, true, true);
    w.BoardWith({c.item});
    w.Start();
    const InfoPanelContent& shown = Select(w, {c.item.x, c.item.y});
    EXPECT_EQ(shown.View, c.view);
    EXPECT_EQ(shown.Sale, c.sale);
    // Only as many characters as the row gives are compared. The empty text of BuffItem therefore
    // matches whatever is shown, while a description shorter than the expected start fails. The
    // full text is printed on a mismatch.
    EXPECT_EQ(shown.Description.substr(0, std::string(c.description).size()), c.description) << shown.Description;
}

// Item levels count from 0, so Coffee 5 is a sixth level and the top of its chain. In these rows a
// sale is offered only where no action view is shown, and boxed or trapped items get neither. The
// lambda turns the row name into the test name, so names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    States, PanelRules,
    testing::Values(
        Case{"Boxed", Boxed({0, 0, "BakedGoods", 0}), View::None, false, "Merge an item next to the box"},
        Case{"TrappedWithHitpoints", Trapped({0, 0, "Groceries", 1}, 2), View::None, false, "Clear the slime"},
        Case{"TrappedPlain", Trapped({0, 0, "Groceries", 1}), View::None, false, "Merge the trapped item"},
        Case{"Bubbled", Bubbled({0, 0, "Coffee", 2}), View::Bubbled, false, "Pop the bubble"},
        Case{"LockedChest", {0, 0, "Chest", 0}, View::Unlock, false, "Unlock the chest to open it, or merge two"},
        Case{"Hopper", {0, 0, "ProducerCacao", 1}, View::Hopper, false, "Drop the items it asks for"},
        Case{"EnergyProducer",
             {0, 0, "ProducerCoffee", 0},
             View::EnergyBoost,
             false,
             "Tap to make Coffee Beans. Merge it with another Bean Jar to upgrade it."},
        Case{"TopProducer", {0, 0, "ProducerCoffee", 4}, View::EnergyBoost, false, "Tap to make Coffee Beans."},
        Case{"BuffItem", {0, 0, "Potion", 4}, View::Activation, false, ""},
        Case{"PlainItem", {0, 0, "Coffee", 1}, View::None, true, "Merge two to make Iced Coffee."},
        Case{"TopItem", {0, 0, "Coffee", 5}, View::None, true, "This item is at its highest level."},
        Case{"Consumable", {0, 0, "Gold", 0}, View::None, true, "Tap to collect 5 coins. Merge two"},
        // A one-level chain is at its top; neither mergeable nor a producer, it tells its uses.
        Case{"Booster",
             {0, 0, "BoosterScissors", 0},
             View::None,
             true,
             "This item is at its highest level.\nUses remaining: 1"}),
    [](const testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

// Three items share one board, and the panel is read after selecting each in turn: boxed hides
// name, level and info button, trapped adds its state to the title, plain shows everything.
TEST(Panel, TitlesAndLevelLinesFollowTheState) {
    BoardWorld w(nullptr, true, true);
    w.BoardWith({Boxed({0, 0, "BakedGoods", 0}), Trapped({1, 0, "Groceries", 1}), {-1, 0, "Coffee", 2}});
    w.Start();
    // Declared as a value, not a reference, so this copy keeps the boxed item's content while the
    // later selections change the panel.
    const auto boxed = Select(w, {0, 0});
    EXPECT_EQ(boxed.Title, "Boxed Item");
    EXPECT_EQ(boxed.Level, "");
    EXPECT_FALSE(boxed.ShowInfoButton);
    const auto trapped = Select(w, {1, 0});
    EXPECT_EQ(trapped.Title, "Milk (Trapped)");
    // The line shows the stored level plus one: Groceries 1 reads as Level 2, and Coffee 2 below
    // as Level 3.
    EXPECT_EQ(trapped.Level, "Level 2");
    const auto plain = Select(w, {-1, 0});
    EXPECT_EQ(plain.Title, "Iced Coffee");
    EXPECT_EQ(plain.Level, "Level 3");
    EXPECT_TRUE(plain.ShowInfoButton);
    // The widgets show the same.
    auto* title = w.app.runtime.Scenes().FindByPath("MergeArea/BoardCanvas/MergeInfoPanel/Header/Title");
    ASSERT_NE(title, nullptr);
    // The plain coffee was selected last, so the widget must carry its title and not that of an
    // earlier selection.
    EXPECT_EQ(title->GetComponent<Engine::Text>()->text, "Iced Coffee");
}

TEST(Panel, ABoostedEnergyProducerShowsItsHeaderAndTheBoostedLine) {
    BoardWorld w(nullptr, true, true);
    w.BoardWith({{0, 0, "ProducerCoffee", 1}});
    w.EnergyBoostLevel(2);
    w.settings->unlockLevel2 = 1;  // the board keeps level 2 only once it is unlocked
    w.Start();
    // Set on the running player before the selection, so the content is built with boost level 2;
    // the header index then equals that level.
    w.Player().EnergyBoostLevel = 2;
    const auto shown = Select(w);
    EXPECT_EQ(shown.HeaderIndex, 2);
    // Searched for anywhere in the text, because the boosted line need not open the description.
    EXPECT_NE(shown.Description.find("4x BOOSTED!"), std::string::npos) << shown.Description;
}

// The table above sells items of this same chain, so the player's flag is what withdraws the sale
// here.
TEST(Panel, SellingDisabledForThePlayerOffersNoSale) {
    BoardWorld w(nullptr, true, true);
    w.BoardWith({{0, 0, "Coffee", 3}});
    w.Start();
    w.Player().SellingEnabled = false;
    EXPECT_FALSE(Select(w).Sale);
}

// Stands in for the storage button. The test keeps a pointer to the instance bound in the
// container and flips its public flags to change what the panel is told.
class FakeStorage final : public Pebblefen::Board::IStorageButtonState {
public:
    bool IsActive() const override { return active; }
    bool IsEnabled() const override { return enabled; }
    bool active = true, enabled = true;
};

TEST(Panel, NothingSelectedShowsTheStorageLine) {
    BoardWorld w(nullptr, true, true);
    auto storage = std::make_shared<FakeStorage>();
    // The binding must be in place when the game container is built, so the hook is set before
    // Start.
    w.installGame = [&](Di::Container& c) { c.Bind<Pebblefen::Board::IStorageButtonState>().FromInstance(storage); };
    w.BoardWith({{0, 0, "Coffee", 1}});
    w.Start();
    auto& panel = PanelOf(w);
    EXPECT_EQ(panel.Content().Default, "Tap an item to see what it is. Keep spare items in your storage.");
    storage->enabled = false;
    // The fake sends no notice when a flag flips, so clearing the selection makes the panel read
    // the storage state again.
    panel.ClearSelectedTile();
    EXPECT_EQ(panel.Content().Default, "Tap an item to see what it is. Storage opens at a higher level.");
    storage->active = false;
    panel.ClearSelectedTile();
    // Enabled is still false here, yet the locked-storage line is gone: an inactive button
    // outranks a disabled one and leaves no text at all.
    EXPECT_EQ(panel.Content().Default, "");
    EXPECT_FALSE(panel.Content().ShowDescription);
}

TEST(Panel, ABuffItemOffersNoActivationWhileBuffsDoNotRun) {
    BoardWorld w(nullptr, true, true);
    w.BoardWith({{0, 0, "Potion", 4}});
    w.Start();
    // The rule still picks the activation view; what stays hidden is the object that carries it.
    // The two are checked apart because the content alone wouldn't show that.
    ASSERT_EQ(Select(w).View, View::Activation);
    EXPECT_FALSE(PanelOf(w).ActivationView->ActiveSelf()) << "no button that starts nothing";
}

// Buffs running: the activation panel of a buff item, by what the registry says of the tile's
// activation.
struct ActivationCase {
    const char* name;
    std::string activationId;              // the tile's ActivatedBuffId
    std::map<std::string, float> running;  // the registry's running activations
    // False in the row where activationId is found among the running buffs; a different buff
    // running doesn't hide the button.
    bool button;
    const char* time;
};

class BuffActivation : public testing::TestWithParam<ActivationCase> {};

TEST_P(BuffActivation, TheButtonShowsUnlessTheTilesBuffRunsAndTheSecondsAreWhole) {
    const ActivationCase& c = GetParam();
    BoardWorld w(nullptr, true, true);
    w.buffs->runs = true;
    w.buffs->running = c.running;
    Item potion{0, 0, "Potion", 4};
    // The id is written into the item before the board is built, so the tile starts out as one
    // activated earlier.
    potion.buffId = c.activationId;
    w.BoardWith({potion});
    w.Start();
    Select(w);
    auto& panel = PanelOf(w);
    ASSERT_TRUE(panel.ActivationView->ActiveSelf());
    auto* view = panel.ActivationView->GetComponent<Pebblefen::Board::ActivationView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->IsButtonShown(), c.button);
    EXPECT_EQ(view->timeRemaining->text, c.time);
}

// Seconds are cut, not rounded: 42.9 shows as 42s. At 0.4 the text is already 0s, but the button
// stays hidden because the buff is still in the registry. NeverStarted has no id, so the 30
// seconds of the other buff are not shown for it.
INSTANTIATE_TEST_SUITE_P(Registry, BuffActivation,
                         testing::Values(ActivationCase{"NeverStarted", "", {{"other", 30}}, true, "0s"},
                                         ActivationCase{"Running", "b1", {{"b1", 42.9f}}, false, "42s"},
                                         ActivationCase{"UnderASecondLeft", "b1", {{"b1", 0.4f}}, false, "0s"}),
                         [](const testing::TestParamInfo<ActivationCase>& row) { return std::string(row.param.name); });

// Follows one press from the button to the registry, the tile and the saved record, which must all
// hold the same id.
TEST(Panel, ActivatingStartsTheTilesBuffUnderAnIdInItsRecordAndTheButtonGoes) {
    BoardWorld w(nullptr, true, true);
    w.buffs->runs = true;
    w.BoardWith({{0, 0, "Potion", 4}});
    w.Start();
    Select(w);
    auto* view = PanelOf(w).ActivationView->GetComponent<Pebblefen::Board::ActivationView>();
    ASSERT_TRUE(view && view->IsButtonShown());
    auto* button = PanelOf(w).ActivationView->GetComponentInChildren<Engine::Button>();
    // Calls the button's handler directly, without pointer input or layout.
    button->onClick.Invoke();
    ASSERT_EQ(w.buffs->activated.size(), 1u);
    EXPECT_EQ(w.buffs->activated[0].first, "LuckyMerge");
    const std::string id = w.buffs->activated[0].second;
    EXPECT_EQ(id.size(), 36u);  // a new unique id in its hyphenated form
    EXPECT_EQ(w.TileAt({0, 0})->ActivatedBuffId(), id);
    // The id is in the board's saved record before the buff runs, so a restart finds it.
    const auto* saved = w.Saved().MergeGrid.Find({0, 0, 0});
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->ActivatedBuffId, id);
    // Read without a new selection: the view has to update itself once the buff is started.
    EXPECT_FALSE(view->IsButtonShown());
    // A tile runs one buff: a second request starts nothing.
    const Pebblefen::Data::BuffData again{.CachedName = "LuckyMerge"};
    // The request names the same buff, and the tile already carries an activation id, so the count
    // of activations must stay at one.
    w.TileAt({0, 0})->ActivateBuff(&again);
    EXPECT_EQ(w.buffs->activated.size(), 1u);
}

// The early-finish price of a chest: remaining whole minutes over the unlock time, of the cost.
struct PriceCase {
    int cost, minutes;
    double elapsedMinutes;
    // Minutes go negative once the clock is past the end, while the price stops at zero.
    int shownMinutes, price;
};

class UnlockPrice : public testing::TestWithParam<PriceCase> {};

TEST_P(UnlockPrice, FallsAsTheClockRuns) {
    const PriceCase& c = GetParam();
    ProducerData producer;
    producer.UnlockCost = c.cost;
    producer.UnlockTimeInMinutes = c.minutes;
    ProducerState state;
    state.UnlockStatus = ProducerState::UnlockStatusType::Unlocking;
    // A fixed start time keeps the rows independent of the real clock; only the distance between
    // start and now matters.
    state.UnlockStartTime = Pebblefen::Framework::Data::SaveTime(std::chrono::milliseconds(1800000000000));
    const auto now =
        state.UnlockStartTime + std::chrono::milliseconds(static_cast<long long>(c.elapsedMinutes * 60000));
    // An output argument. It starts at -1, which no row expects, so a call that left it unset
    // would fail.
    int minutes = -1;
    EXPECT_EQ(Pebblefen::Board::UnlockingPrice(producer, state, now, minutes), c.price);
    EXPECT_EQ(minutes, c.shownMinutes);
}

// A begun minute counts as whole: after 30.5 of 120 minutes 89.5 remain, shown as 90, and 60 * 90
// / 120 gives 45. After 2.5 of 10 minutes 8 are shown, and 4 * 8 / 10 = 3.2 gives 3. With one
// minute left 0.4 gives 0, so the end is free before the time is up.
INSTANTIATE_TEST_SUITE_P(Prices, UnlockPrice,
                         testing::Values(PriceCase{60, 120, 0, 120, 60}, PriceCase{60, 120, 30.5, 90, 45},
                                         PriceCase{4, 10, 2.5, 8, 3}, PriceCase{4, 10, 7.6, 3, 1},
                                         PriceCase{4, 10, 9.5, 1, 0}, PriceCase{4, 10, 12, -2, 0},
                                         // An unlock time below a minute in the data: free, never a
                                         // division by zero.
                                         PriceCase{4, 0, 0, 0, 0}, PriceCase{4, 0, 3, -3, 0}));

TEST(Panel, AnUnlockingChestCountsDownAndLowersItsPriceEverySecondOfRefresh) {
    BoardWorld w(nullptr, true, true);
    w.BoardWith({{0, 0, "Chest", 0}});
    w.Start();
    auto& panel = PanelOf(w);
    Select(w);
    ASSERT_EQ(panel.Content().View, View::Unlock);
    EXPECT_EQ(panel.Content().Minutes, 10);
    // Starts the unlock; the panel changes to the unlocking view without the tile being selected
    // again.
    panel.UnlockView->OnClick();
    EXPECT_EQ(panel.Content().View, View::Unlocking);
    EXPECT_EQ(panel.Content().Minutes, 10);
    EXPECT_EQ(panel.Content().Cost, 4);
    // Five minutes and one second leave a little under five, which still shows as 5, and 4 * 5 /
    // 10 gives a price of 2.
    w.app.clock.Advance(5 * 60 + 1);
    // Long enough for the panel's refresh, which comes once a second, to run at least once after
    // the jump.
    w.Seconds(1.1);
    EXPECT_EQ(panel.Content().Minutes, 5);
    EXPECT_EQ(panel.Content().Cost, 2);
    EXPECT_EQ(panel.UnlockingView->RushCost(), 2);
    // Finishing for the shown price takes exactly that.
    const int gems = w.Wallet().GemBalance();
    panel.UnlockingView->OnClick();
    EXPECT_EQ(w.Wallet().GemBalance(), gems - 2);
    EXPECT_EQ(w.TileAt({0, 0})->ProducerState()->UnlockStatus, ProducerState::UnlockStatusType::Unlocked);
    // The live tile was checked above; this reads the record back from disk, so the finished
    // unlock is known to survive a restart.
    EXPECT_EQ(w.ReadFromDisk<BoardWorld::GridState>()
                  ->Grids.at(BoardWorld::GridState::InventoryKey)
                  .MergeGrid.Find({0, 0, 0})
                  ->ProducerState->UnlockStatus,
              ProducerState::UnlockStatusType::Unlocked);
    // Unlocked, the chest offers nothing, not even a sale.
    EXPECT_EQ(panel.Content().View, View::None);
    EXPECT_FALSE(panel.Content().Sale);
}

}  // namespace

namespace {

using namespace BoardTest;

// The free finish takes another path from the paid one: the wallet is untouched and a different
// analytics event is sent.
TEST(Panel, AnUnlockWhosePriceFellToZeroFinishesFreeWithThePlainEvent) {
    BoardWorld w(nullptr, true, true);
    w.BoardWith({{0, 0, "Chest", 0}});
    w.Start();
    auto& panel = *w.game->Resolve<Pebblefen::Board::MergeInfoPanel>();
    w.TileAt({0, 0})->HighlightSelf(true);
    panel.UnlockView->OnClick();
    // Half a minute remains, shown as 1, and 4 * 1 / 10 gives 0. The unlock is still running, so
    // the click is what finishes it.
    w.app.clock.Advance(9 * 60 + 30);
    w.Seconds(1.1);
    ASSERT_EQ(panel.Content().Cost, 0);
    const int gems = w.Wallet().GemBalance();
    panel.UnlockingView->OnClick();
    EXPECT_EQ(w.Wallet().GemBalance(), gems);
    EXPECT_EQ(w.TileAt({0, 0})->ProducerState()->UnlockStatus,
              Pebblefen::Data::ProducerState::UnlockStatusType::Unlocked);
    // Both names are counted, so sending the rushed event as well as the plain one would fail too.
    EXPECT_EQ(w.analytics->Count("UnlockItemCompleted"), 1);
    EXPECT_EQ(w.analytics->Count("UnlockItemCompletedRushed"), 0);
}

}  // namespace
