/*
 * Checks the handler that turns log entries, caught exceptions and fatal errors into reports. Once
 * made, it listens to the global log: entries at error level go to analytics, once per message and
 * place and within a budget, and exception entries go to the crash reporter each time. Direct
 * calls report caught exceptions and open the error scene. The fixture's recording doubles show
 * what was sent, and frames are run by hand where work has to reach the main thread. The tables at
 * the end cover the trimming of stack traces.
 */
#include "framework/core/ExceptionHandler.h"

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <thread>

#include "framework/core/AnalyticsTestSupport.h"
#include "platform/base/Log.h"
#include "platform/base/Value.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/Runtime.h"

namespace {
using namespace AnalyticsTest;
using Pebblefen::Framework::Core::ExceptionHandler;

class ExceptionHandlerTest : public ::testing::Test {
protected:
    ExceptionHandlerTest() {
        Engine::Log::SetQuiet(true);
        // Any scene name yields a scene without objects, so the error scene can be loaded without
        // a file on disk.
        runtime->Scenes().SetSceneSource(
            [](const std::string& name) { return Engine::ParseYaml("objects: []", name); });
    }
    // Quiet mode belongs to the global log and outlives the fixture, so it has to be switched back
    // for the tests that follow.
    ~ExceptionHandlerTest() override { Engine::Log::SetQuiet(false); }

    // Made by each test and not by the fixture, because listening starts with the handler's
    // construction. Tests can first prepare the session or the scenes, and can end the handler
    // early.
    std::unique_ptr<ExceptionHandler> MakeHandler() {
        return std::make_unique<ExceptionHandler>(analytics, session, runtime, files,
                                                  Di::Optional<Pebblefen::Framework::Core::ICrashReporter>(crashes));
    }
    // Filters what analytics received by event name, keeping the order of sending.
    std::vector<Sent> Named(std::string_view name) const {
        std::vector<Sent> out;
        for (const auto& e : analytics->events)
            if (e.name == name) out.push_back(e);
        return out;
    }

    ScratchFolder folder;
    // The runtime is built on this clock and the files on the folder above, so these declarations
    // must keep their order.
    Engine::ManualClock clock;
    std::shared_ptr<Engine::Runtime> runtime = std::make_shared<Engine::Runtime>(clock);
    std::shared_ptr<Engine::AppFiles> files = std::make_shared<Engine::AppFiles>(folder.Path());
    std::shared_ptr<RecordingAdapter> analytics = std::make_shared<RecordingAdapter>();
    std::shared_ptr<FakeSessionData> session = std::make_shared<FakeSessionData>();
    std::shared_ptr<FakeCrashReporter> crashes = std::make_shared<FakeCrashReporter>();
};

TEST_F(ExceptionHandlerTest, AnErrorFromOnePlaceIsReportedOnceAndFromAnotherPlaceAgain) {
    auto handler = MakeHandler();
    Engine::Log::Write(Engine::LogLevel::Error, "Tile lost", "Quillot.Board.Grid:Drop");
    Engine::Log::Write(Engine::LogLevel::Error, "Tile lost", "Quillot.Board.Grid:Drop");
    // The same message from another place counts as new: the first two entries merge into one
    // report and this one adds the second. The place is shortened from the last dot on, which
    // leaves .Grid:Merge.
    Engine::Log::Write(Engine::LogLevel::Error, "Tile lost", "Quillot.Board.Grid:Merge");

    auto reports = Named("ErrorLog");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].Get("reason"), "Tile lost");
    EXPECT_EQ(reports[0].Get("message"), ".Grid:Drop");
    EXPECT_EQ(reports[1].Get("message"), ".Grid:Merge");
}

