// The frame-time monitor: which devices sample, how frames fill the histogram, and the minute
// reports.
#include "core/PerformanceMonitor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MonitorTestSupport.h"
#include "framework/core/CoreServicesTestSupport.h"
#include "framework/core/IntervalTimers.h"
#include "framework/core/Versioning.h"
#include "platform/base/RandomSource.h"
#include "platform/tween/Timers.h"

namespace {
using Pebblefen::Core::PerformanceMonitor;

// The base fake supplies perfMonEnabled and perfMonChance. Tests that set only the draw rely on
// its defaults, under which a draw of 0 samples and one of 0.9 does not.
class Settings final : public CoreTest::FakeCoreServerSettings {
public:
    std::string PerfMonDeviceOverrides() override { return overrides; }
    std::string overrides;
};

// Replaces chance by a fixed point of the asked range: `draw` 0 gives min, 1 gives max, and over 0
// to 1 the result is `draw` itself. Whole-number draws return min.
class FixedDraw final : public Engine::IRandomSource {
public:
    float RangeInclusive(float min, float max) override { return min + (max - min) * draw; }
    int Range(int min, int) override { return min; }
    float draw = 0.5f;
};

// Holds the monitor's collaborators, but no monitor until Start, so a test can set the draw and
// the settings first. The order of the members matters: the timers are built on the engine's
// runtime and the intervals on the timers, while the monitor, declared last, is destroyed before
// all of them.
class PerformanceMonitorTest : public testing::Test {
protected:
    MonitorTest::EngineHarness engine;
    std::shared_ptr<Engine::Timers> timers = std::make_shared<Engine::Timers>(*engine.runtime);
    std::shared_ptr<Pebblefen::Framework::Core::IntervalTimers> intervals =
        std::make_shared<Pebblefen::Framework::Core::IntervalTimers>(timers);
    std::shared_ptr<CoreTest::RecordingAnalytics> analytics = std::make_shared<CoreTest::RecordingAnalytics>();
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<FixedDraw> random = std::make_shared<FixedDraw>();
    std::unique_ptr<PerformanceMonitor> monitor;

