// The two boot experiments: which arm a launch draws, the faster loading of the "High" arm and
// its end, and the memory checkpoints of the heap experiment read through a fake meter.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>

#include "platform/content/ContentSystem.h"
#include "platform/engine/AppFiles.h"
#include "support/TempFolder.h"
#include "ui/framework/AssetLoadQueue.h"
#include "ui/framework/BootHeap.h"
#include "ui/framework/BootLoadingPriority.h"

using Tesk::Core::System::AssetLoadQueue;
using Tesk::Core::System::BootHeap;
using Tesk::Core::System::BootLoadingPriority;
using testing::ElementsAre;
using testing::MatchesRegex;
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

class BootArmDraw : public testing::TestWithParam<ArmCase> {
protected:
    void TearDown() override {
        BootLoadingPriority::Reset();
        BootHeap::SetMeter({});
        BootHeap::End();
    }
};

TEST_P(BootArmDraw, ADrawBelowTheChanceTakesTheExperimentArm) {
    const ArmCase c = GetParam();
    BootHeap::SetMeter([] { return BootHeap::Memory{}; });
    BootLoadingPriority::Begin(c.chance, [&] { return c.draw; });
    BootHeap::Begin(c.chance, [&] { return c.draw; });
    EXPECT_EQ(BootLoadingPriority::Arm(), c.loadingArm);
    EXPECT_EQ(BootHeap::Arm(), c.heapArm);
}

// Legend: draw, chance, loading arm, heap arm. A draw equal to the chance is not below it.
INSTANTIATE_TEST_SUITE_P(Draws, BootArmDraw,
                         testing::Values(ArmCase{0.10f, 0.5f, "High", "Collect"},
                                         ArmCase{0.50f, 0.5f, "Default", "None"},
                                         ArmCase{0.90f, 0.5f, "Default", "None"},
                                         ArmCase{0.00f, 0.0f, "Default", "None"},
                                         ArmCase{0.99f, 1.0f, "High", "Collect"}));

// ---- BootLoadingPriority ----

class BootLoadingPriorityTest : public testing::Test {
protected:
    void SetUp() override {
        BootLoadingPriority::Reset();
        BootLoadingPriority::SetQueue(&queue);
    }
    void TearDown() override {
        BootLoadingPriority::Reset();
        BootLoadingPriority::SetQueue(nullptr);
    }
    static std::function<float()> Draw(float value) {
        return [value] { return value; };
    }

    TestSupport::TempFolder tmp{"boot-priority"};
    Engine::AppFiles files{tmp / "data"};
    Engine::ContentSystem content{tmp / "content", files};
    AssetLoadQueue queue{content, 6};
};

TEST_F(BootLoadingPriorityTest, DefaultBeforeAnyDraw) { EXPECT_EQ(BootLoadingPriority::Arm(), "Default"); }

TEST_F(BootLoadingPriorityTest, TheHighArmRaisesTheLoadsPerFrameAndEndGivesTheUsualRateBack) {
    BootLoadingPriority::Begin(0.5f, Draw(0.2f));
    EXPECT_EQ(queue.LoadsPerFrame(), BootLoadingPriority::HighLoadsPerFrame);

    BootLoadingPriority::End();
    EXPECT_EQ(queue.LoadsPerFrame(), 6);
    EXPECT_EQ(BootLoadingPriority::Arm(), "High");  // the arm stays for the analytics summary
}

TEST_F(BootLoadingPriorityTest, TheDefaultArmLeavesTheRateAndEndDoesNothing) {
    BootLoadingPriority::Begin(0.5f, Draw(0.7f));
    EXPECT_EQ(queue.LoadsPerFrame(), 6);
    queue.SetLoadsPerFrame(3);
    BootLoadingPriority::End();
    EXPECT_EQ(queue.LoadsPerFrame(), 3);
}

TEST_F(BootLoadingPriorityTest, ASecondBeginWhileARateIsRememberedDrawsNothing) {
    BootLoadingPriority::Begin(1.0f, Draw(0.0f));
    int draws = 0;
    BootLoadingPriority::Begin(0.0f, [&] {
        ++draws;
        return 0.9f;
    });
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(BootLoadingPriority::Arm(), "High");
    EXPECT_EQ(queue.LoadsPerFrame(), BootLoadingPriority::HighLoadsPerFrame);

    // One End restores the rate from before the first Begin, not the raised one.
    BootLoadingPriority::End();
    EXPECT_EQ(queue.LoadsPerFrame(), 6);

    // Once restored, the next boot draws again.
    BootLoadingPriority::Begin(0.0f, Draw(0.9f));
    EXPECT_EQ(BootLoadingPriority::Arm(), "Default");
}

TEST_F(BootLoadingPriorityTest, WithoutAQueueTheDrawStillHappensAndEndIsHarmless) {
    BootLoadingPriority::SetQueue(nullptr);
    BootLoadingPriority::Begin(0.5f, Draw(0.1f));
    EXPECT_EQ(BootLoadingPriority::Arm(), "High");
    BootLoadingPriority::End();

    BootLoadingPriority::SetQueue(&queue);
    BootLoadingPriority::End();
    EXPECT_EQ(queue.LoadsPerFrame(), 6);
}

