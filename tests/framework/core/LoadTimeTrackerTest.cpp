// The load-time tracker: which launches it times, what the start and end reports carry, and
// how unbalanced calls are logged.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreServicesTestSupport.h"
#include "framework/core/LoadTimeTracker.h"
#include "platform/engine/ServiceTestSupport.h"

using Pebblefen::Framework::Core::DeviceReport;
using Pebblefen::Framework::Core::EventParameters;
using Pebblefen::Framework::Core::LoadTimeTracker;

namespace {

// Builds a tracker from recording fakes. Time and the random draw come in as functions that read
// the members now and draw, so a test sets a step's length by adding to now instead of waiting.
class LoadTimeTrackerTest : public ::testing::Test {
protected:
    std::shared_ptr<CoreTest::RecordingAnalytics> analytics = std::make_shared<CoreTest::RecordingAnalytics>();
    std::shared_ptr<CoreTest::FakeCoreServerSettings> settings = std::make_shared<CoreTest::FakeCoreServerSettings>();
    ServiceTest::LogCapture log;
    double now = 50.0;  // monotonic seconds
    // Tests that leave this alone expect their launch to be timed, so it must stay below the
    // default chance in the settings fake.
    double draw = 0.01;
    DeviceReport device{"LENOVO 20XW", 15842, 0, "", 0, 8};

    // Returns a tracker that is already initialised. Tests that change the settings or the draw do
    // so before calling this, so the tracker sees the new values from the start. The functions
    // capture the fixture, so the tracker must not outlive it.
    std::unique_ptr<LoadTimeTracker> Tracker() {
        auto tracker = std::make_unique<LoadTimeTracker>(
            analytics, settings, [this] { return now; }, device, [this] { return draw; },
            [] { return std::string("1.4.2.317_12"); });
        tracker->Initialize();
        return tracker;
    }
};

TEST_F(LoadTimeTrackerTest, ATimedStepReportsItsStartAndItsEndWithTheDeviceFacts) {
    auto tracker = Tracker();
    tracker->StartEvent("AssetLoad");
    // The duration is written with two decimals, so 1.234 seconds is reported as 1.23.
    now += 1.234;
    tracker->EndEvent("AssetLoad");

    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[0].name, "LoadTimeStart");
    EXPECT_EQ(analytics->events[0].parameters, (EventParameters{{"Step", "AssetLoad"}}));
    EXPECT_EQ(analytics->events[1].name, "LoadTimeEnd");
    // The parameters are compared in order, and other tests read the duration by its position,
    // index 1. The start report carries just the step; the device facts go with the end. A figure
    // of 0 is still sent, not left out.
    EXPECT_EQ(analytics->events[1].parameters, (EventParameters{{"Step", "AssetLoad"},
                                                                {"Duration", "1.23"},
                                                                {"Version", "1.4.2.317_12"},
                                                                {"DeviceModel", "LENOVO 20XW"},
                                                                {"SystemMemory", "15842"},
                                                                {"MaxTextureSize", "0"},
                                                                {"GraphicsDeviceName", ""},
                                                                {"ProcessorFreq", "0"},
                                                                {"ProcessorCount", "8"}}));
}

TEST_F(LoadTimeTrackerTest, WhenTurnedOffNothingIsSentOrLogged) {
    settings->perfMonEnabled = false;
    auto tracker = Tracker();
    tracker->StartEvent("Bootstrap");
    // The repeated start and the end without a start would log a warning and an error if the
    // tracker were on. Turned off, it must not even check for them.
    tracker->StartEvent("Bootstrap");
    tracker->EndEvent("Bootstrap");
    tracker->EndEvent("Never");
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LoadTimeTrackerTest, ASecondStartWarnsOnceAndKeepsTheFirstStart) {
    auto tracker = Tracker();
    tracker->StartEvent("AssetLoad");
    now += 1.0;
    // The first start is at 50 and this one at 51. Ending at 52 gives 2.00, whereas a restart
    // would give 1.00. The repeated start also sends no report, so there are two events in all.
    tracker->StartEvent("AssetLoad");
    now += 1.0;
    tracker->EndEvent("AssetLoad");

    ASSERT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    EXPECT_EQ(log.Entries().front().message, "Already found start event for key AssetLoad");
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[1].parameters.at(1).second, "2.00");
}

TEST_F(LoadTimeTrackerTest, AnEndedStepCanBeTimedAgainAndASecondEndIsAnError) {
    auto tracker = Tracker();
    tracker->StartEvent("LoadWorld");
    tracker->EndEvent("LoadWorld");
    // The first end cleared the stored start, so this one finds none: it logs an error and sends
    // nothing, which the four names below confirm.
    tracker->EndEvent("LoadWorld");
    ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Entries().back().message, "No start event found for key LoadWorld");

    tracker->StartEvent("LoadWorld");
    now += 0.5;
    tracker->EndEvent("LoadWorld");
    EXPECT_EQ(analytics->Names(),
              (std::vector<std::string>{"LoadTimeStart", "LoadTimeEnd", "LoadTimeStart", "LoadTimeEnd"}));
    // Half a second is measured from the new start, so nothing of the first timing is carried
    // over.
    EXPECT_EQ(analytics->events.back().parameters.at(1).second, "0.50");
}

// Which launches are timed: the switch, the chance and the launch's draw.
struct SampleCase {
    bool enabled;
    float chance;
    double draw;
    bool timed;
};

// Combines the fixture's fakes with a table row, so each case builds its own tracker as a separate
// launch.
class LoadTimeSampleTest : public LoadTimeTrackerTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(LoadTimeSampleTest, TimesOnlyLaunchesWhoseDrawIsBelowTheChance) {
    const auto& c = GetParam();
    settings->perfMonEnabled = c.enabled;
    settings->perfMonChance = c.chance;
    draw = c.draw;
    auto tracker = Tracker();
    EXPECT_EQ(tracker->IsEnabled(), c.timed);
    tracker->StartEvent("Bootstrap");
    // The step is not ended, so a timed launch has sent exactly its start report and an untimed
    // one nothing.
    EXPECT_EQ(analytics->events.size(), c.timed ? 1u : 0u);
}

// The second row also fixes the precision of the comparison. Widened to double, 0.05f is about
// 0.0500000007, which is above a draw of 0.05, so comparing as doubles would time that launch; as
// floats the two are equal and it is not timed. The row with 0.0 for both shows again that the
// draw must be strictly below the chance. The last row has a chance of 1 and still is not timed,
// as the switch overrules it.
INSTANTIATE_TEST_SUITE_P(Draws, LoadTimeSampleTest,
                         ::testing::Values(SampleCase{true, 0.05f, 0.01, true},   // one launch in twenty
                                           SampleCase{true, 0.05f, 0.05, false},  // not below the chance
                                           SampleCase{true, 0.05f, 0.7, false},
                                           SampleCase{true, 1.0f, 0.999, true},    // every launch
                                           SampleCase{true, 0.0f, 0.0, false},     // none
                                           SampleCase{false, 1.0f, 0.0, false}));  // switched off

}  // namespace
