// The app-exit report: which of the system's exit records are reported, what a report holds,
// and the stored progress that keeps each record to one report.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/AppExitDiagnostics.h"
#include "framework/core/CoreServicesTestSupport.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/ServiceTestSupport.h"

using Pebblefen::Core::AppExitDiagnostics;
using Pebblefen::Core::AppExitRecord;
using Pebblefen::Framework::Core::EventParameters;

namespace {

// Also the process name of the app's main process; the app's other processes add a suffix such as
// ":remote".
constexpr const char* kPackage = "com.example.pebblefen";

// Plays the system's exit history. A test sets the public fields before calling Report; throws
// takes precedence over answers, and answers over records.
class TestExitHistory : public Pebblefen::Core::IAppExitHistory {
public:
    int apiLevel = 30;
    bool lowMemoryKillsReported = true;
    bool throws = false;
    bool answers = true;                 // false: the system gives nothing
    std::vector<AppExitRecord> records;  // newest first, as the system gives them

    int ApiLevel() override { return apiLevel; }
    std::string PackageName() override { return kPackage; }
    // The expectations sit in the fake so that every test that reads also checks the request: the
    // app's own package, at most 10 records, and process id 0, which on Android asks for all of
    // the package's processes. The records are returned as set, without cutting them to maxCount.
    std::optional<std::vector<AppExitRecord>> HistoricalProcessExitReasons(const std::string& packageName,
                                                                           int processId, int maxCount) override {
        if (throws) throw std::runtime_error("bridge unavailable");
        EXPECT_EQ(packageName, kPackage);
        EXPECT_EQ(processId, 0);
        EXPECT_EQ(maxCount, 10);
        // No answer at all is kept apart from an empty list.
        if (!answers) return std::nullopt;
        return records;
    }
    bool IsLowMemoryKillReportSupported() override { return lowMemoryKillsReported; }
};

// Returns the first value stored under the key. The marker for a missing key lets a test tell a
// parameter that was left out from one sent with an empty value.
std::string Field(const EventParameters& parameters, const std::string& key) {
    for (const auto& [k, v] : parameters)
        if (k == key) return v;
    return "<absent>";
}

// Each test starts with an empty preferences file, hence without a stored time, and with a clock
// that stands still at kNowMs, so ages and stored times can be compared exactly.
class AppExitDiagnosticsTest : public ::testing::Test {
protected:
    // 2027-01-15 08:00:00 UTC.
    static constexpr std::int64_t kNowMs = 1'800'000'000'000;
    ServiceTest::TempFolder folder{"appexit"};
    ServiceTest::LogCapture log;
    std::shared_ptr<Engine::ManualClock> clock =
        std::make_shared<Engine::ManualClock>(Engine::UtcTime(std::chrono::milliseconds(kNowMs)));
    std::shared_ptr<Engine::Preferences> preferences = std::make_shared<Engine::Preferences>(folder / "prefs.json");
    std::shared_ptr<TestExitHistory> history = std::make_shared<TestExitHistory>();
    // Must stay below history, preferences and clock: members are initialised in declaration order
    // and this one is built from those three.
    AppExitDiagnostics diagnostics{history, preferences, clock};
    CoreTest::RecordingAnalytics analytics;

    // Makes a main-process record that ended agoSeconds before kNowMs; Exit(90) is stamped kNowMs
    // - 90'000. The default reason 3 is reported as LowMemory. The sizes are in KB: 204'800 / 1024
    // is exactly 200 MB, while 307'300 / 1024 is a little over 300 and is reported as 300.
    static AppExitRecord Exit(std::int64_t agoSeconds, int reason = 3, std::string process = kPackage) {
        AppExitRecord r;
        r.ProcessName = std::move(process);
        r.TimestampMs = kNowMs - agoSeconds * 1000;
        r.Reason = reason;
        r.Status = 9;
        r.Importance = 100;
        r.Description = "lmk";
        r.PssKb = 204'800;
        r.RssKb = 307'300;
        return r;
    }
    std::string Stored() const { return preferences->GetString(AppExitDiagnostics::kLastTimestampKey); }
};

TEST_F(AppExitDiagnosticsTest, AReportHoldsTheExitsFacts) {
    history->records = {Exit(90)};
    diagnostics.Report(analytics);
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "Account");
    // The comparison covers the order of the parameters too, and shows that Skipped is left out
    // when nothing was skipped. 90 seconds before 08:00:00 gives 07:58:30.
    EXPECT_EQ(analytics.events[0].parameters, (EventParameters{{"Type", "AppExit"},
                                                               {"Reason", "LowMemory"},
                                                               {"Status", "9"},
                                                               {"Importance", "Foreground"},
                                                               {"Description", "lmk"},
                                                               {"PssMB", "200"},
                                                               {"RssMB", "300"},
                                                               {"ExitUtc", "2027-01-15 07:58:30"},
                                                               {"AgeSec", "90"},
                                                               {"LmkReported", "1"}}));
    // Searching backwards from position 0 can only match at the start, so this checks the
    // beginning of the message.
    EXPECT_EQ(log.Entries().back().message.rfind("[AppExitDiagnostics] [Type, AppExit], [Reason, LowMemory]", 0), 0u);
}

