// The app-exit report over the platform's process journal: what the report sends for the
// journals the earlier runs left (a normal end, a kill mid-run, a crash, several runs, damaged
// files, the very first run), with the progress it keeps so that no run is reported twice.
#include "core/JournalExitHistory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AppExitDiagnostics.h"
#include "framework/core/CoreServicesTestSupport.h"
#include "platform/base/RandomId.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/ProcessJournal.h"
#include "platform/engine/ServiceTestSupport.h"
#include "support/Files.h"

namespace {

using Pebblefen::Core::AppExitDiagnostics;
using Pebblefen::Framework::Core::EventParameters;

// Now: 2027-01-15 08:00:00 UTC. Times below are seconds before now.
constexpr std::int64_t kNowMs = 1'800'000'000'000;
std::string Ms(int secondsAgo) { return std::to_string(kNowMs - secondsAgo * 1000LL); }

std::string Started(int ago) { return "pebblefen-process 1\nstart " + Ms(ago) + " 4242\n"; }
std::string Exited(int startAgo, int endAgo, int code = 0) {
    return Started(startAgo) + "end " + Ms(endAgo) + " " + std::to_string(code) + "\n";
}
std::string Crashed(int startAgo, int atAgo, int signal) {
    return Started(startAgo) + "signal " + Ms(atAgo) + " " + std::to_string(signal) + "\n";
}

// One report as the analytics backend gets it.
EventParameters Sent(const char* reason, const char* status, const char* description, const char* exitUtc,
                     const char* ageSec, const char* skipped = nullptr) {
    EventParameters p{
        {"Type", "AppExit"},          {"Reason", reason},  {"Status", status}, {"Importance", "Foreground"},
        {"Description", description}, {"PssMB", "0"},      {"RssMB", "0"},     {"ExitUtc", exitUtc},
        {"AgeSec", ageSec},           {"LmkReported", "0"}};
    if (skipped) p.emplace_back("Skipped", skipped);
    return p;
}

struct JournalCase {
    const char* name;
    std::vector<std::string> files;     // what the earlier runs left, one text per file
    std::optional<int> storedAgo;       // the newest exit reported before, seconds ago
    std::vector<EventParameters> sent;  // what the report sends, in order
    std::optional<int> storedAfter;     // the newest exit handled afterwards
};

class JournalReportTest : public ::testing::TestWithParam<JournalCase> {
protected:
    ServiceTest::TempFolder tmp{"journal-report"};
    std::shared_ptr<Engine::ManualClock> clock =
        std::make_shared<Engine::ManualClock>(Engine::UtcTime(std::chrono::milliseconds(kNowMs)));
    std::shared_ptr<Engine::Preferences> preferences = std::make_shared<Engine::Preferences>(tmp / "prefs.json");
    CoreTest::RecordingAnalytics analytics;
};

TEST_P(JournalReportTest, TheReportSendsHowTheEarlierRunsEnded) {
    const auto folder = tmp / Engine::ProcessJournal::FolderName;
    for (const auto& text : GetParam().files)
        TestSupport::WriteText(folder / (Engine::NewRandomHexId() + ".run"), text);
    if (GetParam().storedAgo) preferences->SetString(AppExitDiagnostics::kLastTimestampKey, Ms(*GetParam().storedAgo));

    // This run's own journal, as the program starts it: it is running, so it is not reported.
    auto journal = std::make_shared<Engine::ProcessJournal>(folder, *clock);
    AppExitDiagnostics diagnostics(std::make_shared<Pebblefen::Core::JournalExitHistory>(journal), preferences, clock);
    diagnostics.Report(analytics);

    std::vector<EventParameters> sent;
    for (const auto& event : analytics.events) {
        EXPECT_EQ(event.name, "Account");
        sent.push_back(event.parameters);
    }
    EXPECT_EQ(sent, GetParam().sent);
    const std::string stored = preferences->GetString(AppExitDiagnostics::kLastTimestampKey);
    EXPECT_EQ(stored, GetParam().storedAfter ? Ms(*GetParam().storedAfter) : std::string());
}

INSTANTIATE_TEST_SUITE_P(
    Journals, JournalReportTest,
    ::testing::Values(JournalCase{"TheFirstRun", {}, std::nullopt, {}, std::nullopt},
                      JournalCase{"ANormalExit",
                                  {Exited(600, 90)},
                                  std::nullopt,
                                  {Sent("ExitSelf", "0", "", "2027-01-15 07:58:30", "90")},
                                  90},
                      JournalCase{"AnExitWithAnErrorCode",
                                  {Exited(600, 90, 3)},
                                  std::nullopt,
                                  {Sent("ExitSelf", "3", "", "2027-01-15 07:58:30", "90")},
                                  90},
                      JournalCase{"AKillMidRun",
                                  {Started(300)},
                                  std::nullopt,
                                  {Sent("Unknown", "0", "no end recorded", "2027-01-15 07:55:00", "300")},
                                  300},
                      JournalCase{"ACrash",
                                  {Crashed(400, 120, 11)},
                                  std::nullopt,
                                  {Sent("CrashNative", "11", "SIGSEGV", "2027-01-15 07:58:00", "120")},
                                  120},
                      // A device's first report sends the newest exit and counts the others.
                      JournalCase{"SeveralRunsAtTheFirstReport",
                                  {Exited(100, 90), Started(60), Crashed(40, 30, 6)},
                                  std::nullopt,
                                  {Sent("CrashNative", "6", "SIGABRT", "2027-01-15 07:59:30", "30", "2")},
                                  30},
                      // Later reports send up to three exits newer than the last one reported, newest first.
                      JournalCase{"SeveralRunsSinceTheLastReport",
                                  {Exited(2100, 2000), Exited(60, 50), Started(45), Exited(40, 30), Exited(25, 20),
                                   Exited(15, 10)},
                                  1000,
                                  {Sent("ExitSelf", "0", "", "2027-01-15 07:59:50", "10"),
                                   Sent("ExitSelf", "0", "", "2027-01-15 07:59:40", "20"),
                                   Sent("ExitSelf", "0", "", "2027-01-15 07:59:30", "30", "2")},
                                  10},
                      JournalCase{"NothingSinceTheLastReport", {Exited(100, 90)}, 60, {}, 60},
                      // Files that do not read are left out; an end cut off while written is no end.
                      JournalCase{"ADamagedJournal",
                                  {"\x01\x02garbage", "pebblefen-process 1\n", Started(200) + "end 18000",
                                   Exited(60, 50), Started(100) + "end 1800000000000 999\n"},
                                  1000,
                                  {Sent("ExitSelf", "0", "", "2027-01-15 07:59:10", "50"),
                                   Sent("Unknown", "0", "no end recorded", "2027-01-15 07:56:40", "200")},
                                  50}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(JournalExitHistory, AskedForAnotherAppOrProcessItGivesOnlyThose) {
    ServiceTest::TempFolder tmp{"journal-history"};
    Engine::ManualClock clock{Engine::UtcTime(std::chrono::milliseconds(kNowMs))};
    const auto folder = tmp / Engine::ProcessJournal::FolderName;
    TestSupport::WriteText(folder / (Engine::NewRandomHexId() + ".run"), Exited(100, 90));
    TestSupport::WriteText(folder / (Engine::NewRandomHexId() + ".run"),
                           "pebblefen-process 1\nstart " + Ms(50) + " 77\n");
    Pebblefen::Core::JournalExitHistory history(std::make_shared<Engine::ProcessJournal>(folder, clock));

    EXPECT_EQ(history.HistoricalProcessExitReasons("another.app", 0, 10)->size(), 0u);
    EXPECT_EQ(history.HistoricalProcessExitReasons(history.PackageName(), 0, 10)->size(), 2u);
    EXPECT_EQ(history.HistoricalProcessExitReasons(history.PackageName(), 0, 1)->size(), 1u);
    const auto of77 = history.HistoricalProcessExitReasons(history.PackageName(), 77, 10);
    ASSERT_EQ(of77->size(), 1u);
    EXPECT_EQ((*of77)[0].Reason, 0) << "its end was never written";
    EXPECT_GE(history.ApiLevel(), AppExitDiagnostics::kFirstApiLevel) << "the report runs on this platform";
}

}  // namespace
