// Producer retirement's decisions without a board or a scene, on the producer test pack, where
// ProducerWood's top level (1) opens its producer slot at shown level 4 (XpLevel 3) and makes
// Wood, Stone and Gold: the level-ups' queue, the quiet board, what a retirement takes and
// keeps, the repair pass's review, and the leftovers the clean-up offers.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <memory>
#include <vector>

#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "platform/di/SignalBus.h"
#include "producers/ProducerTestPack.h"
#include "producers/storage/MergeStorage.h"
#include "rewards/RewardsTestDoubles.h"
#include "tasks/retirement/RetirementPlanner.h"

namespace {

using namespace Pebblefen;
using Data::TileType;
using Tasks::RetirementPlanner;
using Board = RetirementPlanner::Board;
using Facts = RetirementPlanner::QuietFacts;
using Step = RetirementPlanner::Step;
// Holds the record in memory, open to the tests, and counts forced saves.
template <class T>
using Record = RewardsTest::CountingSaveManager<T>;

// The fields left out keep their defaults: no state, and not boxed, trapped or bubbled. Tests set
// those on single items.
RetirementPlanner::BoardItem On(TileType type, int level) { return {.Type = type, .Level = level}; }

Data::MergeTileData Stored(TileType type, int level) {
    Data::MergeTileData entry;
    entry.Type = type;
    entry.Level = level;
    return entry;
}

struct PlannerWorld {
    // Gives the live record that the planner works on, so a test can change it between two calls
    // and see the planner's own changes at once.
    Data::MergeInventoryState& Inventory() { return grid->record.MergeInventoryState; }
    std::deque<Data::RewardQueueItem>& Queue() {
        // The subscript creates the inventory grid on first use, so a test can push to the queue
        // without setting the grid up.
        return grid->record.Grids[Data::MergeGridState::InventoryKey].RewardQueue;
    }

    std::shared_ptr<ProducerTest::PackData> data = std::make_shared<ProducerTest::PackData>();
    std::shared_ptr<Record<Data::MergeGridState>> grid = std::make_shared<Record<Data::MergeGridState>>();
    std::shared_ptr<Record<Data::PlayerState>> player = std::make_shared<Record<Data::PlayerState>>();
    // Nothing in this world subscribes to the two storage signals, hence the optional subscribers.
    std::shared_ptr<Di::SignalBus> signals = [] {
        auto bus = std::make_shared<Di::SignalBus>("Storage");
        bus->DeclareSignal<Producers::MergeStorage::ItemStoredSignal>().OptionalSubscriber();
        bus->DeclareSignal<Producers::MergeStorage::ItemTakenSignal>().OptionalSubscriber();
        return bus;
    }();
    std::shared_ptr<Producers::MergeStorage> storage =
        std::make_shared<Producers::MergeStorage>(grid, player, data, signals);
    // Members are built in the order they are declared, and the planner takes the pack, the record
    // and the storage from above, so it has to stay below them.
    RetirementPlanner planner{data, grid, storage};
};

// The base the tests copy and disturb. These two facts have to be true, and those left out stay
// false.
const Facts kQuiet{.BoardOpen = true, .MainGrid = true};

TEST(RetirementPlanner, ALevelUpQueuesTheChainWhoseSlotItOpensOnce) {
    PlannerWorld w;
    w.planner.SetKnownLevel(2);
    EXPECT_FALSE(w.planner.QueueOpenedChains(3, false)) << "automatic retirement off";
    EXPECT_TRUE(w.Inventory().PendingRetirements.empty());
    // The known level is put back to 2, so this call sees the same rise from 2 to 3 as the refused
    // one and differs only in the switch.
    w.planner.SetKnownLevel(2);
    EXPECT_TRUE(w.planner.QueueOpenedChains(3, true));
    EXPECT_EQ(w.Inventory().PendingRetirements, std::vector<TileType>{TileType::ProducerWood});
    // The rise from 0 to 5 passes level 3 again. The call still answers true, but the chain
    // already waiting is not added a second time.
    w.planner.SetKnownLevel(0);
    EXPECT_TRUE(w.planner.QueueOpenedChains(5, true));
    EXPECT_EQ(w.Inventory().PendingRetirements.size(), 1u) << "queued once";
    // The call before moved the known level to 5, so 4 is no rise and opens nothing.
    EXPECT_FALSE(w.planner.QueueOpenedChains(4, true)) << "a level down";
    EXPECT_EQ(w.planner.TakeNextPending(), TileType::ProducerWood);
    EXPECT_TRUE(w.Inventory().PendingRetirements.empty());
}

// Legend: the one disturbance of an otherwise quiet board.
struct QuietCase {
    const char* name;
    Facts facts;
    bool clear;
};
// GoogleTest finds this by its name and argument type, and prints the case's name instead of its
// raw bytes.
void PrintTo(const QuietCase& c, std::ostream* os) { *os << c.name; }

class QuietRule : public testing::TestWithParam<QuietCase> {};

// Touching is left out of this rule on purpose: a finger only holds a retirement back, as the test
// of the two seconds shows, and does not count as a disturbance.
TEST_P(QuietRule, NeedsTheMainBoardOpenWithNothingOverIt) {
    EXPECT_EQ(RetirementPlanner::IsMergeGridClear(GetParam().facts), GetParam().clear);
}

// The row names become parts of the test names, so they have to be unique and may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuietRule,
    testing::Values(
        QuietCase{"Quiet", kQuiet, true}, QuietCase{"BoardClosed", {.MainGrid = true}, false},
        QuietCase{"AnotherGrid", {.BoardOpen = true}, false},
        QuietCase{"ADialog", {.BoardOpen = true, .MainGrid = true, .DialogPlaying = true}, false},
        QuietCase{"TheOverlay", {.BoardOpen = true, .MainGrid = true, .OverlayActive = true}, false},
        QuietCase{"AView", {.BoardOpen = true, .MainGrid = true, .ViewShown = true}, false},
        QuietCase{"AFingerDownStillCountsAsClear", {.BoardOpen = true, .MainGrid = true, .Touching = true}, true}),
    [](const testing::TestParamInfo<QuietCase>& row) { return std::string(row.param.name); });

