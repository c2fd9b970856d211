// The two boot experiments: which arm a launch draws, the faster loading of the "High" arm and
// its end, and the memory checkpoints of the heap experiment read through a fake meter.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>

#include "framework/ui/AssetLoadQueue.h"
#include "framework/ui/BootHeap.h"
#include "framework/ui/BootLoadingPriority.h"
#include "platform/base/Clock.h"
#include "platform/content/ContentSystem.h"
#include "platform/engine/AppFiles.h"
#include "support/TempFolder.h"

using Pebblefen::Framework::Ui::AssetLoadQueue;
using Pebblefen::Framework::Ui::BootHeap;
using Pebblefen::Framework::Ui::BootLoadingPriority;
using testing::ElementsAre;
using testing::Pair;

namespace {

constexpr long long MB = 1024 * 1024;

// ---- Drawing the arm: the draw against the chance, for both experiments ----

struct ArmCase {
    float draw;
    float chance;
    const char* loadingArm;  // BootLoadingPriority
    const char* heapArm;     // BootHeap
};

class BootArmDraw : public testing::TestWithParam<ArmCase> {};

TEST_P(BootArmDraw, ADrawBelowTheChanceTakesTheExperimentArm) {
    const ArmCase c = GetParam();
    BootLoadingPriority priority;
    BootHeap heap(std::make_shared<Engine::ManualClock>(), [] { return BootHeap::Memory{}; });
    priority.Begin(c.chance, [&] { return c.draw; });
    heap.Begin(c.chance, [&] { return c.draw; });
    EXPECT_EQ(priority.Arm(), c.loadingArm);
    EXPECT_EQ(heap.Arm(), c.heapArm);
}

// Legend: draw, chance, loading arm, heap arm. A draw equal to the chance is not below it.
INSTANTIATE_TEST_SUITE_P(Draws, BootArmDraw,
                         testing::Values(ArmCase{0.10f, 0.5f, "High", "Collect"},
                                         ArmCase{0.50f, 0.5f, "Default", "None"},
                                         ArmCase{0.90f, 0.5f, "Default", "None"},
                                         ArmCase{0.00f, 0.0f, "Default", "None"},
                                         ArmCase{0.99f, 1.0f, "High", "Collect"}));

std::function<float()> Draw(float value) {
    return [value] { return value; };
}

// ---- BootLoadingPriority ----

class BootLoadingPriorityTest : public testing::Test {
protected:
    TestSupport::TempFolder tmp{"boot-priority"};
    Engine::AppFiles files{tmp / "data"};
    Engine::ContentSystem content{tmp / "content", files};
    AssetLoadQueue queue{content, 6};
    // Lent, as the program lends its queue to the app-wide container.
    BootLoadingPriority priority{
        Di::Optional<AssetLoadQueue>(std::shared_ptr<AssetLoadQueue>(std::shared_ptr<void>(), &queue))};
};

TEST_F(BootLoadingPriorityTest, DefaultBeforeAnyDraw) { EXPECT_EQ(priority.Arm(), "Default"); }

TEST_F(BootLoadingPriorityTest, TheHighArmRaisesTheLoadsPerFrameAndEndGivesTheUsualRateBack) {
    priority.Begin(0.5f, Draw(0.2f));
    EXPECT_EQ(queue.LoadsPerFrame(), BootLoadingPriority::HighLoadsPerFrame);

    priority.End();
    EXPECT_EQ(queue.LoadsPerFrame(), 6);
    EXPECT_EQ(priority.Arm(), "High");  // the arm stays for the analytics summary
}

TEST_F(BootLoadingPriorityTest, TheDefaultArmLeavesTheRateAndEndDoesNothing) {
    priority.Begin(0.5f, Draw(0.7f));
    EXPECT_EQ(queue.LoadsPerFrame(), 6);
    queue.SetLoadsPerFrame(3);
    priority.End();
    EXPECT_EQ(queue.LoadsPerFrame(), 3);
}

TEST_F(BootLoadingPriorityTest, ASecondBeginWhileARateIsRememberedDrawsNothing) {
    // A restart of the boot before the world loaded: the same service begins again.
    priority.Begin(1.0f, Draw(0.0f));
    int draws = 0;
    priority.Begin(0.0f, [&] {
        ++draws;
        return 0.9f;
    });
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(priority.Arm(), "High");
    EXPECT_EQ(queue.LoadsPerFrame(), BootLoadingPriority::HighLoadsPerFrame);

    // One End restores the rate from before the first Begin, not the raised one.
    priority.End();
    EXPECT_EQ(queue.LoadsPerFrame(), 6);

    // Once restored, the next boot draws again.
    priority.Begin(0.0f, Draw(0.9f));
    EXPECT_EQ(priority.Arm(), "Default");
}

TEST_F(BootLoadingPriorityTest, WithoutAQueueTheDrawStillHappensAndEndIsHarmless) {
    BootLoadingPriority alone;
    alone.Begin(0.5f, Draw(0.1f));
    EXPECT_EQ(alone.Arm(), "High");
    alone.End();
    alone.End();
    EXPECT_EQ(queue.LoadsPerFrame(), 6);
}

// ---- BootHeap ----

class BootHeapTest : public testing::Test {
protected:
    // The meter answers these in turn and keeps the last one.
    void Readings(std::initializer_list<BootHeap::Memory> memories) { readings.assign(memories); }

