// The version facts: the build number read from the app's files and the texts made from it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "framework/core/Versioning.h"
#include "platform/async/Scheduler.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ServiceTestSupport.h"
#include "platform/engine/WebRequests.h"

using Pebblefen::Framework::Core::Versioning;

namespace {

class VersioningTest : public ::testing::Test {
protected:
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    std::shared_ptr<Engine::WebRequests> requests = std::make_shared<Engine::WebRequests>(runtime);
    ServiceTest::TempFolder streaming{"streaming"};
    ServiceTest::LogCapture log;

    // Starts the read and drives the runtime and the web requests until it has finished. A failure
    // is not thrown here: it stays in the returned handle, so callers can check IsFaulted or have
    // Result throw it.
    Async::Handle<std::string> ReadBuildNumber(Versioning& versioning) {
        auto handle = runtime.Scheduler().Start(versioning.InitBuildNumber());
        ServiceTest::PumpUntil(runtime, *requests, [&] { return handle.IsDone(); });
        return handle;
    }
};

TEST_F(VersioningTest, BeforeAnythingIsReadTheVersionTextIsTheAppVersionAPointAndZero) {
    Versioning versioning(requests, streaming.Path(), "1.4.2");
    // With no build number the text still ends in its point. The version text then adds an
    // underscore and the asset version, which is 0 until one is set.
    EXPECT_EQ(versioning.PlayerVersion(), "1.4.2.");
    EXPECT_EQ(versioning.GetVersionText(), "1.4.2._0");
    EXPECT_EQ(versioning.Variant(), "default");
}

TEST_F(VersioningTest, TheBuildNumberFileIsReadWithoutItsLineBreak) {
    TestSupport::WriteText(streaming / "buildNumber", "317\n");
    Versioning versioning(requests, streaming.Path(), "1.4.2");
    auto handle = ReadBuildNumber(versioning);
    EXPECT_EQ(handle.Result(), "317");
    EXPECT_EQ(versioning.BuildNumber(), "317");
    // The line break is gone here too, so it cannot end up in the middle of the version text.
    EXPECT_EQ(versioning.PlayerVersion(), "1.4.2.317");

    versioning.SetAssetVersion("12");
    EXPECT_EQ(versioning.GetVersionText(), "1.4.2.317_12");
}

TEST_F(VersioningTest, AMissingFileFailsTheReadAndKeepsTheBuildNumber) {
    Versioning versioning(requests, streaming.Path(), "1.4.2");
    // Set beforehand so that a failed read which cleared or changed the number would be noticed.
    versioning.SetBuildNumber("300");
    auto handle = ReadBuildNumber(versioning);
    ASSERT_TRUE(handle.IsFaulted());
    try {
        // Asking for the result throws the stored error again, and the next line catches the case
        // where it does not.
        handle.Result();
        FAIL() << "the read should have failed";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Error getting current build number");
    }
    EXPECT_EQ(versioning.BuildNumber(), "300");
    // The failure is logged once in addition to reaching the caller.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
}

}  // namespace