TEST(RetirementPlanner, TwoQuietSecondsWithoutAFingerOrAPowerMergeAndADisturbanceRestartsTheWait) {
    PlannerWorld w;
    // The first quiet call starts the wait at 10.0. At 11.9 only 1.9 seconds have passed, and at
    // 12.0 the full two are enough.
    EXPECT_FALSE(w.planner.IsReadyToRetire(kQuiet, 10.0));
    EXPECT_FALSE(w.planner.IsReadyToRetire(kQuiet, 11.9));
    Facts touching = kQuiet;
    touching.Touching = true;
    EXPECT_FALSE(w.planner.IsReadyToRetire(touching, 12.0)) << "a finger holds it";
    EXPECT_TRUE(w.planner.IsReadyToRetire(kQuiet, 12.0)) << "but does not restart the wait";
    // Empty facts mean a closed board, which drops the wait. The quiet call at 13.0 starts a new
    // one, which is over at 15.0.
    EXPECT_FALSE(w.planner.IsReadyToRetire({}, 12.5));
    EXPECT_FALSE(w.planner.IsReadyToRetire(kQuiet, 13.0));
    Facts merging = kQuiet;
    merging.PowerMerge = true;
    // The two seconds are over here, so only the power merge says no. Like a finger it leaves the
    // wait alone, and the quiet call at the same moment passes.
    EXPECT_FALSE(w.planner.IsReadyToRetire(merging, 15.0));
    EXPECT_TRUE(w.planner.IsReadyToRetire(kQuiet, 15.0));
}

