/*
 * Turns the platform's record of past process exits into analytics events. Report calls ReadExits,
 * which filters the history, builds the parameters with ExitReport and stores the newest timestamp
 * seen under kLastTimestampKey; the next read stops at that mark. Report does its work once per
 * object and turns a standard exception into a logged warning.
 */
#include "core/AppExitDiagnostics.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/AuthDiagnostics.h"
#include "core/PebblefenEvents.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/engine/Preferences.h"

namespace Pebblefen::Core {

using Framework::Core::EventParameters;

namespace {
// Accepts the text only if all of it is one number in range: "12x", an empty string and an
// overflowing value give nullopt, which ReadExits treats as nothing stored yet.
std::optional<std::int64_t> ParseInt64(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// "yyyy-MM-dd HH:mm:ss" in UTC.
std::string UtcText(std::int64_t unixMs) {
    using namespace std::chrono;
    // Rounding down, not towards zero, keeps times before 1970 right: -1 ms becomes second -1,
    // which is 23:59:59 on 1969-12-31.
    const sys_seconds seconds = floor<std::chrono::seconds>(sys_time<milliseconds>(milliseconds(unixMs)));
    const auto day = floor<days>(seconds);
    const year_month_day date(day);
    const hh_mm_ss time(seconds - day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}
}  // namespace

AppExitDiagnostics::AppExitDiagnostics(std::shared_ptr<IAppExitHistory> history,
                                       std::shared_ptr<Engine::Preferences> preferences,
                                       std::shared_ptr<Engine::IClock> clock)
    : history_(std::move(history)), preferences_(std::move(preferences)), clock_(std::move(clock)) {
    // The methods use these three pointers without checking them, so a null one is refused here.
    if (!history_ || !preferences_ || !clock_)
        throw std::invalid_argument("AppExitDiagnostics: a dependency is missing");
}

std::string AppExitDiagnostics::ReasonName(int reason) {
    // The position in the table is the reason code, so the order must not change: 3 gives
    // "LowMemory", while 17, one past the end, gives "17".
    static constexpr const char* kNames[] = {"Unknown",
                                             "ExitSelf",
                                             "Signaled",
                                             "LowMemory",
                                             "Crash",
                                             "CrashNative",
                                             "Anr",
                                             "InitializationFailure",
                                             "PermissionChange",
                                             "ExcessiveResourceUsage",
                                             "UserRequested",
                                             "UserStopped",
                                             "DependencyDied",
                                             "Other",
                                             "Freezer",
                                             "PackageStateChange",
                                             "PackageUpdated"};
    if (reason >= 0 && reason < static_cast<int>(std::size(kNames))) return kNames[reason];
    return std::to_string(reason);
}

std::string AppExitDiagnostics::ImportanceName(int importance) {
    switch (importance) {
        case 100: return "Foreground";
        case 125: return "ForegroundService";
        case 200: return "Visible";
        case 230: return "Perceptible";
        case 300: return "Service";
        case 325: return "TopSleeping";
        case 350: return "CantSaveState";
        case 400: return "Cached";
        case 1000: return "Gone";
        default: return std::to_string(importance);
    }
}

EventParameters AppExitDiagnostics::ExitReport(const AppExitRecord& record, std::int64_t nowMs,
                                               bool lowMemoryKillsReported) const {
    // AgeSec drops the fraction, so 2500 ms gives 2. LmkReported describes what the device can
    // report, not this exit.
    return EventParameters{{"Type", "AppExit"},
                           {"Reason", ReasonName(record.Reason)},
                           {"Status", std::to_string(record.Status)},
                           {"Importance", ImportanceName(record.Importance)},
                           {"Description", CutCharacters(record.Description.value_or(""), kMaxDescriptionLength)},
                           {"PssMB", std::to_string(record.PssKb / 1024)},
                           {"RssMB", std::to_string(record.RssKb / 1024)},
                           {"ExitUtc", UtcText(record.TimestampMs)},
                           {"AgeSec", std::to_string((nowMs - record.TimestampMs) / 1000)},
                           {"LmkReported", lowMemoryKillsReported ? "1" : "0"}};
}

std::vector<EventParameters> AppExitDiagnostics::ReadExits() {
    std::vector<EventParameters> reports;
    if (history_->ApiLevel() < kFirstApiLevel) return reports;

    const std::string package = history_->PackageName();
    auto records = history_->HistoricalProcessExitReasons(package, 0, kMaxRecords);
    if (!records) return reports;
    const bool lowMemoryKillsReported = history_->IsLowMemoryKillReportSupported();

    const std::optional<std::int64_t> stored = ParseInt64(preferences_->GetString(kLastTimestampKey));
    const std::int64_t lastHandled = stored.value_or(0);
    std::int64_t newest = lastHandled;
    const std::int64_t nowMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock_->UtcNow().time_since_epoch()).count();
    // Without a stored mark the whole history looks new, so only the first matching record is
    // reported then.
    const std::size_t limit = stored ? 3 : 1;
    int skipped = 0;

    for (const auto& record : *records) {
        // Passes over records of the app's other processes, whose names differ from the package
        // name.
        if (record.ProcessName != package) continue;
        // Stopping here instead of skipping relies on the records coming newest first; a record
        // exactly at the mark counts as handled.
        if (stored && record.TimestampMs <= lastHandled) break;
        // Done before the limit check, so that skipped records also fall behind the mark and are
        // not reported next time.
        newest = std::max(newest, record.TimestampMs);
        if (reports.size() >= limit)
            ++skipped;
        else
            reports.push_back(ExitReport(record, nowMs, lowMemoryKillsReported));
    }
    // The list cannot be empty here, because skipped grows only once the limit of one or three is
    // reached. Five new records after a stored mark give three reports, the last with Skipped "2".
    if (skipped > 0) reports.back().emplace_back("Skipped", std::to_string(skipped));
    // Saved before Report sends anything, so an exit whose sending fails is not sent again at the
    // next launch.
    if (newest != lastHandled) {
        preferences_->SetString(kLastTimestampKey, std::to_string(newest));
        preferences_->Save();
    }
    return reports;
}

void AppExitDiagnostics::Report(Framework::Core::IAnalyticsProvider& analytics) {
    if (reported_) return;
    // Set before the work, so this object does not retry a failed read.
    reported_ = true;
    try {
        for (const auto& report : ReadExits()) {
            Engine::Log::Info("[AppExitDiagnostics] " + JoinEntries(report));
            analytics.SendEvent(Core::ToString(Core::PebblefenEvents::Account), report);
        }
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("[AppExitDiagnostics] Could not read exit reasons: ") + e.what());
    }
}

}  // namespace Pebblefen::Core