    void Start() {
        monitor = std::make_unique<PerformanceMonitor>(analytics, intervals, settings, engine.runtime, engine.device,
                                                       random, engine.versioning);
        monitor->Initialize();
    }
    // The runtime runs the frame before the monitor ticks, so the tick sees the length of the
    // frame just run. Nothing else ticks the monitor here.
    void Frame(double seconds) {
        engine.Frame(seconds);
        monitor->Tick();
    }
};

// enabled | chance | draw | overrides (DEVICE = this device's model) | samples
struct SamplingCase {
    bool enabled;
    float chance;
    float draw;
    std::string overrides;
    bool samples;
};

// Takes the parameter through WithParamInterface because the base fixture already derives from
// testing::Test; TestWithParam would bring in a second one.
class PerformanceSamplingTest : public PerformanceMonitorTest, public testing::WithParamInterface<SamplingCase> {};

TEST_P(PerformanceSamplingTest, SamplesWhenTheDrawFallsBelowTheChanceOrTheDeviceIsListed) {
    const auto& c = GetParam();
    settings->perfMonEnabled = c.enabled;
    settings->perfMonChance = c.chance;
    random->draw = c.draw;
    settings->overrides = c.overrides;
    // The model is known only at run time, so the table writes DEVICE and its first occurrence, 6
    // characters long, is swapped for the real name before the monitor starts.
    if (auto at = settings->overrides.find("DEVICE"); at != std::string::npos)
        settings->overrides.replace(at, 6, engine.device->DeviceModel());
    Start();
    EXPECT_EQ(monitor->IsEnabled(), c.samples);
}

// The listed rows use a chance of 0 with the switch off, so only the override list can turn
// sampling on. Entries must match the model exactly: a leading space is enough to miss it, and the
// empty entries in "Pixel 7,," match nothing.
INSTANTIATE_TEST_SUITE_P(Devices, PerformanceSamplingTest,
                         testing::Values(SamplingCase{true, 0.05f, 0.01f, "", true},  // drawn
                                         SamplingCase{true, 0.05f, 0.05f, "",
                                                      false},  // the draw must lie strictly below
                                         SamplingCase{true, 0.05f, 0.90f, "", false},       // not drawn
                                         SamplingCase{false, 1.0f, 0.01f, "", false},       // switched off
                                         SamplingCase{false, 0.0f, 0.90f, "DEVICE", true},  // listed: always
                                         SamplingCase{false, 0.0f, 0.90f, "Pixel 7,DEVICE", true},
                                         SamplingCase{false, 0.0f, 0.90f, " DEVICE", false},  // nothing is trimmed
                                         SamplingCase{false, 0.0f, 0.90f, "Pixel 7,,", false}));

TEST_F(PerformanceMonitorTest, AMinuteOfEqualFramesSendsOneEventWithTheWholeMilliseconds) {
    random->draw = 0.0f;
    Start();
    // 100 frames of 16.9 ms are only 1.69 s of game time, so no minute passes by itself and the
    // test raises it by hand. The milliseconds are cut, not rounded: 16.9 counts as 16.
    for (int i = 0; i < 100; ++i) Frame(0.0169);
    EXPECT_TRUE(analytics->events.empty());
    intervals->OneMinute();

    ASSERT_EQ(analytics->events.size(), 1u);
    const auto& sent = analytics->events[0];
    EXPECT_EQ(sent.name, "Performance");
    // The parameters are a list of pairs, so this comparison fixes their order as well as their
    // values.
    EXPECT_EQ(sent.parameters, (Pebblefen::Framework::Core::EventParameters{
                                   {"Version", "1.4.2.317_12"},
                                   {"FrameTime", "16"},
                                   {"Count", "100"},
                                   {"DeviceModel", engine.device->DeviceModel()},
                                   {"SystemMemory", std::to_string(engine.device->SystemMemorySize())},
                                   {"MaxTextureSize", "0"},
                                   {"GraphicsDeviceName", ""},
                                   {"ProcessorFreq", "0"},
                                   {"ProcessorCount", std::to_string(engine.device->ProcessorCount())}}));
    // Sending clears the histogram, so each minute reports only its own frames.
    EXPECT_TRUE(monitor->Histogram().empty());
    intervals->OneMinute();
    EXPECT_EQ(analytics->events.size(), 1u);  // an empty minute sends nothing
}

TEST_F(PerformanceMonitorTest, EachFrameCountsUnderItsOwnDurationInAscendingOrder) {
    random->draw = 0.0f;
    Start();
    // The durations lie well off whole milliseconds, so floating-point error cannot move a frame
    // to a neighbouring entry. 33.5 and 33.4 ms both cut to 33 and share one entry with a count of
    // 2.
    for (double seconds : {0.0335, 0.0169, 0.0155, 0.0334, 0.1005}) Frame(seconds);
    EXPECT_EQ(monitor->Histogram(), (std::map<int, std::int64_t>{{15, 1}, {16, 1}, {33, 2}, {100, 1}}));
    intervals->OneMinute();
    std::vector<std::string> times;
    // Reads by position: parameter 1 is FrameTime and 2 is Count, as in the full event checked
    // above. Each distinct duration is an event of its own.
    for (const auto& e : analytics->events) times.push_back(e.parameters[1].second + "x" + e.parameters[2].second);
    EXPECT_EQ(times, (std::vector<std::string>{"15x1", "16x1", "33x2", "100x1"}));
}

TEST_F(PerformanceMonitorTest, ADeviceThatDoesNotSampleRecordsAndSendsNothing) {
    random->draw = 0.9f;
    Start();
    Frame(0.02);
    intervals->OneMinute();
    EXPECT_TRUE(monitor->Histogram().empty());
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(PerformanceMonitorTest, OnceDisposedTheMinuteNoLongerReachesIt) {
    random->draw = 0.0f;
    Start();
    // Records a frame first: an empty histogram sends nothing anyway, so without it the test would
    // pass even if the minute still reached the monitor.
    Frame(0.02);
    monitor->Dispose();
    // The first minute comes while the disposed monitor still exists, the second after it is
    // destroyed. A subscription left behind would send an event in the first and call into a dead
    // object in the second.
    intervals->OneMinute();
    monitor.reset();
    intervals->OneMinute();
    EXPECT_TRUE(analytics->events.empty());
}

}  // namespace