    std::deque<BootHeap::Memory> readings;
    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    BootHeap heap{clock, [this] {
                      BootHeap::Memory m = readings.empty() ? BootHeap::Memory{} : readings.front();
                      if (readings.size() > 1) readings.pop_front();
                      return m;
                  }};
};

TEST_F(BootHeapTest, NoneBeforeAnyDraw) { EXPECT_EQ(heap.Arm(), "None"); }

TEST_F(BootHeapTest, ACheckpointBeforeBeginIsRecordedToo) {
    Readings({{3 * MB, 2 * MB}});
    heap.Checkpoint("Early", true);
    EXPECT_THAT(heap.End(), ElementsAre(Pair("Arm", "None"), Pair("Early", "3/2")));
}

TEST_F(BootHeapTest, BeginRecordsConfigAndCheckpointsGiveWholeMegabytesOfHeapAndUsed) {
    // 100.99 MB and just under 64 MB: whole megabytes, rounded down.
    Readings({{100 * MB + MB * 99 / 100, 64 * MB - 1}, {512 * MB, 200 * MB}});
    heap.Begin(0.5f, Draw(0.9f));
    heap.Checkpoint("WorldLoaded", false);

    EXPECT_THAT(heap.End(), ElementsAre(Pair("Arm", "None"), Pair("Config", "100/63"), Pair("WorldLoaded", "512/200")));
}

TEST_F(BootHeapTest, TheNoneArmNeverCollectsEvenWhereTheCheckpointAsks) {
    Readings({{10 * MB, 8 * MB}});
    heap.Begin(0.5f, Draw(0.9f));
    heap.Checkpoint("Preload", true);
    EXPECT_EQ(heap.End().at("Preload"), "10/8");
}

TEST_F(BootHeapTest, TheCollectArmAppendsTheUsedSizeAfterCollectingAndTheMillisecondsOfTheClock) {
    Readings({{40 * MB, 30 * MB}, {48 * MB, 36 * MB}, {48 * MB, 20 * MB}, {48 * MB, 20 * MB}});
    heap.Begin(0.5f, Draw(0.1f));
    ASSERT_EQ(heap.Arm(), "Collect");
    heap.Checkpoint("Preload", true);
    heap.Checkpoint("World", false);

    auto summary = heap.End();
    EXPECT_EQ(summary.at("Arm"), "Collect");
    EXPECT_EQ(summary.at("Config"), "40/30");        // Begin's checkpoint does not collect
    EXPECT_EQ(summary.at("Preload"), "48/36/20/0");  // the clock did not move
    EXPECT_EQ(summary.at("World"), "48/20");
}

TEST_F(BootHeapTest, EndClearsThePhasesAndBeginStartsAfresh) {
    Readings({{MB, MB}});
    heap.Begin(0.5f, Draw(0.9f));
    heap.Checkpoint("Preload", false);
    ASSERT_EQ(heap.End().size(), 3u);

    EXPECT_THAT(heap.End(), ElementsAre(Pair("Arm", "None")));

    heap.Checkpoint("Stale", false);
    heap.Begin(0.5f, Draw(0.9f));
    EXPECT_THAT(heap.End(), ElementsAre(Pair("Arm", "None"), Pair("Config", "1/1")));
}

TEST_F(BootHeapTest, ARepeatedPhaseKeepsItsLatestReading) {
    Readings({{MB, MB}, {2 * MB, 2 * MB}});
    heap.Begin(0.5f, Draw(0.9f));
    heap.Checkpoint("Config", false);
    EXPECT_EQ(heap.End().at("Config"), "2/2");
}

TEST(BootHeapMeter, WithoutAFakeTheProcessMemoryIsRead) {
    BootHeap heap(std::make_shared<Engine::SystemClock>());
    const auto m = heap.Measure();
    EXPECT_GT(m.usedBytes, 0);
    EXPECT_GE(m.heapBytes, m.usedBytes);
}

}  // namespace
