/*
 * Checks how a list of command-line words becomes an options object, and the exact wording of the
 * refusal when it cannot. The plain tests pass a whole list to ParseAppOptions and read the fields
 * of the object it returns, including those left at their defaults. The parameterized suite at the
 * end passes lists that must throw UsageError and compares the message. Each call gets its own
 * list and result, so no test depends on another having run.
 */
#include "startup/AppOptions.h"

#include <gtest/gtest.h>

using Pebblefen::Startup::ParseAppOptions;
using Pebblefen::Startup::UsageError;

TEST(AppOptions, ReadsEveryFlag) {
    auto o = Pebblefen::Startup::ParseAppOptions(
        {"--headless", "--data-dir", "/tmp/d",  "--server-dir", "/tmp/s", "--content",   "c",     "--fixed-dt",
         "0.02",       "--frames",   "120",     "--screenshot", "s.png",  "--script",    "a.txt", "--scene",
         "UiGallery",  "--size",     "300x400", "--seed",       "42",     "--log-level", "info"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.serverDir, "/tmp/s");
    EXPECT_EQ(o.contentDir, "c");
    // An assertion that stops the test here, because the next line dereferences the optional.
    ASSERT_TRUE(o.fixedDt);
    EXPECT_DOUBLE_EQ(*o.fixedDt, 0.02);
    EXPECT_EQ(o.frames, 120u);
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.script, "a.txt");
    EXPECT_EQ(o.firstScene, "UiGallery");
    // The one size word is split at the x: 300 before it is the width, 400 after it the height.
    EXPECT_EQ(o.width, 300);
    EXPECT_EQ(o.height, 400);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.logLevel, Engine::LogLevel::Info);
}

TEST(AppOptions, ASteppedClockStartsAtAMomentOrContinues) {
    auto at = ParseAppOptions({"--fixed-dt", "0.02", "--clock", "1800000000"});
    EXPECT_TRUE(at.steppedClock);
    EXPECT_EQ(at.clockStart, 1'800'000'000);
    // The flags come in the other order here, so the rule that a clock needs a fixed step has to
    // be judged on the whole list, not while reading --clock.
    auto continued = ParseAppOptions({"--clock", "continue", "--fixed-dt", "0.02"});
    EXPECT_TRUE(continued.steppedClock);
    // Continuing is expressed as a stepped clock with no start moment; a start of zero would be a
    // different request.
    EXPECT_FALSE(continued.clockStart);
    EXPECT_FALSE(ParseAppOptions({}).steppedClock) << "the system's time unless asked";
}

TEST(AppOptions, TheNotificationPermissionAnswersAsAskedAfterItsFrames) {
    // Zero is a valid wait and must not be mistaken for a missing value, which would give the
    // default of 30.
    auto denied = ParseAppOptions({"--notification-permission", "deny", "--notification-wait", "0"});
    EXPECT_FALSE(denied.notificationPermissionGranted);
    EXPECT_EQ(denied.notificationPermissionFrames, 0);
    auto byDefault = ParseAppOptions({});
    EXPECT_TRUE(byDefault.notificationPermissionGranted);
    EXPECT_EQ(byDefault.notificationPermissionFrames, 30);
}

TEST(AppOptions, DefaultsOpenTheBootSceneInAWindow) {
    auto o = Pebblefen::Startup::ParseAppOptions({});
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.firstScene, "Bootstrap");
    EXPECT_FALSE(o.fixedDt);
    EXPECT_EQ(o.frames, 0u);
    EXPECT_FALSE(o.seed);
    EXPECT_EQ(o.logLevel, Engine::LogLevel::Error) << "the log prints errors, as a player's game runs";
}

// Each case pairs an argument list with the full message it must produce.
class BadOptions : public ::testing::TestWithParam<std::pair<std::vector<std::string>, const char*>> {};
TEST_P(BadOptions, AreNamed) {
    try {
        Pebblefen::Startup::ParseAppOptions(GetParam().first);
        // Reached only when the bad list was accepted.
        FAIL();
    } catch (const UsageError& e) {
        // Compares the characters; a plain equality check on two C strings would compare their
        // addresses.
        EXPECT_STREQ(e.what(), GetParam().second);
    }
}
// Several cases sit on an edge: 100001 is one frame over the limit, and 253402300800 is the first
// second of the year 10000 in UTC. The bad clock values come with a valid --fixed-dt, so the
// complaint is about the value and not the missing step.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadOptions,
    ::testing::Values(std::make_pair(std::vector<std::string>{"--fixed-dt", "0"},
                                     "--fixed-dt takes a positive number of seconds, not '0'"),
                      std::make_pair(std::vector<std::string>{"--fixed-dt", "nan"},
                                     "--fixed-dt takes a positive number of seconds, not 'nan'"),
                      std::make_pair(std::vector<std::string>{"--frames", "-1"},
                                     "--frames takes a whole number, not '-1'"),
                      std::make_pair(std::vector<std::string>{"--script"}, "--script needs a value"),
                      std::make_pair(std::vector<std::string>{"--notification-permission", "maybe"},
                                     "--notification-permission takes allow or deny, not 'maybe'"),
                      std::make_pair(std::vector<std::string>{"--notification-wait", "100001"},
                                     "--notification-wait is longer than 100000 frames"),
                      std::make_pair(std::vector<std::string>{"--log-level", "loud"},
                                     "--log-level takes info, warning, error or exception, not 'loud'"),
                      std::make_pair(std::vector<std::string>{"--clock", "1800000000"},
                                     "--clock needs --fixed-dt: its time moves by the frames' step"),
                      std::make_pair(std::vector<std::string>{"--fixed-dt", "0.02", "--clock", "soon"},
                                     "--clock takes a whole number, not 'soon'"),
                      std::make_pair(std::vector<std::string>{"--fixed-dt", "0.02", "--clock", "-5"},
                                     "--clock takes a whole number, not '-5'"),
                      std::make_pair(std::vector<std::string>{"--fixed-dt", "0.02", "--clock", "253402300800"},
                                     "--clock is beyond the year 9999: '253402300800'"),
                      std::make_pair(std::vector<std::string>{"--fly"}, "unknown option '--fly'")));
