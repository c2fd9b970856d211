// The producer runtime: supply and recharge with the offline catch-up, ticks while the game
// runs, unlocks, recharge items, power, rush prices, production and its errors.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <optional>
#include <string>

#include "ProducerTestPack.h"
#include "producers/ITileSelector.h"

namespace {

using namespace ProducerTest;
using Pebblefen::Producers::ProducerError;
using std::chrono::minutes;
using Minutes = std::chrono::duration<double, std::ratio<60>>;

// Converts to minutes as a double, so parts of a minute survive. The result is negative once the
// current period should already have ended.
double MinutesLeft(const Pebblefen::Producers::AbstractTileProducer& p) {
    return std::chrono::duration_cast<Minutes>(p.CalculateTimeRemaining()).count();
}

// ---- Catch-up at creation -------------------------------------------------------------------

struct CatchUpCase {
    // Used as the test's name suffix, so it must be unique and free of spaces or punctuation.
    const char* name;
    Pebblefen::Data::TileType type;
    int level;
    int supply;
    std::optional<double> startedMinutesAgo;  // none: never recharged (the earliest time)
    int expectedSupply;
    // Negative when the period's end lies in the past, which happens when a producer is full or
    // can hold nothing.
    double expectedMinutesLeft;  // of the current period
};

// The plain tests below that are also called CatchUp do not use this fixture. The parameterized
// ones are registered as Producers/CatchUp, which keeps the names apart.
class CatchUp : public testing::TestWithParam<CatchUpCase> {};

// With a start 150 minutes ago and supply 0, two 60-minute periods have ended. Each adds 2, giving
// 4, and moves the start on by 60 minutes, so the start is now 30 minutes old and 30 minutes
// remain. A period ending exactly now does not count yet.
TEST_P(CatchUp, StepsThroughThePeriodsThatEndedWhileTheGameWasClosed) {
    const CatchUpCase& c = GetParam();
    ProducerWorld world;
    auto state = world.NewState(c.type, c.level);
    state->Supply = c.supply;
    if (c.startedMinutesAgo) state->LastRechargeStartTime = world.MinutesAgo(*c.startedMinutesAgo);
    // Creating the runtime performs the catch-up, so the state has to be complete before this
    // call. No tick runs in this test.
    auto producer = world.Make(c.type, c.level, state);
    EXPECT_EQ(state->Supply, c.expectedSupply);
    // The remaining time shows where the steps stopped. From supply 9 and 150 minutes, one step
    // fills the producer to 10 and moves the start to 90 minutes ago, which leaves 60 - 90 = -30.
    // After three days, five steps fill it and the start moves by only 300 of the 4320 minutes.
    EXPECT_NEAR(MinutesLeft(*producer), c.expectedMinutesLeft, 1e-6);
}

// ProducerWood 0: capacity 10, +2 every 60 minutes. Honey 0 adds 0 a period; Honey 1 holds 0.
INSTANTIATE_TEST_SUITE_P(
    Producers, CatchUp,
    testing::Values(
        CatchUpCase{"TwoPeriodsOfThreeHalfEnded", Pebblefen::Data::TileType::ProducerWood, 0, 0, 150, 4, 30},
        CatchUpCase{"APeriodStillRunning", Pebblefen::Data::TileType::ProducerWood, 0, 0, 30, 0, 30},
        CatchUpCase{"APeriodEndingExactlyNowIsNotOverYet", Pebblefen::Data::TileType::ProducerWood, 0, 0, 60, 0, 0},
        CatchUpCase{"FullStopsTheStepsAndLeavesTheStartBehind", Pebblefen::Data::TileType::ProducerWood, 0, 9, 150, 10,
                    -30},
        CatchUpCase{"ThreeDaysAwayFills", Pebblefen::Data::TileType::ProducerWood, 0, 0, 3 * 24 * 60, 10,
                    60 - (3 * 24 * 60 - 5 * 60)},
        CatchUpCase{"AFullProducerWaitsForNothing", Pebblefen::Data::TileType::ProducerWood, 0, 10, 600, 10, -540},
        CatchUpCase{"APeriodThatAddsNothingMovesOnlyItsStart", Pebblefen::Data::TileType::Honey, 0, 1, 150, 1, 30},
        CatchUpCase{"NothingToHoldNothingToDo", Pebblefen::Data::TileType::Honey, 1, 0, 150, 0, -90}),
    [](const testing::TestParamInfo<CatchUpCase>& testInfo) { return std::string(testInfo.param.name); });

TEST(CatchUp, AFlowerStillWaitingForItsItemsCatchesNothingUp) {
    ProducerWorld world;
    auto state = world.NewState(Pebblefen::Data::TileType::Flower, 0);  // waits for Wood 1 and Stone 1
    state->LastRechargeStartTime = world.MinutesAgo(600);
    // The returned runtime is dropped at once, since the effect of creation on the state is the
    // thing under test. Ten hours count for nothing while items are outstanding.
    world.Make(Pebblefen::Data::TileType::Flower, 0, state);
    EXPECT_EQ(state->Supply, 0);
    EXPECT_EQ(state->RequiredRechargeItems.size(), 2u);
}

TEST(CatchUp, AfterTheItemsArrivedOnePeriodIsCaughtUpAndTheItemsAskedForAgain) {
    ProducerWorld world;
    auto state = world.NewState(Pebblefen::Data::TileType::Flower, 0);
    // An empty list means that the items have been delivered, so the period may run out.
    state->RequiredRechargeItems.clear();
    state->LastRechargeStartTime = world.MinutesAgo(300);
    auto producer = world.Make(Pebblefen::Data::TileType::Flower, 0, state);
    EXPECT_EQ(state->Supply, 2) << "one period of the five that ended";
    // Asking for new items is what ends the catch-up after one step, although four more periods
    // fit into the 300 minutes.
    EXPECT_EQ(state->RequiredRechargeItems.size(), 2u);
    // The start moved on by one period, from 300 to 240 minutes ago, so 60 - 240 = -180 minutes
    // are left.
    EXPECT_NEAR(MinutesLeft(*producer), -180, 1e-6);
}

// A start that was never set is the earliest time there is: trillions of periods ago. The
// catch-up counts them instead of walking them, whatever the definition's numbers.
struct NeverCase {
    // The numbers include zero and negative values on purpose: a definition can be built in code
    // with whatever numbers its author gives it.
    const char* name;
    int rechargeMinutes;
    int rechargeAmount;
    int capacity;
    int supply;
    int expectedSupply;
};

class NeverRecharged : public testing::TestWithParam<NeverCase> {};

TEST_P(NeverRecharged, EndsAtOnce) {
    const NeverCase& c = GetParam();
    ProducerWorld world;
    // A reference into the world's own data, changed in place before the state and the runtime are
    // made from it.
    Pebblefen::Data::ProducerData& data =
        world.data->Producer(Pebblefen::Data::TileType::Honey, 0);  // a definition built in code
    data.RechargeTimeInMinutes = c.rechargeMinutes;
    data.RechargeAmount = c.rechargeAmount;
    data.Capacity = c.capacity;
    // LastRechargeStartTime is left unset, which is the case under test. Only the supply is
    // overridden.
    auto state = std::make_shared<Pebblefen::Data::ProducerState>(data);
    state->Supply = c.supply;
    auto producer = world.Make(Pebblefen::Data::TileType::Honey, 0, state);
    EXPECT_EQ(state->Supply, c.expectedSupply);
    // Holds for cases with room left but an amount below 1, such as supply 1 of 5 with amount 0.
    // Such a producer cannot stop by filling up, so the start itself has to reach the present.
    if (c.capacity > c.supply && c.rechargeAmount < 1) {
        // The lower limit of 1 mirrors the rule that a period of zero or less counts as one
        // minute.
        EXPECT_GT(state->LastRechargeStartTime, world.MinutesAgo(std::max(c.rechargeMinutes, 1)))
            << "a producer that never fills moves its start on to the period running now";
    }
    // The views' numbers stay defined too.
    EXPECT_GE(producer->CalculateRushCost(), 0);
    // A definition with a period of 0 must not turn the progress into infinity or NaN by serving
    // as the divisor.
    EXPECT_TRUE(std::isfinite(producer->GetRechargeProgress()));
    // Three seconds of ticks after the catch-up must change nothing, for a full producer as well
    // as for one whose amount is zero or negative.
    world.Run(3);
    EXPECT_EQ(state->Supply, c.expectedSupply) << "nothing more to add";
}

// Expected supplies follow from the capacity or the amount. With amount 2 and capacity 5 the
// producer ends at 5, not at 6, and an amount of -3 leaves the supply of 2 as it was.
INSTANTIATE_TEST_SUITE_P(Producers, NeverRecharged,
                         testing::Values(NeverCase{"OrdinaryNumbersFill", 60, 2, 5, 0, 5},
                                         NeverCase{"AnAmountOfZero", 60, 0, 5, 1, 1},
                                         NeverCase{"ANegativeAmountTakesNothing", 60, -3, 5, 2, 2},
                                         NeverCase{"APeriodOfZeroCountsAsAMinute", 0, 1, 5, 0, 5},
                                         NeverCase{"ANegativePeriodCountsAsAMinute", -10, 1, 5, 0, 5},
                                         NeverCase{"PeriodAmountAndCapacityZero", 0, 0, 0, 0, 0}),
                         [](const testing::TestParamInfo<NeverCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

TEST(CatchUp, AStartInTheFarFutureWaitsWithoutOverflow) {
    ProducerWorld world;
    auto state = world.NewState(Pebblefen::Data::TileType::ProducerWood, 0);
    state->Supply = 0;
    // Adding a period to the latest time there is would overflow, so the end of the period cannot
    // be computed as a plain sum.
    state->LastRechargeStartTime = Pebblefen::Framework::Data::SaveTime::max();
    auto producer = world.Make(Pebblefen::Data::TileType::ProducerWood, 0, state);
    EXPECT_EQ(state->Supply, 0);
    EXPECT_TRUE(producer->IsRecharging());
    EXPECT_EQ(producer->CalculateRushCost(), std::numeric_limits<int>::max()) << "a huge price, clamped";
    // Progress is below zero because the period has not begun yet; it is not clamped to 0.
    EXPECT_LT(producer->GetRechargeProgress(), 0.0f);
}

// ---- While the game runs ---------------------------------------------------------------------

TEST(Recharge, ATickAfterThePeriodAddsOneAmountAndStartsTheNext) {
    ProducerWorld world;
    auto state = world.NewState(Pebblefen::Data::TileType::ProducerWood, 0);
    auto producer = world.Make(Pebblefen::Data::TileType::ProducerWood, 0, state);
    int refills = 0;
    (void)producer->OnRechargeSupply.Add([&] { ++refills; });
    // Three productions take the full supply of 10 to 7. The first one ends the full state and
    // sets the start; the next two leave that period running.
    for (int i = 0; i < 3; ++i) producer->ProduceTile();
    EXPECT_EQ(state->Supply, 7);
    EXPECT_NEAR(MinutesLeft(*producer), 60, 1e-6) << "the first production started a period";

    // The end is exclusive: after exactly 3600 seconds nothing is added, and the one second that
    // follows brings the refill.
    world.Run(60 * 60);
    EXPECT_EQ(state->Supply, 7) << "at exactly one period the period is not over yet";
    world.Run(1);
    EXPECT_EQ(state->Supply, 9);
    EXPECT_EQ(refills, 1);
    // The next period is counted from the tick that refilled, so a whole 60 minutes remain.
    EXPECT_NEAR(MinutesLeft(*producer), 60, 1e-6);
    // The second refill would make 9 into 11. It is capped at 10, still notifies the listener, and
    // ends the recharging.
    world.Run(61 * 60);
    EXPECT_EQ(state->Supply, 10);
    EXPECT_EQ(refills, 2);
    EXPECT_FALSE(producer->IsRecharging());
}

TEST(Recharge, ASuspendedGameAddsOneAmountAtItsFirstTick) {
    ProducerWorld world;
    auto state = world.NewState(Pebblefen::Data::TileType::ProducerWood, 0);
    state->Supply = 0;
    state->LastRechargeStartTime = world.Now();
    auto producer = world.Make(Pebblefen::Data::TileType::ProducerWood, 0, state);
    // The clock moves by three hours without ticks. The runtime already exists, so the creation
    // catch-up, which would add 2 for each ended period, does not apply.
    world.Away(180);
    world.Run(1);
    // A tick adds at most one amount, however late it comes: 2 here, not 4 or 6.
    EXPECT_EQ(state->Supply, 2);
    EXPECT_NEAR(MinutesLeft(*producer), 60, 1e-6) << "the next period started at that tick";
}

TEST(Recharge, StopsWithDispose) {
    ProducerWorld world;
    auto state = world.NewState(Pebblefen::Data::TileType::ProducerWood, 0);
    state->Supply = 0;
    // One of the 90 minutes' periods ended, so creation raises the supply to 2 and leaves 30
    // minutes of the next one.
    state->LastRechargeStartTime = world.MinutesAgo(90);
    auto producer = world.Make(Pebblefen::Data::TileType::ProducerWood, 0, state);
    EXPECT_EQ(state->Supply, 2);
    // Without this call the two hours below would bring further refills, the first after about 30
    // minutes.
    producer->Dispose();
    world.Run(2 * 60 * 60, 60);
    EXPECT_EQ(state->Supply, 2);
    producer.reset();
    world.Run(5);  // a destroyed runtime is never called back
}

TEST(Recharge, RechargeItemsHoldThePeriodUntilTheLastArrives) {
    ProducerWorld world;
    auto state = world.NewState(Pebblefen::Data::TileType::Flower, 0);
    auto producer = world.Make(Pebblefen::Data::TileType::Flower, 0, state);
    // Two hours are twice the period, yet no time is credited while the list of wanted items is
    // not empty.
    world.Run(2 * 60 * 60, 60);
    EXPECT_EQ(state->Supply, 0);
    // The return value is the number of items taken: 1 for a wanted type and level, 0 for one that
    // is not on the list.
    EXPECT_EQ(producer->TryRemoveRequiredItem(Pebblefen::Data::TileType::Wood, 1), 1);
    EXPECT_EQ(producer->TryRemoveRequiredItem(Pebblefen::Data::TileType::Clay, 0), 0) << "not wanted";
    world.Run(2 * 60 * 60, 60);
    EXPECT_EQ(state->Supply, 0) << "still waiting for Stone 1";
    EXPECT_EQ(producer->TryRemoveRequiredItem(Pebblefen::Data::TileType::Stone, 1), 1);
    EXPECT_NEAR(MinutesLeft(*producer), 60, 1e-6) << "the period starts when the last item arrives";
    world.Run(61 * 60, 60);
    EXPECT_EQ(state->Supply, 2);
    // The refill puts the same two requirements back, so a second period cannot start by time
    // alone.
    EXPECT_EQ(state->RequiredRechargeItems.size(), 2u) << "the next period waits for new items";
}

TEST(Recharge, APoweredProducerRefillsWhenItsPowerIsFull) {
    ProducerWorld world;
    auto state = world.NewState(Pebblefen::Data::TileType::Seed, 0);
    auto producer = world.Make(Pebblefen::Data::TileType::Seed, 0, state);
    EXPECT_EQ(state->Supply, 0);
    // Three steps of 0.3 stay below full power and add no supply. The fourth would reach 1.2, is
    // capped at exactly 1.0, and triggers the refill to 3.
    for (float expected : {0.3f, 0.6f, 0.9f}) {
        producer->IncrementPower(0.3f, 0.05f);
        EXPECT_NEAR(state->PowerLevel, expected, 1e-6);
        EXPECT_EQ(state->Supply, 0);
    }
    producer->IncrementPower(0.3f, 0.05f);
    EXPECT_EQ(state->PowerLevel, 1.0f);
    EXPECT_EQ(state->Supply, 3);
    producer->RushRecharge();
    // Still the earliest time, so neither the refill by power nor the rush has set a recharge
    // start.
    EXPECT_EQ(state->LastRechargeStartTime, Pebblefen::Framework::Data::SaveTime::min())
        << "powered producers are not rushed";
}

// ---- Unlocking -------------------------------------------------------------------------------

TEST(Unlock, ALockedProducerYieldsNothingUntilUnlocked) {
    ProducerWorld world;
    auto state = world.NewState(Pebblefen::Data::TileType::Shell, 0);
    auto producer = world.Make(Pebblefen::Data::TileType::Shell, 0, state);
    EXPECT_EQ(state->UnlockStatus, Pebblefen::Data::ProducerState::UnlockStatusType::Locked);
    // The try block is used because the exact message matters; the second overload below is
    // checked for the error type alone.
    try {
        producer->ProduceTile();
        FAIL();
    } catch (const ProducerError& e) {
        EXPECT_STREQ(e.what(), "Producer must be unlocked first");
    }
    EXPECT_THROW(producer->ProduceTile(Pebblefen::Data::TileType::Stone, 0), ProducerError);
    // The lock is checked before anything is counted, so two refused productions leave supply and
    // count untouched.
    EXPECT_EQ(state->Supply, 2);
    EXPECT_EQ(state->ForageCount, 0);

    // The test writes the status and the start time into the shared state itself, and the
    // runtime's tick finishes the unlock from there.
    state->UnlockStatus = Pebblefen::Data::ProducerState::UnlockStatusType::Unlocking;
    state->UnlockStartTime = world.Now();
    world.Run(30 * 60);
    EXPECT_EQ(state->UnlockStatus, Pebblefen::Data::ProducerState::UnlockStatusType::Unlocking)
        << "at exactly 30 minutes";
    // As with recharging, the end is exclusive: 30 minutes are not enough, one second more is.
    world.Run(1);
    EXPECT_EQ(state->UnlockStatus, Pebblefen::Data::ProducerState::UnlockStatusType::Unlocked);
    EXPECT_EQ(producer->ProduceTile()->Type, Pebblefen::Data::TileType::Stone);
}

// ---- Producing ---------------------------------------------------------------------------------

TEST(Produce, OpeningItemsComeFirstInOrder) {
    ProducerWorld world;
    auto producer = world.MakeNew(Pebblefen::Data::TileType::ProducerWood, 1);
    EXPECT_EQ(producer->ProduceTile()->Type, Pebblefen::Data::TileType::Wood);
    EXPECT_TRUE(producer->IsOpeningItem());
    // Kept in a variable because both type and level are checked; the opening entry is a Stone of
    // level 1.
    const auto second = producer->ProduceTile();
    EXPECT_EQ(second->Type, Pebblefen::Data::TileType::Stone);
    EXPECT_EQ(second->Level, 1);
    EXPECT_TRUE(producer->IsOpeningItem());
    producer->ProduceTile();
    EXPECT_FALSE(producer->IsOpeningItem());
    // Productions during the opening are counted like the others.
    EXPECT_EQ(producer->State().ForageCount, 3);
    EXPECT_EQ(producer->State().Supply, 7);
}

TEST(Produce, WithoutSupplyFailsAndClearsANegativeSupply) {
    ProducerWorld world;
    auto state = world.NewState(Pebblefen::Data::TileType::ProducerWood, 0);
    state->Supply = -2;
    // With a start of now no period has ended, so creation does not refill and the negative supply
    // reaches ProduceTile.
    state->LastRechargeStartTime = world.Now();
    auto producer = world.Make(Pebblefen::Data::TileType::ProducerWood, 0, state);
    try {
        producer->ProduceTile();
        FAIL();
    } catch (const ProducerError& e) {
        EXPECT_STREQ(e.what(), "Attempting to produce tile with no supply");
    }
    // The failed call still changes the state: -2 becomes 0, so a later refill counts from zero.
    EXPECT_EQ(state->Supply, 0);
}

TEST(Produce, ASelectorErrorLeavesSupplyAndCountAlone) {
    ProducerWorld world;
    auto state = world.NewState(Pebblefen::Data::TileType::Fish, 0);
    auto producer = world.Make(Pebblefen::Data::TileType::Fish, 0, state);
    // This producer's items have no weight above 0, so its selector throws. The unchanged numbers
    // below show that supply and count are touched only after a successful selection.
    EXPECT_THROW(producer->ProduceTile(), Pebblefen::Producers::TileSelectorError);
    EXPECT_EQ(state->Supply, 2);
    EXPECT_EQ(state->ForageCount, 0);
}

TEST(Produce, AGroupedProducerCountsASupplyForItsEmptyDraws) {
    ProducerWorld world;
    auto state = world.NewState(Pebblefen::Data::TileType::ProducerClay, 0);  // capacity 3, two groups
    auto producer = world.Make(Pebblefen::Data::TileType::ProducerClay, 0, state);
    EXPECT_TRUE(producer->ProduceTile());
    EXPECT_TRUE(producer->ProduceTile());
    // Two groups give two items, and the third draw is empty. It still takes supply from 1 to 0
    // and counts as a production, unlike a shop's failed pick, which costs nothing.
    EXPECT_FALSE(producer->ProduceTile());
    EXPECT_EQ(state->Supply, 0);
    EXPECT_EQ(state->ForageCount, 3);
}

TEST(Produce, TheLastItemOfARechargeableProducerIsReported) {
    ProducerWorld world;
    auto state = world.NewState(Pebblefen::Data::TileType::ProducerWood, 0);
    state->Supply = 1;
    state->LastRechargeStartTime = world.Now();  // the period ending an hour from now
    auto producer = world.Make(Pebblefen::Data::TileType::ProducerWood, 0, state);
    // One of the 60 minutes passes, so the event reports 3600 - 60 = 3540 seconds. The price is
    // 59/60 of the full price of 10, which is 9.83, truncated to 9.
    world.Run(60);
    producer->ProduceTile();
    ASSERT_EQ(world.command->sent.size(), 1u);
    const auto& e = world.command->sent[0];
    EXPECT_EQ(e.name, "GridProducer");
    EXPECT_EQ(e.parameters, (Pebblefen::Framework::Core::EventParameters{{"Reason", "ProducerExhausted"},
                                                                         {"Type", "Inventory"},
                                                                         {"RefreshTimeRemaining", "3540"},
                                                                         {"RefreshCostRemaining", "9"},
                                                                         {"ProducerType", "ProducerWood"},
                                                                         {"Level", "0"}}));

    state->UnlockStatus = Pebblefen::Data::ProducerState::UnlockStatusType::Unlocked;
    // A Shell starts with supply 2, so the second production below empties it, and the number of
    // events stays at 1.
    auto shell = world.MakeNew(Pebblefen::Data::TileType::Shell, 0);
    shell->State().UnlockStatus = Pebblefen::Data::ProducerState::UnlockStatusType::Unlocked;
    shell->ProduceTile();
    shell->ProduceTile();
    EXPECT_EQ(world.command->sent.size(), 1u) << "a producer that is used up reports nothing";
}

TEST(Produce, ALevelWithoutAProducerMakesNoRuntime) {
    ProducerWorld world;
    // Returns the error text, or "made" if no error came, so that each check is a single
    // comparison.
    auto message = [&](Pebblefen::Data::TileType type, int level) {
        try {
            world.Make(type, level, std::make_shared<Pebblefen::Data::ProducerState>());
        } catch (const ProducerError& e) {
            return std::string(e.what());
        }
        return std::string("made");
    };
    // Three ways to have no producer: a type that is not one, a level beyond those defined, and a
    // type without a chain.
    EXPECT_EQ(message(Pebblefen::Data::TileType::Wood, 0), "No producer data found for Wood 0");
    EXPECT_EQ(message(Pebblefen::Data::TileType::ProducerWood, 7), "No producer data found for ProducerWood 7");
    EXPECT_EQ(message(Pebblefen::Data::TileType::Potion, 0), "No producer data found for Potion 0");
}

// ---- Rush ----------------------------------------------------------------------------------------

struct RushCase {
    const char* name;
    double startedMinutesAgo;
    // The price for a whole period; 0 means that the producer cannot be rushed for gems, and the
    // price stays 0.
    int rushCost;
    int expectedPrice;
};

class RushPrice : public testing::TestWithParam<RushCase> {};

// Half a period left at price 10 costs 5. At 54.1 minutes, 5.9 of 60 are left, which is 0.98,
// truncated to 0 and raised to 1. The same minimum applies when the period is already over.
TEST_P(RushPrice, IsTheRemainingShareTruncatedAtLeastOne) {
    const RushCase& c = GetParam();
    ProducerWorld world;
    // The definition is changed before the runtime is made, so the price is in place when it is
    // asked for.
    world.data->Producer(Pebblefen::Data::TileType::ProducerWood, 0).RushCost = c.rushCost;
    auto state = world.NewState(Pebblefen::Data::TileType::ProducerWood, 0);
    state->Supply = 10;  // full: nothing catches up, the period stands as set
    state->LastRechargeStartTime = world.MinutesAgo(c.startedMinutesAgo);
    EXPECT_EQ(world.Make(Pebblefen::Data::TileType::ProducerWood, 0, state)->CalculateRushCost(), c.expectedPrice);
}

// 60-minute periods.
INSTANTIATE_TEST_SUITE_P(Producers, RushPrice,
                         testing::Values(RushCase{"HalfLeft", 30, 10, 5}, RushCase{"AllLeft", 0, 10, 10},
                                         RushCase{"OneMinuteLeft", 59, 10, 1}, RushCase{"JustUnderOneGem", 54.1, 10, 1},
                                         RushCase{"NotForSale", 30, 0, 0}, RushCase{"PeriodOver", 90, 10, 1}),
                         [](const testing::TestParamInfo<RushCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

TEST(Rush, EndsThePeriodSoTheNextTickRefills) {
    ProducerWorld world;
    auto state = world.NewState(Pebblefen::Data::TileType::ProducerWood, 0);
    state->Supply = 4;
    state->LastRechargeStartTime = world.MinutesAgo(15);
    auto producer = world.Make(Pebblefen::Data::TileType::ProducerWood, 0, state);
    EXPECT_NEAR(producer->GetRechargeProgress(), 0.25f, 1e-5);
    // The rush moves the period to its end, so progress jumps from 15/60 to 1. The tick after it
    // adds a single amount: 4 + 2 = 6.
    producer->RushRecharge();
    EXPECT_NEAR(producer->GetRechargeProgress(), 1.0f, 1e-5);
    world.Run(1);
    EXPECT_EQ(state->Supply, 6);
}

TEST(Rush, WhileRechargeItemsArePendingAddsNothing) {
    ProducerWorld world;
    auto state = world.NewState(Pebblefen::Data::TileType::Flower, 0);
    auto producer = world.Make(Pebblefen::Data::TileType::Flower, 0, state);
    // The rush neither removes the wanted items nor is remembered for later, as the whole period
    // at the end shows.
    producer->RushRecharge();
    world.Run(5);
    EXPECT_EQ(state->Supply, 0);
    producer->TryRemoveRequiredItem(Pebblefen::Data::TileType::Wood, 1);
    producer->TryRemoveRequiredItem(Pebblefen::Data::TileType::Stone, 1);
    world.Run(1);
    EXPECT_EQ(state->Supply, 0);
    // The tolerance of 0.05 minutes is 3 seconds and covers the one second run since the last item
    // arrived.
    EXPECT_NEAR(MinutesLeft(*producer), 60, 0.05) << "the last item starts a whole period";
}

}  // namespace
