/*
 * Checks how currency, tile and energy movements are gathered into batches and sent as one event
 * per group. Movements go in through BatchEvent, and a recording command catches what comes out.
 * Batches leave on an explicit flush, on the hundredth movement, on pausing and resuming, and
 * after each minute of game time. Initialize has to run first, and Dispose ends the timed flush
 * and the one on pause.
 */
#include "core/EventAggregator.h"

#include <gtest/gtest.h>

#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "framework/core/AnalyticsTestSupport.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Timers.h"

namespace {
using namespace AnalyticsTest;
using Pebblefen::Core::EventAggregator;
using Pebblefen::Core::PebblefenEvents;
using Pebblefen::Framework::Core::EventParameters;

class RecordingCommand : public Pebblefen::Core::ISendAnalyticsCommand {
public:
    using Pebblefen::Core::ISendAnalyticsCommand::Invoke;
    // Copies the parameters, so later changes by the caller don't alter what was recorded.
    void Invoke(std::string_view eventName, EventParameters& parameters) override {
        sent.push_back({std::string(eventName), parameters});
    }
    void InvokeError(std::string_view, EventParameters*) override {}
    void SetInGrandOpening(bool) override {}
    std::vector<Sent> sent;
};

// The aggregator is declared last because it takes the command, lifecycle and timers above it, and
// is destroyed before them.
class EventAggregatorTest : public ::testing::Test {
protected:
    EventAggregatorTest() {
        runtime.Scenes().CreateScene("Preloader");
        aggregator.Initialize();
    }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    std::shared_ptr<RecordingCommand> command = std::make_shared<RecordingCommand>();
    std::shared_ptr<FakeLifecycle> lifecycle = std::make_shared<FakeLifecycle>();
    std::shared_ptr<Engine::Timers> timers = std::make_shared<Engine::Timers>(runtime);
    EventAggregator aggregator{command, lifecycle, timers};
};

// The credits 5 and 2 for Merge add up to 7 and carry the latest credit balance, 14. The -3 goes
// into a debit of its own with balance 12. That debit came second but is sent last, after the
// credit for Order, which is separate because its reason and transaction differ.
TEST_F(EventAggregatorTest, MovementsAreSummedPerReasonAndTransactionCreditsFirst) {
    aggregator.BatchEvent(PebblefenEvents::CurrencyCredit, "Merge", 5, 15, "None");
    aggregator.BatchEvent(PebblefenEvents::CurrencyCredit, "Merge", -3, 12, "None");
    aggregator.BatchEvent(PebblefenEvents::CurrencyCredit, "Merge", 2, 14, "None");
    aggregator.BatchEvent(PebblefenEvents::CurrencyCredit, "Order", 0, 14, "t-9");
    aggregator.FlushAll();

    ASSERT_EQ(command->sent.size(), 3u);
    EXPECT_EQ(command->sent[0].name, "CurrencyCredit");
    EXPECT_EQ(
        command->sent[0].parameters,
        (EventParameters{
            {"Type", "Credit"}, {"Reason", "Merge"}, {"Balance", "14"}, {"Value", "7"}, {"TransactionId", "None"}}));
    EXPECT_EQ(command->sent[1].Get("Reason"), "Order");  // a zero counts as a credit
    EXPECT_EQ(command->sent[1].Get("Value"), "0");
    EXPECT_EQ(command->sent[2].Get("Type"), "Debit");
    EXPECT_EQ(command->sent[2].Get("Value"), "-3");
    EXPECT_EQ(command->sent[2].Get("Balance"), "12");

    aggregator.FlushAll();  // nothing left
    EXPECT_EQ(command->sent.size(), 3u);
}

// Ninety-nine movements of 1 send nothing. The hundredth is included in the batch it triggers,
// hence the value 100 and a pending count of 0.
TEST_F(EventAggregatorTest, TheHundredthMovementSendsItsBatch) {
    for (int i = 0; i < 99; ++i) aggregator.BatchEvent(PebblefenEvents::TileConsume, "Order", 1, 0, "None");
    EXPECT_TRUE(command->sent.empty());
    aggregator.BatchEvent(PebblefenEvents::TileConsume, "Order", 1, 0, "None");
    ASSERT_EQ(command->sent.size(), 1u);
    EXPECT_EQ(command->sent[0].Get("Value"), "100");
    EXPECT_EQ(aggregator.PendingCount("TileConsume"), 0u);
}

TEST_F(EventAggregatorTest, PausingAndResumingEachFlush) {
    aggregator.BatchEvent(PebblefenEvents::EnergyFlow, "Tap", -1, 9, "None");
    lifecycle->Pause(true);
    aggregator.BatchEvent(PebblefenEvents::EnergyFlow, "Tap", -1, 8, "None");
    lifecycle->Pause(false);
    // One event per change of state: had only pausing flushed, the second movement would still be
    // waiting.
    EXPECT_EQ(command->sent.size(), 2u);
}

TEST_F(EventAggregatorTest, EveryMinuteOfGameTimeAllBatchesGoOut) {
    aggregator.BatchEvent(PebblefenEvents::CurrencyDebit, "Shop", -50, 100, "p-1");
    aggregator.BatchEvent(PebblefenEvents::CurrencyCredit, "Order", 20, 120, "None");
    // 236 frames of 0.25 s are 59 s, just short of the minute. The 8 frames after them reach 61 s,
    // which passes it with a second to spare.
    for (int i = 0; i < 59 * 4; ++i) runtime.RunFrame(0.25);
    EXPECT_TRUE(command->sent.empty());
    for (int i = 0; i < 8; ++i) runtime.RunFrame(0.25);
    ASSERT_EQ(command->sent.size(), 2u);
    EXPECT_EQ(command->sent[0].name, "CurrencyDebit");  // in the order the events first came
    EXPECT_EQ(command->sent[1].name, "CurrencyCredit");
}

// Movements are still accepted after Dispose, but neither the pause nor 70 s of frames sends them.
TEST_F(EventAggregatorTest, DisposingStopsTheTimerAndThePauseFlush) {
    aggregator.Dispose();
    aggregator.BatchEvent(PebblefenEvents::EnergyFlow, "Tap", -1, 9, "None");
    lifecycle->Pause(true);
    for (int i = 0; i < 70 * 4; ++i) runtime.RunFrame(0.25);
    EXPECT_TRUE(command->sent.empty());
}

}  // namespace
