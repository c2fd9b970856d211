// The memory monitor: when it reports, what each report carries, and the low-memory warnings.
#include "core/MemoryMonitor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MonitorTestSupport.h"
#include "framework/core/CoreServicesTestSupport.h"

namespace {
using Pebblefen::Core::IDynamicSpriteAtlases;
using Pebblefen::Core::MemoryMonitor;

// Throws for a missing parameter, so a wrong key fails the test by name instead of comparing
// against some default. The result refers to the string inside the event.
const std::string& Value(const CoreTest::SentEvent& event, const std::string& key) {
    for (const auto& [k, v] : event.parameters)
        if (k == key) return v;
    throw std::out_of_range("no parameter " + key + " in " + event.name);
}

// Keeps the order in which the parameters were sent, so the comparisons below also fix that order.
std::vector<std::string> Keys(const CoreTest::SentEvent& event) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : event.parameters) keys.push_back(k);
    return keys;
}

class FakeDynamicAtlases final : public IDynamicSpriteAtlases {
public:
    std::vector<LoadedAtlas> LoadedAtlases() const override { return atlases; }
    std::vector<LoadedAtlas> atlases;
};

class MemoryMonitorTest : public testing::Test {
protected:
    MonitorTest::EngineHarness engine;
    std::shared_ptr<MonitorTest::FakeAtlasCache> atlases = std::make_shared<MonitorTest::FakeAtlasCache>();
    std::shared_ptr<CoreTest::RecordingAnalytics> analytics = std::make_shared<CoreTest::RecordingAnalytics>();
    std::shared_ptr<FakeDynamicAtlases> dynamic = std::make_shared<FakeDynamicAtlases>();
    std::unique_ptr<MemoryMonitor> monitor;

    // Called by the tests and not by the fixture, so that a test can fill the atlases first or, as
    // the last one does, build the monitor differently.
    void Start() {
        monitor = std::make_unique<MemoryMonitor>(analytics, atlases, engine.runtime, engine.device, engine.versioning,
                                                  Di::Optional<IDynamicSpriteAtlases>(dynamic));
        monitor->Initialize();
    }
    // The engine's time has to move before Tick, which reads it. The monitor is ticked by hand
    // here.
    void Frame(double seconds) {
        engine.Frame(seconds);
        monitor->Tick();
    }
};

// The events come in order: cached atlases, streamed atlases, then the total. Sizes are width x
// height x 4 bytes: 64 x 8 gives 2048, 32 x 32 gives 4096 and 16 x 16 gives 1024, together 7168,
// which is 7.00 KB at 1024 bytes each. The sprites add up as 2 + 3 + 1 = 6.
TEST_F(MemoryMonitorTest, TheFirstTickReportsEveryAtlasAndTheTotalAtOnce) {
    atlases->Load("Atlas/MemA", MonitorTest::AtlasOf("MemoryMonitorTest/A", 2, 64, 8));
    atlases->Load("Atlas/MemB", MonitorTest::AtlasOf("MemoryMonitorTest/B", 3, 32, 32));
    dynamic->atlases.emplace_back("World/Cluster1", MonitorTest::AtlasOf("MemoryMonitorTest/Cluster1", 1, 16, 16));
    // An atlas listed without an object is skipped: it sends no event and is not counted, so
    // DynamicAtlasCount is 1.
    dynamic->atlases.emplace_back("World/Missing", nullptr);
    Start();
    Frame(0.5);

    ASSERT_EQ(analytics->events.size(), 4u);
    const auto& a = analytics->events[0];
    EXPECT_EQ(a.name, "MemoryUsage");
    EXPECT_EQ(Keys(a), (std::vector<std::string>{"Type", "Version", "SessionTime", "AtlasName", "MemoryBytes",
                                                 "MemoryFormatted", "SpriteCount", "DeviceModel"}));
    EXPECT_EQ(Value(a, "Type"), "Atlas");
    EXPECT_EQ(Value(a, "Version"), "1.4.2.317_12");
    EXPECT_EQ(Value(a, "SessionTime"), "0");
    EXPECT_EQ(Value(a, "AtlasName"), "Atlas/MemA");
    EXPECT_EQ(Value(a, "MemoryBytes"), "2048");
    EXPECT_EQ(Value(a, "MemoryFormatted"), "2.00 KB");
    EXPECT_EQ(Value(a, "SpriteCount"), "2");
    EXPECT_EQ(Value(a, "DeviceModel"), engine.device->DeviceModel());
    EXPECT_EQ(Value(analytics->events[1], "AtlasName"), "Atlas/MemB");
    EXPECT_EQ(Value(analytics->events[1], "MemoryBytes"), "4096");

    const auto& streamed = analytics->events[2];
    EXPECT_EQ(Value(streamed, "Type"), "DynamicAtlas");
    EXPECT_EQ(Value(streamed, "AtlasName"), "World/Cluster1");
    EXPECT_EQ(Value(streamed, "MemoryBytes"), "1024");

    const auto& total = analytics->events[3];
    EXPECT_EQ(Keys(total), (std::vector<std::string>{"Type", "Version", "SessionTime", "MemoryBytes", "MemoryFormatted",
                                                     "AtlasCount", "DynamicAtlasCount", "SpriteCount", "DeviceModel",
                                                     "SystemMemory", "AppMemoryBytes", "AppMemoryFormatted"}));
    EXPECT_EQ(Value(total, "Type"), "Total");
    EXPECT_EQ(Value(total, "MemoryBytes"), "7168");
    EXPECT_EQ(Value(total, "MemoryFormatted"), "7.00 KB");
    EXPECT_EQ(Value(total, "AtlasCount"), "2");
    EXPECT_EQ(Value(total, "DynamicAtlasCount"), "1");
    EXPECT_EQ(Value(total, "SpriteCount"), "6");
    EXPECT_EQ(Value(total, "SystemMemory"), std::to_string(engine.device->SystemMemorySize()));
    // The program's real memory use differs from run to run, so only its sign can be checked.
    EXPECT_GT(std::stoll(Value(total, "AppMemoryBytes")), 0);
}