TEST_F(ExceptionHandlerTest, ReportsCarryTheSavePathAndTheSessionBreadcrumbsInOrder) {
    session->lowMemory = 2;
    // Later than the run time reached below, on purpose: one frame of 0.25 seconds minus a start
    // at 10 gives a play time of -9.75. The number is reported as it is, not clamped to zero.
    session->sessionStart = 10.0f;
    // Twelve seconds back appears as 12.0 and, below, 3500 milliseconds as 3.5: ad ages are given
    // in seconds with one decimal.
    session->lastInterstitial = clock.UtcNow() - std::chrono::seconds(12);
    session->lastRewarded = clock.UtcNow() - std::chrono::milliseconds(3500);
    runtime->RunFrame(0.25);
    auto handler = MakeHandler();
    Engine::Log::Error("Order missing");

    auto reports = Named("ErrorLog");
    ASSERT_EQ(reports.size(), 1u);
    std::vector<std::string> keys;
    for (const auto& [k, v] : reports[0].parameters) keys.push_back(k);
    // Comparing the list of keys fixes their order as well as their presence.
    EXPECT_EQ(keys, (std::vector<std::string>{"reason", "message", "savePath", "sessionData"}));
    EXPECT_EQ(reports[0].Get("savePath"), files->PersistentDataPath().string());
    EXPECT_EQ(reports[0].Get("sessionData"), "LowMem(2) PlayTime(-9.75) LastInter(12.0) LastRew(3.5)");
}

TEST_F(ExceptionHandlerTest, NoRewardedAdYetGivesAHugeButFiniteBreadcrumb) {
    auto handler = MakeHandler();
    std::string crumbs = handler->Breadcrumbs();
    // With no rewarded ad recorded, the age is counted from the session's unset time. The pattern
    // asks for at least ten digits and one decimal, so inf, nan or an exponent would fail.
    EXPECT_TRUE(std::regex_search(crumbs, std::regex(R"(LastRew\(\d{10,}\.\d\)$)"))) << crumbs;
}

TEST_F(ExceptionHandlerTest, WarningsAndInfoReportNothing) {
    auto handler = MakeHandler();
    Engine::Log::Warning("slow frame");
    Engine::Log::Info("hello");
    // Both outlets are checked, since a wrongly sorted entry could end up in either of them.
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_TRUE(crashes->reports.empty());
}

TEST_F(ExceptionHandlerTest, AnalyticsThatIsNotReadyIsStartedBeforeTheReport) {
    auto handler = MakeHandler();
    Engine::Log::Error("boom");
    // The first error itself brings analytics up, exactly once, and is then sent in the same call;
    // it is neither dropped nor kept for later.
    EXPECT_EQ(analytics->initSynchronousCalls, 1);
    ASSERT_EQ(analytics->events.size(), 1u);
}

TEST_F(ExceptionHandlerTest, AtMostTheBudgetOfDistinctErrorsIsReportedPerRun) {
    auto handler = MakeHandler();
    // The number in the text makes every message distinct, so none is dropped as a repeat. The
    // last 20 are over the budget and go unreported.
    for (std::size_t i = 0; i < ExceptionHandler::MaxDistinctReportsPerRun + 20; ++i)
        Engine::Log::Error("Missing producer at " + std::to_string(i));
    EXPECT_EQ(Named("ErrorLog").size(), ExceptionHandler::MaxDistinctReportsPerRun);
    Engine::Log::Error("Missing producer at 3");  // already reported: still once
    EXPECT_EQ(Named("ErrorLog").size(), ExceptionHandler::MaxDistinctReportsPerRun);
}

struct CrashCase {
    const char* condition;
    const char* name;
    const char* message;
};

// Takes the whole fixture over and adds the table row, so these cases run against the same doubles
// as the plain tests.
class ExceptionEntryTest : public ExceptionHandlerTest, public ::testing::WithParamInterface<CrashCase> {};

// Exception-level log entries reach the crash reporter split at the first ':' (a blank after it
// stays in the message; pieces after a second ':' are dropped), never analytics.
TEST_P(ExceptionEntryTest, ReachesTheCrashReporterThroughTheLog) {
    auto handler = MakeHandler();
    Engine::Log::Exception(GetParam().condition, "Quillot.Shop:Buy");
    ASSERT_EQ(crashes->reports.size(), 1u);
    EXPECT_EQ(crashes->reports[0].name, GetParam().name);
    EXPECT_EQ(crashes->reports[0].message, GetParam().message);
    EXPECT_EQ(crashes->reports[0].stackTrace, "Quillot.Shop:Buy");
    EXPECT_TRUE(analytics->events.empty());
}

// Boom has no colon, so the whole text is the name and the message stays empty. The text with two
// colons splits into IOException, a blank with disk, and a rest that is lost.
INSTANTIATE_TEST_SUITE_P(Conditions, ExceptionEntryTest,
                         ::testing::Values(CrashCase{"NullReferenceException: Object reference not set",
                                                     "NullReferenceException", " Object reference not set"},
                                           CrashCase{"Boom", "Boom", ""},
                                           CrashCase{"IOException: disk: full", "IOException", " disk"},
                                           CrashCase{"Odd:", "Odd", ""}));