TEST(RetirementPlanner, TheQueueGoesBeforeTheRepairPassAndEachStepStartsANewWait) {
    PlannerWorld w;
    // With nothing to do no wait starts either. Had it begun at 0.0, the call at 5.0 would already
    // give a step.
    EXPECT_EQ(w.planner.Next(kQuiet, 0.0, false), Step::Wait) << "nothing to do";
    EXPECT_EQ(w.planner.Next(kQuiet, 5.0, true), Step::Wait) << "the wait starts";
    EXPECT_EQ(w.planner.Next(kQuiet, 7.0, true), Step::CleanUpNext);
    w.Inventory().PendingRetirements = {TileType::ProducerWood};
    // The step handed out at 7.0 ended its wait. Without that, 8.0 would be three seconds after
    // the start at 5.0 and would retire at once. The new wait runs from 8.0 to 10.0.
    EXPECT_EQ(w.planner.Next(kQuiet, 8.0, true), Step::Wait) << "a new wait";
    // The clean-up is still due here, yet the waiting chain is served first.
    EXPECT_EQ(w.planner.Next(kQuiet, 10.0, true), Step::RetireNext);
}

TEST(RetirementPlanner, ARetirementTakesEveryCopyAndKeepsTheTopLevelsWithTheirStates) {
    PlannerWorld w;
    Board board{On(TileType::ProducerWood, 1), On(TileType::Wood, 2), On(TileType::ProducerWood, 1),
                On(TileType::ProducerWood, 0)};
    // The counts 5 and 6 differ so that the plan's states can be traced back to the board and to
    // the storage.
    board[0].State.emplace().ForageCount = 5;
    board[2].Bubbled = true;
    auto storedTop = Stored(TileType::ProducerWood, 1);
    storedTop.ProducerState.emplace().ForageCount = 6;
    w.Inventory().Contents = {Stored(TileType::ProducerWood, 0), storedTop, Stored(TileType::Stone, 0)};
    w.Queue().push_back({TileType::ProducerWood, 1, -1, -1, 0, "q"});
    w.Queue().push_back({TileType::Wood, 0, -1, -1, 0, "w"});

    const auto plan = w.planner.PlanRetirement(TileType::ProducerWood, board);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->TopLevel, 1);
    // These are positions in the board list handed in: 0 is the top level and 3 the lower one. The
    // planner gets no board to change, so whoever carries out the plan removes the tiles.
    EXPECT_EQ(plan->Tiles, (std::vector<std::size_t>{0, 3})) << "not the one in a bubble";
    EXPECT_EQ(plan->Stored, 2);
    EXPECT_EQ(plan->Queued, 1);
    // Two tiles, two stored and one queued. The total counts lower levels too, while a state is
    // kept only for each of the three top-level copies.
    EXPECT_EQ(plan->Total(), 5);
    ASSERT_EQ(plan->States.size(), 3u) << "the board's top, the stored top, the queued top";
    EXPECT_EQ(plan->States[0]->ForageCount, 5);
    EXPECT_EQ(plan->States[1]->ForageCount, 6);
    // A queued reward carries no producer state, so its place is kept with an empty one and the
    // producer still counts as retired.
    EXPECT_FALSE(plan->States[2]);

    // Keeping adds one retired producer for each state in the plan; clearing then empties storage
    // and queue of the type and leaves the Stone and the Wood.
    w.planner.KeepRetired(TileType::ProducerWood, *plan);
    w.planner.ClearCopies(TileType::ProducerWood);
    EXPECT_EQ(w.Inventory().DeprecatedProducers.size(), 3u);
    ASSERT_EQ(w.Inventory().Contents.size(), 1u);
    EXPECT_EQ(w.Inventory().Contents[0].Type, TileType::Stone);
    ASSERT_EQ(w.Queue().size(), 1u);
    EXPECT_EQ(w.Queue()[0].Type, TileType::Wood);
    // The planner only changes the record in memory and forces no save.
    EXPECT_EQ(w.grid->forced, 0) << "the service writes the record";
}

TEST(RetirementPlanner, OnlyLowerLevelsKeepOneFreshProducerUnlessOneIsRetiredAndNoCopyRetiresNothing) {
    PlannerWorld w;
    const Board lower{On(TileType::ProducerWood, 0)};
    auto plan = w.planner.PlanRetirement(TileType::ProducerWood, lower);
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->States.size(), 1u);
    // The single empty state is one fresh top-level producer, given because there was no top-level
    // copy to keep.
    EXPECT_FALSE(plan->States[0]);
    w.Inventory().DeprecatedProducers = {Stored(TileType::ProducerWood, 1)};
    // There is still a plan, so the lower copy is taken, but with a producer already retired no
    // second one is added.
    EXPECT_TRUE(w.planner.PlanRetirement(TileType::ProducerWood, lower)->States.empty());
    // No copy on the board, in storage or in the queue gives no plan at all, unlike a plan with
    // empty states.
    EXPECT_FALSE(w.planner.PlanRetirement(TileType::ProducerWood, {On(TileType::Wood, 0)}));
    EXPECT_FALSE(w.planner.PlanRetirement(TileType::Magic, lower)) << "no such chain in the pack";
}