// ---- BootHeap ----

class BootHeapTest : public testing::Test {
protected:
    void SetUp() override {
        // Every test starts as a launch that has drawn "None" and recorded nothing.
        BootHeap::SetMeter([] { return BootHeap::Memory{}; });
        BootHeap::Begin(0.0f, Draw(0.5f));
        BootHeap::End();
        BootHeap::SetMeter([this] {
            BootHeap::Memory m = readings.empty() ? BootHeap::Memory{} : readings.front();
            if (readings.size() > 1) readings.pop_front();
            return m;
        });
    }
    void TearDown() override {
        BootHeap::SetMeter({});
        BootHeap::End();
    }
    // The meter answers these in turn and keeps the last one.
    void Readings(std::initializer_list<BootHeap::Memory> memories) { readings.assign(memories); }
    static std::function<float()> Draw(float value) {
        return [value] { return value; };
    }

    std::deque<BootHeap::Memory> readings;
};

// A fresh process, so that no draw of another test is seen: the child runs this test alone.
TEST(BootHeapDeathTest, NoneBeforeAnyDraw) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(BootHeap::Arm() == "None" ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST_F(BootHeapTest, ACheckpointBeforeBeginIsRecordedToo) {
    Readings({{3 * MB, 2 * MB}});
    BootHeap::Checkpoint("Early", true);
    EXPECT_THAT(BootHeap::End(), ElementsAre(Pair("Arm", "None"), Pair("Early", "3/2")));
}

TEST_F(BootHeapTest, BeginRecordsConfigAndCheckpointsGiveWholeMegabytesOfHeapAndUsed) {
    // 100.99 MB and just under 64 MB: whole megabytes, rounded down.
    Readings({{100 * MB + MB * 99 / 100, 64 * MB - 1}, {512 * MB, 200 * MB}});
    BootHeap::Begin(0.5f, Draw(0.9f));
    BootHeap::Checkpoint("WorldLoaded", false);

    EXPECT_THAT(BootHeap::End(), ElementsAre(Pair("Arm", "None"), Pair("Config", "100/63"), Pair("WorldLoaded", "512/200")));
}

TEST_F(BootHeapTest, TheNoneArmNeverCollectsEvenWhereTheCheckpointAsks) {
    Readings({{10 * MB, 8 * MB}});
    BootHeap::Begin(0.5f, Draw(0.9f));
    BootHeap::Checkpoint("Preload", true);
    EXPECT_EQ(BootHeap::End().at("Preload"), "10/8");
}

TEST_F(BootHeapTest, TheCollectArmAppendsTheUsedSizeAfterCollectingAndTheMilliseconds) {
    Readings({{40 * MB, 30 * MB}, {48 * MB, 36 * MB}, {48 * MB, 20 * MB}, {48 * MB, 20 * MB}});
    BootHeap::Begin(0.5f, Draw(0.1f));
    ASSERT_EQ(BootHeap::Arm(), "Collect");
    BootHeap::Checkpoint("Preload", true);
    BootHeap::Checkpoint("World", false);

    auto summary = BootHeap::End();
    EXPECT_EQ(summary.at("Arm"), "Collect");
    EXPECT_EQ(summary.at("Config"), "40/30");  // Begin's checkpoint does not collect
    EXPECT_THAT(summary.at("Preload"), MatchesRegex("48/36/20/[0-9]+"));
    EXPECT_EQ(summary.at("World"), "48/20");
}

TEST_F(BootHeapTest, EndClearsThePhasesAndBeginStartsAfresh) {
    Readings({{MB, MB}});
    BootHeap::Begin(0.5f, Draw(0.9f));
    BootHeap::Checkpoint("Preload", false);
    ASSERT_EQ(BootHeap::End().size(), 3u);

    EXPECT_THAT(BootHeap::End(), ElementsAre(Pair("Arm", "None")));

    BootHeap::Checkpoint("Stale", false);
    BootHeap::Begin(0.5f, Draw(0.9f));
    EXPECT_THAT(BootHeap::End(), ElementsAre(Pair("Arm", "None"), Pair("Config", "1/1")));
}

TEST_F(BootHeapTest, ARepeatedPhaseKeepsItsLatestReading) {
    Readings({{MB, MB}, {2 * MB, 2 * MB}});
    BootHeap::Begin(0.5f, Draw(0.9f));
    BootHeap::Checkpoint("Config", false);
    EXPECT_EQ(BootHeap::End().at("Config"), "2/2");
}

TEST(BootHeapMeter, WithoutAFakeTheProcessMemoryIsRead) {
    BootHeap::SetMeter({});
    const auto m = BootHeap::Measure();
    EXPECT_GT(m.usedBytes, 0);
    EXPECT_GE(m.heapBytes, m.usedBytes);
}

}  // namespace