TEST_F(ExceptionHandlerTest, TheSameExceptionEntryIsReportedEveryTime) {
    auto handler = MakeHandler();
    // Guarded catches the exception and logs it with the given place as its trace. The text has no
    // colon, so all of it becomes the report's name. Unlike error entries, the second identical
    // one is reported again.
    Engine::Guarded("Bootstrap.Start", [] { throw std::runtime_error("no network"); });
    Engine::Guarded("Bootstrap.Start", [] { throw std::runtime_error("no network"); });
    ASSERT_EQ(crashes->reports.size(), 2u);
    EXPECT_EQ(crashes->reports[1].name, "no network");
    EXPECT_EQ(crashes->reports[1].stackTrace, "Bootstrap.Start");
}

TEST_F(ExceptionHandlerTest, ACaughtExceptionIsReportedOnceUnderItsConditionAndTypeName) {
    auto handler = MakeHandler();
    handler->LogException("ErrorSaving", std::runtime_error("disk full"));
    handler->LogException("ErrorSaving", std::runtime_error("disk full"));
    // The same condition and text with another exception type is a new report. The type name is
    // appended to the condition without a separator, as in ErrorSavingstd::logic_error.
    handler->LogException("ErrorSaving", std::logic_error("disk full"));

    auto reports = Named("UnhandledException");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].Get("reason"), "ErrorSavingstd::runtime_error");
    EXPECT_EQ(reports[0].Get("message"), "std::runtime_error: disk full");
    EXPECT_EQ(reports[1].Get("reason"), "ErrorSavingstd::logic_error");
}

TEST_F(ExceptionHandlerTest, TheFatalScreenReportsEachIncidentAndReplacesTheScenesByError) {
    runtime->Scenes().CreateScene("World");
    auto handler = MakeHandler();
    handler->FatalErrorScreen("NullReferenceException", "Player data was null! Cannot continue");
    // Copied now because the next call overwrites the session's incident id.
    const auto firstIncident = session->lastIncidentId;
    handler->FatalErrorScreen("NullReferenceException", "Player data was null! Cannot continue");
    // The scenes are looked at after a frame has run, which gives the change of scene its chance
    // to take effect.
    runtime->RunFrame(0.02);

    auto reports = Named("FatalErrorScreen");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].Get("reason"), "NullReferenceException");
    EXPECT_EQ(reports[0].Get("message"), "Player data was null! Cannot continue");
    EXPECT_EQ(reports[0].parameters.back().first, "incidentId");
    // Groups of 8, 4, 4, 4 and 12 lowercase hex digits. The calls had identical arguments and
    // still got two reports with different ids, so fatal errors are not merged, and the session
    // ends up with the latest id.
    EXPECT_TRUE(std::regex_match(reports[0].Get("incidentId"),
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
    EXPECT_NE(reports[0].Get("incidentId"), reports[1].Get("incidentId"));
    EXPECT_EQ(firstIncident.ToString(), reports[0].Get("incidentId"));
    EXPECT_EQ(session->lastIncidentId.ToString(), reports[1].Get("incidentId"));

    auto scenes = runtime->Scenes().LoadedScenes();
    // Checked first because the next line dereferences the active scene.
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(runtime->Scenes().GetActiveScene()->Name(), "Error");
    EXPECT_EQ(runtime->Scenes().GetSceneByName("World"), nullptr);
}

TEST_F(ExceptionHandlerTest, LowMemoryWarningsAreCountedInTheSession) {
    auto handler = MakeHandler();
    runtime->Application().RaiseLowMemory();
    runtime->Application().RaiseLowMemory();
    EXPECT_EQ(session->lowMemory, 2);
    // The count must stand still from here on. A registration left behind would make the next
    // warning call into a destroyed handler.
    handler.reset();
    runtime->Application().RaiseLowMemory();
    EXPECT_EQ(session->lowMemory, 2);
}

TEST_F(ExceptionHandlerTest, AnErrorLoggedOnAnotherThreadIsReportedOnTheMainThread) {
    auto handler = MakeHandler();
    const auto main = std::this_thread::get_id();
    // Starts as the id of no thread, so the final comparison fails if nothing was sent at all.
    std::thread::id reportedOn;
    analytics->onSend = [&] { reportedOn = std::this_thread::get_id(); };
    std::thread worker([] { Engine::Log::Error("save worker: write failed"); });
    // After the join the entry has certainly been logged. That analytics is still empty shows that
    // the handler held it back, and the frame run on this thread then sends it.
    worker.join();
    EXPECT_TRUE(analytics->events.empty());
    runtime->RunFrame(0.02);
    ASSERT_EQ(Named("ErrorLog").size(), 1u);
    EXPECT_EQ(reportedOn, main);
}

TEST_F(ExceptionHandlerTest, AnErrorLoggedWhileReportingIsNotReportedFromInsideTheReport) {
    auto handler = MakeHandler();
    // This runs in the middle of sending the first report, so its own error reaches the handler
    // while it is still busy. It must not start a report within the report; one event is all that
    // remains.
    analytics->onSend = [] { Engine::Log::Error("adapter failed"); };
    Engine::Log::Error("first");
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].Get("reason"), "first");
}