TEST_F(MemoryMonitorTest, TheNextReportFollowsAfterThreeHundredSecondsOfGameTime) {
    Start();
    Frame(0.5);  // the first report; this frame's time does not count
    ASSERT_EQ(analytics->events.size(), 1u);
    // With no atlases loaded a report is the single Total event, so the event count is the number
    // of reports. Steps of 1.0 and 0.5 add up exactly in binary, so the sum reaches 300 without a
    // rounding error, and reaching 300 is already enough.
    for (int i = 0; i < 299; ++i) Frame(1.0);
    Frame(0.5);
    EXPECT_EQ(analytics->events.size(), 1u);  // 299.5 s
    Frame(0.5);
    ASSERT_EQ(analytics->events.size(), 2u);  // 300 s
    EXPECT_EQ(Value(analytics->events[1], "SessionTime"), "300");
    Frame(299.0);
    EXPECT_EQ(analytics->events.size(), 2u);  // the interval starts again at the report
}

// The two halves are needed together: 300.5 goes down to 300 and 601.5 goes up to 602. Rounding
// halves up would give 301 for the first, and cutting off the fraction would give 601 for the
// second.
TEST_F(MemoryMonitorTest, SessionTimeRoundsHalvesToTheEvenSecond) {
    Start();
    Frame(0);
    Frame(300.5);
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(Value(analytics->events[1], "SessionTime"), "300");
    Frame(301.0);
    EXPECT_EQ(Value(analytics->events[2], "SessionTime"), "602");  // 601.5
}

TEST_F(MemoryMonitorTest, ALowMemoryWarningAddsUpOnlyWhatWasMeasuredBefore) {
    atlases->Load("Atlas/MemLowA", MonitorTest::AtlasOf("MemoryMonitorTest/LowA", 2, 64, 8));
    Start();
    // The warning is sent during this call, without a tick. Its counts are taken from the atlases
    // loaded now, so they already show 1 atlas and 2 sprites, while the bytes come from the last
    // measurement and are still 0.
    engine.runtime->Application().RaiseLowMemory();  // nothing measured yet
    ASSERT_EQ(analytics->events.size(), 1u);
    const auto& first = analytics->events[0];
    EXPECT_EQ(first.name, "LowMemoryWarning");
    EXPECT_EQ(Keys(first),
              (std::vector<std::string>{"Version", "SessionTime", "WarningCount", "AtlasMemoryBytes",
                                        "AtlasMemoryFormatted", "AtlasCount", "DynamicAtlasCount", "SpriteCount",
                                        "DeviceModel", "SystemMemory", "AppMemoryBytes", "AppMemoryFormatted"}));
    EXPECT_EQ(Value(first, "WarningCount"), "1");
    EXPECT_EQ(Value(first, "AtlasMemoryBytes"), "0");
    EXPECT_EQ(Value(first, "AtlasCount"), "1");
    EXPECT_EQ(Value(first, "SpriteCount"), "2");

    Frame(0.1);  // the first report measures the atlas
    engine.runtime->Application().RaiseLowMemory();
    // The tick above added its own report events, so the new warning is the last event and not the
    // second.
    const auto& second = analytics->events.back();
    EXPECT_EQ(Value(second, "WarningCount"), "2");
    EXPECT_EQ(Value(second, "AtlasMemoryBytes"), "2048");
    EXPECT_EQ(monitor->LowMemoryWarningCount(), 2);
}

TEST_F(MemoryMonitorTest, AfterDisposeWarningsAreNoLongerHeard) {
    Start();
    monitor->Dispose();
    engine.runtime->Application().RaiseLowMemory();
    // The first warning above finds the monitor disposed but still there; the next finds it
    // destroyed. Dispose must therefore have removed the subscription, or the application would
    // call into a dead object.
    monitor.reset();
    engine.runtime->Application().RaiseLowMemory();
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(MemoryMonitorTest, WithoutStreamedAtlasesTheTotalCountsNone) {
    // The last constructor argument is left out, so there is no source of streamed atlases at all.
    // The report still goes out, as a single total with zero counts.
    monitor = std::make_unique<MemoryMonitor>(analytics, atlases, engine.runtime, engine.device, engine.versioning);
    monitor->Initialize();
    Frame(0.1);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(Value(analytics->events[0], "DynamicAtlasCount"), "0");
    EXPECT_EQ(Value(analytics->events[0], "AtlasCount"), "0");
}

}  // namespace