TEST_F(AppExitDiagnosticsTest, BelowApiLevelThirtyNothingIsReportedOrStored) {
    history->apiLevel = 29;
    // A record is there to be read, so only the API level can be what holds the report back.
    history->records = {Exit(90)};
    diagnostics.Report(analytics);
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_FALSE(preferences->HasKey(AppExitDiagnostics::kLastTimestampKey));
}

TEST_F(AppExitDiagnosticsTest, TheFirstRunSendsOneRecordAndCountsTheRestAsSkipped) {
    history->records = {Exit(10), Exit(20), Exit(30)};
    diagnostics.Report(analytics);
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(Field(analytics.events[0].parameters, "AgeSec"), "10");
    // Without a stored time just one record is sent, so of three the other two are counted, and
    // the count is the last parameter.
    EXPECT_EQ(analytics.events[0].parameters.back(), (std::pair<std::string, std::string>{"Skipped", "2"}));
    // The newest record's time is stored, so the skipped ones are not reported on a later run
    // either.
    EXPECT_EQ(Stored(), std::to_string(kNowMs - 10'000));
}

TEST_F(AppExitDiagnosticsTest, WithAStoredTimeOnlyNewerRecordsAreHandledUpToThree) {
    const std::int64_t stored = kNowMs - 100'000;
    preferences->SetString(AppExitDiagnostics::kLastTimestampKey, std::to_string(stored));
    // Newer ones, then one exactly at the stored time: reading stops there.
    history->records = {Exit(10), Exit(20), Exit(30), Exit(40), Exit(100), Exit(50), Exit(200)};
    diagnostics.Report(analytics);
    ASSERT_EQ(analytics.events.size(), 3u);
    EXPECT_EQ(Field(analytics.events[2].parameters, "AgeSec"), "30");
    // The count goes with the last report only; the first one has no such parameter.
    EXPECT_EQ(Field(analytics.events[2].parameters, "Skipped"), "1");
    EXPECT_EQ(Field(analytics.events[0].parameters, "Skipped"), "<absent>");
    EXPECT_EQ(Stored(), std::to_string(kNowMs - 10'000));
}

TEST_F(AppExitDiagnosticsTest, NothingNewLeavesTheStoredTimeAlone) {
    const std::string stored = std::to_string(kNowMs - 5'000);
    preferences->SetString(AppExitDiagnostics::kLastTimestampKey, stored);
    // Saving first clears the unsaved state, so the last check proves that Report wrote nothing,
    // not even the same value again.
    preferences->Save();
    // The first record has exactly the stored time and does not count as new.
    history->records = {Exit(5), Exit(60)};
    diagnostics.Report(analytics);
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_EQ(Stored(), stored);
    EXPECT_FALSE(preferences->HasUnsavedChanges());
}

TEST_F(AppExitDiagnosticsTest, RecordsOfTheAppsOtherProcessesAreIgnored) {
    // The foreign record is the newest one, yet it is neither sent nor counted as skipped, and the
    // stored time comes from the 20-second record behind it.
    history->records = {Exit(10, 4, std::string(kPackage) + ":remote"), Exit(20)};
    diagnostics.Report(analytics);
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(Field(analytics.events[0].parameters, "AgeSec"), "20");
    EXPECT_EQ(Field(analytics.events[0].parameters, "Skipped"), "<absent>");
    EXPECT_EQ(Stored(), std::to_string(kNowMs - 20'000));
}

TEST_F(AppExitDiagnosticsTest, AnUnreadableStoredTimeCountsAsNone) {
    // Text that is not a number leads to the first-run rule: one report with one skipped, where a
    // readable older time would have given two reports.
    preferences->SetString(AppExitDiagnostics::kLastTimestampKey, "yesterday");
    history->records = {Exit(10), Exit(20)};
    diagnostics.Report(analytics);
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(Field(analytics.events[0].parameters, "Skipped"), "1");
}

TEST_F(AppExitDiagnosticsTest, DescriptionsAreCutToAHundredCharactersAndMissingOnesAreEmpty) {
    auto longOne = Exit(10);
    longOne.Description = std::string(150, 'd');
    auto missing = Exit(20);
    missing.Description.reset();
    // A stored "0" is a readable time older than both records, so up to three may be sent. Without
    // it the first-run limit of one would drop the record with the missing description.
    preferences->SetString(AppExitDiagnostics::kLastTimestampKey, "0");
    history->records = {longOne, missing};
    diagnostics.Report(analytics);
    ASSERT_EQ(analytics.events.size(), 2u);
    EXPECT_EQ(Field(analytics.events[0].parameters, "Description"), std::string(100, 'd'));
    // The parameter is still sent, with an empty value; Field would give "<absent>" if it were
    // left out.
    EXPECT_EQ(Field(analytics.events[1].parameters, "Description"), "");
}

TEST_F(AppExitDiagnosticsTest, AFailingReadIsOneWarningAndTheStoredTimeStays) {
    // The exception must not leave Report. Since no time is stored, the records remain unreported
    // and a later run can still pick them up.
    history->throws = true;
    diagnostics.Report(analytics);
    EXPECT_TRUE(analytics.events.empty());
    ASSERT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    EXPECT_EQ(log.Entries().back().message, "[AppExitDiagnostics] Could not read exit reasons: bridge unavailable");
    EXPECT_FALSE(preferences->HasKey(AppExitDiagnostics::kLastTimestampKey));
}

TEST_F(AppExitDiagnosticsTest, OnlyTheFirstReportOfTheProcessReads) {
    history->records = {Exit(10)};
    diagnostics.Report(analytics);
    // The 1-second record is newer than the time stored by the first call, so only the earlier
    // report can be what keeps it out.
    history->records = {Exit(1), Exit(10)};
    diagnostics.Report(analytics);
    EXPECT_EQ(analytics.events.size(), 1u);
}

TEST_F(AppExitDiagnosticsTest, ASystemThatGivesNoRecordsReportsNothing) {
    history->answers = false;
    diagnostics.Report(analytics);
    EXPECT_TRUE(analytics.events.empty());
    // Unlike a failing read, a missing answer is not worth a warning.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(preferences->HasKey(AppExitDiagnostics::kLastTimestampKey));
}

// The system's codes and their names; codes without a name stay numbers.
struct NameCase {
    // The same number goes through both lookups, though reasons and importances are separate sets
    // of codes: 6 is the reason Anr but has no importance name, and 100 is the importance
    // Foreground but no reason.
    int code;
    const char* reason;
    const char* importance;
};

class AppExitNamesTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(AppExitNamesTest, CodesAreNamedAsTheSystemNamesThem) {
    EXPECT_EQ(AppExitDiagnostics::ReasonName(GetParam().code), GetParam().reason);
    EXPECT_EQ(AppExitDiagnostics::ImportanceName(GetParam().code), GetParam().importance);
}

// The cases include the step from a named reason to an unnamed one, 16 to 17, and a negative code.
// A code without a name comes back as its decimal text, so -1 gives "-1" from both lookups.
INSTANTIATE_TEST_SUITE_P(Codes, AppExitNamesTest,
                         ::testing::Values(NameCase{0, "Unknown", "0"}, NameCase{6, "Anr", "6"},
                                           NameCase{16, "PackageUpdated", "16"}, NameCase{17, "17", "17"},
                                           NameCase{-1, "-1", "-1"}, NameCase{100, "100", "Foreground"},
                                           NameCase{125, "125", "ForegroundService"},
                                           NameCase{325, "325", "TopSleeping"}, NameCase{400, "400", "Cached"},
                                           NameCase{1000, "1000", "Gone"}));

}  // namespace