TEST(RetirementPlanner, TheReviewQueuesOpenChainsWithCopiesAndOffersTheLeftoversOfRetiredOnes) {
    PlannerWorld w;
    // The review is due only when both arguments are true and it has not been made yet.
    EXPECT_TRUE(w.planner.IsDeprecationCleanupDue(true, true)) << "never reviewed";
    EXPECT_FALSE(w.planner.IsDeprecationCleanupDue(false, true));
    EXPECT_FALSE(w.planner.IsDeprecationCleanupDue(true, false));
    w.player->record.XpLevel = 3;
    const Framework::Data::SaveTime at{std::chrono::milliseconds(1'700'000'000'000)};
    // The slot is open and a copy lies on the board, so the chain is queued for retirement. It is
    // not a leftover as well, because it has not been retired yet.
    auto review = w.planner.MakeReview({On(TileType::ProducerWood, 1)}, at);
    EXPECT_EQ(review.ToRetire, 1u);
    EXPECT_TRUE(review.Leftovers.empty());
    // The given time is stored in the record, so the review counts as made from then on.
    EXPECT_EQ(w.Inventory().DeprecationCleanupTime, at);
    EXPECT_EQ(w.planner.TakeNextRepair(), TileType::ProducerWood);
    EXPECT_FALSE(w.planner.TakeNextRepair());
    // Asked only after the queued repair was taken; the review's time alone is not all this answer
    // rests on.
    EXPECT_FALSE(w.planner.IsDeprecationCleanupDue(true, true)) << "reviewed, nothing left";

    PlannerWorld retired;
    retired.player->record.XpLevel = 3;
    retired.Inventory().DeprecatedProducers = {Stored(TileType::ProducerWood, 1)};
    // Here the producer is already retired and only a Wood it made is left, so there is nothing to
    // retire and its chain is offered for clean-up instead.
    review = retired.planner.MakeReview({On(TileType::Wood, 2)}, at);
    EXPECT_EQ(review.ToRetire, 0u);
    EXPECT_EQ(review.Leftovers, std::vector<TileType>{TileType::ProducerWood});
    // Taking the leftovers also empties the saved list, so they are handed out once.
    EXPECT_EQ(retired.planner.TakeRepairLeftovers(), std::vector<TileType>{TileType::ProducerWood});
    EXPECT_TRUE(retired.Inventory().PendingDeprecationLeftovers.empty());

    PlannerWorld closed;  // XpLevel 0: the slot is not open, nothing is reviewed in
    review = closed.planner.MakeReview({On(TileType::ProducerWood, 1)}, at);
    EXPECT_EQ(review.ToRetire, 0u);
    // A review that finds nothing to do still counts as made.
    EXPECT_TRUE(closed.planner.IsReviewed());
}

