/*
 * Checks how analytics events, crash reports and uploaded batches end up as JSON lines in the
 * backend's files. The analytics client and the crash reporter write through one shared recorder,
 * and the tests read the lines back through the same recorder. User ids and breadcrumbs are state
 * carried from earlier calls into later lines, so the order of calls matters. The last test leads
 * the start-up dependency check to the same files and makes their folder unusable.
 */
#include "core/BackendAnalytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/BackendCrashReporter.h"
#include "framework/core/AnalyticsTestSupport.h"
#include "framework/core/BackendDependencies.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/BackendRecorder.h"
#include "platform/engine/AppFiles.h"

namespace {
using namespace AnalyticsTest;
using Backend::BackendRecorder;
using Pebblefen::Framework::Core::AnalyticsParameter;

// Copies the id into a variable of the caller, so a test can read it without awaiting the task.
// Both references must outlive the coroutine.
Async::Task<std::string> InstanceIdOf(Pebblefen::Core::BackendAnalytics& analytics, std::string& out) {
    out = co_await analytics.GetAppInstanceId();
    co_return out;
}

// Analytics and crash reporter share the recorder, while the files object is kept apart so that a
// test can open a second recorder on the same folder.
class BackendAnalyticsTest : public ::testing::Test {
protected:
    ScratchFolder folder;
    std::shared_ptr<Engine::AppFiles> files = std::make_shared<Engine::AppFiles>(folder.Path());
    std::shared_ptr<BackendRecorder> recorder = std::make_shared<BackendRecorder>(files);
    Pebblefen::Core::BackendAnalytics analytics{recorder};
    Pebblefen::Core::BackendCrashReporter crashes{recorder};
};

TEST_F(BackendAnalyticsTest, EventsAreRecordedAsJsonLinesWithTheirParametersInOrder) {
    // Setting the user id writes a line of its own and is remembered, so the event that follows
    // carries the id as well.
    analytics.SetUserId("u-1");
    analytics.LogEvent("ad_impression",
                       {AnalyticsParameter::Text("ad_platform", "max"), AnalyticsParameter::Number("value", 0.25)});
    analytics.SetUserProperty("Build", "Release");

    auto lines = recorder->ReadLines(BackendRecorder::kAnalyticsFile);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].GetString("userId"), "u-1");
    EXPECT_EQ(lines[1].GetString("event"), "ad_impression");
    EXPECT_EQ(lines[1].GetString("userId"), "u-1");
    const auto& parameters = lines[1].At("parameters");
    // The entries are checked by position as well as by name, because the parameters must keep the
    // order in which they were given.
    ASSERT_EQ(parameters.Entries().size(), 2u);
    EXPECT_EQ(parameters.Entries()[0].first, "ad_platform");
    EXPECT_EQ(parameters.GetString("ad_platform"), "max");
    EXPECT_DOUBLE_EQ(parameters.GetDouble("value"), 0.25);
    EXPECT_EQ(lines[2].GetString("userProperty"), "Build");
    EXPECT_EQ(lines[2].GetString("value"), "Release");
}

TEST_F(BackendAnalyticsTest, TheInstallationIdIsMadeOnceAndKeptAcrossRuns) {
    Async::Scheduler scheduler;
    std::string first, second;
    scheduler.Start(InstanceIdOf(analytics, first));
    // A new recorder on the same files stands in for the next run of the game. It shares no memory
    // with the first, so an equal id must have come from disk.
    Pebblefen::Core::BackendAnalytics nextAnalytics(std::make_shared<BackendRecorder>(files));
    scheduler.Start(InstanceIdOf(nextAnalytics, second));
    // The length check also rules out two empty strings, which would pass the comparison below.
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first, second);
}

// Breadcrumbs collect until a report is recorded, go out with it and are then cleared. The first
// report has one and the second has none.
TEST_F(BackendAnalyticsTest, CrashReportsCarryTheBreadcrumbsSinceTheLastReport) {
    crashes.SetUserId("u-2");
    crashes.Log("Error flushing analytics events");
    crashes.RecordException("NullReferenceException", " Object reference not set", "Quillot.Shop:Buy");
    crashes.RecordException("Boom", "", "");

    auto reports = recorder->ReadLines(BackendRecorder::kCrashFile);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].GetString("name"), "NullReferenceException");
    EXPECT_EQ(reports[0].GetString("message"), " Object reference not set");
    EXPECT_EQ(reports[0].GetString("stackTrace"), "Quillot.Shop:Buy");
    // The fallback is true, so a report without the field would fail here instead of passing as
    // not fatal.
    EXPECT_FALSE(reports[0].GetBool("fatal", true));
    EXPECT_EQ(reports[0].GetString("userId"), "u-2");
    ASSERT_EQ(reports[0].At("log").Items().size(), 1u);
    EXPECT_EQ(reports[0].At("log").Items()[0].Text(), "Error flushing analytics events");
    EXPECT_TRUE(reports[1].At("log").Items().empty());
}

// Valid JSON of the wrong shape and text that is no JSON both throw. Neither leaves a line behind,
// so the file holds just the one good batch.
TEST_F(BackendAnalyticsTest, AnUploadedBatchMustBeAnArray) {
    recorder->RecordAnalyticsBatch(R"([{"event_name":"SessionStart"}])");
    EXPECT_THROW(recorder->RecordAnalyticsBatch(R"({"event_name":"SessionStart"})"), Engine::DataError);
    EXPECT_THROW(recorder->RecordAnalyticsBatch("not json"), Engine::DataError);
    auto batches = recorder->ReadLines(BackendRecorder::kBatchFile);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].At("batch").Items()[0].GetString("event_name"), "SessionStart");
}

// The start-up dependency check asks the backend whether it can keep what analytics sends:
// usable folders pass silently, a file where the backend's folder goes is the error the check
// logs, and the boot goes on.
TEST_F(BackendAnalyticsTest, TheDependencyCheckAsksTheBackendWhetherItCanKeepItsFiles) {
    Async::Scheduler scheduler;
    LogCapture log;
    auto client = std::make_shared<Pebblefen::Core::BackendAnalytics>(recorder);
    Pebblefen::Framework::Core::BackendDependencies dependencies{client};
    // No frame is run, so the check must finish during Start.
    ASSERT_TRUE(scheduler.Start(dependencies.CheckDependencies()).IsCompleted());
    EXPECT_TRUE(log.Entries().empty());

    // The temporary stream is closed at the end of the statement, so the file exists before the
    // second check. It can be created just because the first check left no folder of that name.
    std::ofstream(files->Resolve("backend")) << "not a folder";
    // The same object is asked again and must notice the change, so the first result may not be
    // remembered. The task still completes: the failure goes to the log and does not stop the
    // boot.
    ASSERT_TRUE(scheduler.Start(dependencies.CheckDependencies()).IsCompleted());
    std::vector<std::string> errors;
    for (const auto& e : log.Entries())
        if (e.level == Engine::LogLevel::Error) errors.push_back(e.message);
    EXPECT_EQ(errors, (std::vector<std::string>{"Could not resolve all Firebase dependencies: UnavailableInvalid"}));
}

}  // namespace