TEST_F(ExceptionHandlerTest, NothingIsHeardOnceTheHandlerIsGone) {
    // The handler is built and destroyed in this one statement, so the entry logged next has no
    // listener.
    MakeHandler().reset();
    Engine::Log::Error("late");
    EXPECT_TRUE(analytics->events.empty());
}

struct TraceCase {
    // Not an input: it is printed when a case fails, to say which rule the trace stands for.
    const char* legend;
    const char* trace;
    const char* trimmed;
};

class PruneStackTraceTest : public ::testing::TestWithParam<TraceCase> {};

TEST_P(PruneStackTraceTest, KeepsTheGameFrames) {
    EXPECT_EQ(ExceptionHandler::PruneStackTrace(GetParam().trace), GetParam().trimmed) << GetParam().legend;
}

// Without a game frame the whole trace is kept, less the blanks around it. With one, the game
// frames are reduced and engine frames after them dropped. In the third case the game frame has
// index 3, counting from 0, so the line at index 2 goes ahead of it, cleaned but not reduced; the
// two lines before that are left out.
INSTANTIATE_TEST_SUITE_P(
    Traces, PruneStackTraceTest,
    ::testing::Values(
        TraceCase{"no game frame: whole, trimmed", "  Engine.Loop:Run ()\nEngine.Main ()  \n",
                  "Engine.Loop:Run ()\nEngine.Main ()"},
        TraceCase{"game frame first: only reduced lines",
                  "Quillot.Game.Shop:Buy (text) (at Shop:42)\nQuillot.Game.Ui:Tap ()\nEngine.Ui:Click ()",
                  ".Shop:Buy\n.Ui:Tap"},
        TraceCase{
            "game frame at line 3: the cleaned line 2 leads",
            "Engine.A:Run ()\nEngine.B:Run ()\nEngine.C:Call (x) [0x1] in /src/Engine/C.cs:7\nQuillot.Game.Orders:Fill ()",
            "C.cs:7\n.Orders:Fill"},
        TraceCase{"an empty trace", "", ""}));

struct LineCase {
    const char* line;
    const char* cleaned;
    const char* reduced;
};

class CleanLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CleanLineTest, CleansAndReduces) {
    // The two steps are chained as in a row of the table: the reduced form is made from the
    // cleaned line, not from the raw one.
    std::string cleaned = ExceptionHandler::CleanLine(GetParam().line);
    EXPECT_EQ(cleaned, GetParam().cleaned);
    EXPECT_EQ(ExceptionHandler::ReduceLine(cleaned), GetParam().reduced);
}

// Closed bracket groups go, but an opening bracket without its partner stays. A colon followed by
// a blank is removed and joins Save and Broken. Reducing keeps the part from the last dot on, as
// in .Shop:Buy; the path with a single dot and the line without dots come back whole.
INSTANTIATE_TEST_SUITE_P(
    Lines, CleanLineTest,
    ::testing::Values(LineCase{"Quillot.Game.Shop:Buy (text) (at Shop:42)", "Quillot.Game.Shop:Buy", ".Shop:Buy"},
                      LineCase{"Rethrow as Quillot.Data.Save: Broken", "Rethrow as Quillot.Data.SaveBroken",
                               ".SaveBroken"},
                      LineCase{"Quillot.A.B (open", "Quillot.A.B (open", ".B (open"},
                      LineCase{"/root.only", "/root.only", "/root.only"}, LineCase{"NoDots", "NoDots", "NoDots"}));

}  // namespace