TEST(RetirementPlanner, TheCleanUpSellsWhatTheProducerMadeAndLiesFreeAndSellable) {
    PlannerWorld w;
    // Stone 2 is made by the producer and lies free on the board, so this flag alone keeps it out
    // of the sale.
    w.data->tiles.Tiles.Find(TileType::Stone)->at(2).IsSellable = false;
    Board board{On(TileType::Wood, 1), On(TileType::Wood, 1), On(TileType::Wood, 3), On(TileType::Stone, 2),
                On(TileType::Clay, 0), On(TileType::Wood, 0), On(TileType::Wood, 0), On(TileType::Wood, 0)};
    // Three Wood 0 that would sell if they were free: each is held in a different way, and each
    // way has to keep it out.
    board[5].Boxed = true;
    board[6].Trapped = true;
    board[7].Bubbled = true;
    auto boxed = Stored(TileType::Stone, 1);
    boxed.IsBoxed = true;
    w.Inventory().Contents = {Stored(TileType::Clay, 0), Stored(TileType::Stone, 0), boxed, Stored(TileType::Wood, 2)};
    const auto made = w.planner.GetProducedTypes({TileType::ProducerWood});
    EXPECT_EQ(made, (std::set<TileType>{TileType::Wood, TileType::Stone, TileType::Gold}));
    const auto items = w.planner.GetCleanupItems(made, board);
    EXPECT_EQ(items.Tiles, (std::vector<std::size_t>{0, 1, 2})) << "not Stone 2 (not sellable), nor the held ones";
    // Positions in the storage contents: the Clay at 0 was not made by the producer and the Stone
    // at 2 is boxed.
    EXPECT_EQ(items.Stored, (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(items.Count(), 5);
    // Board and storage are counted together by type and level, and come out in that order. The
    // counts 2 + 1 + 1 + 1 give the 5 items again.
    const std::vector<std::pair<RetirementPlanner::Item, int>> groups{
        {{TileType::Wood, 1}, 2}, {{TileType::Wood, 2}, 1}, {{TileType::Wood, 3}, 1}, {{TileType::Stone, 0}, 1}};
    EXPECT_EQ(RetirementPlanner::Groups(items), groups);
    const auto prices = w.planner.Prices(items, {TileType::ProducerWood});
    // One price for each item and not for each group, so the two Wood 1 have two prices.
    EXPECT_EQ(prices.size(), 5u);

    // The items hold positions 1 and 3 of the contents, so nothing may be added to or removed from
    // storage between picking and removing them.
    w.planner.RemoveSoldFromStorage(items);
    ASSERT_EQ(w.Inventory().Contents.size(), 2u);
    EXPECT_EQ(w.Inventory().Contents[0].Type, TileType::Clay);
    EXPECT_EQ(w.Inventory().Contents[1].Type, TileType::Stone) << "the boxed Stone stays";
}

TEST(RetirementPlanner, LeftoversAreOfferedOncePerRetiredProducerAndAnAutomaticRetirementAlways) {
    PlannerWorld w;
    const Board board{On(TileType::Wood, 2)};
    EXPECT_TRUE(w.planner.GetLeftoversToOffer({TileType::ProducerWood}, board).empty()) << "not retired";
    w.Inventory().DeprecatedProducers = {Stored(TileType::ProducerWood, 1)};
    EXPECT_EQ(w.planner.GetLeftoversToOffer({TileType::ProducerWood}, board),
              std::vector<TileType>{TileType::ProducerWood});
    EXPECT_TRUE(w.planner.GetLeftoversToOffer({TileType::ProducerWood}, {On(TileType::Clay, 0)}).empty())
        << "nothing it made lies about";

    // No types give no items, which stands for a retirement that left nothing behind; the second
    // call finds the Wood 2.
    const auto none = w.planner.GetCleanupItems({}, board);
    const auto some = w.planner.GetCleanupItems({TileType::Wood}, board);
    // The last argument marks an automatic retirement, which is offered even with nothing to sell.
    // Otherwise there have to be items.
    EXPECT_TRUE(w.planner.ShouldOffer(TileType::ProducerWood, none, true));
    EXPECT_FALSE(w.planner.ShouldOffer(TileType::ProducerWood, none, false));
    EXPECT_TRUE(w.planner.ShouldOffer(TileType::ProducerWood, some, false));
    // True only for a producer that had no mark yet. From then on both the single question and the
    // list of leftovers leave it out.
    EXPECT_TRUE(w.planner.MarkOffered({TileType::ProducerWood}));
    EXPECT_FALSE(w.planner.MarkOffered({TileType::ProducerWood}));
    EXPECT_FALSE(w.planner.ShouldOffer(TileType::ProducerWood, some, false)) << "offered before";
    EXPECT_TRUE(w.planner.GetLeftoversToOffer({TileType::ProducerWood}, board).empty());
    EXPECT_EQ(w.planner.Refund({}), 0);
}

}  // namespace
