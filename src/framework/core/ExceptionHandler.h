#pragma once
// The app's one error sink. It listens to the engine's log:
//   error entries      -> analytics "ErrorLog", once per distinct message and trimmed trace
//   exception entries  -> a non-fatal report to the crash reporter (name and message split at
//                         the first ':'), never de-duplicated, no analytics event
//   info and warnings  -> nothing
// Features that caught an exception hand it over with LogException ("UnhandledException", once
// per distinct message and trace); one that cannot go on calls FatalErrorScreen, which reports
// the incident under a new incident id and replaces every scene by "Error". Low-memory warnings
// of the operating system are counted in the session data.
//
// At most MaxDistinctReportsPerRun distinct errors are reported per run: a loop that logs a new
// message each frame (an id or a position in the text) stops costing events and memory there.
// Log entries written on other threads are handed to the main thread and reported there.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>

#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/ICrashReporter.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/core/IPlayerSessionData.h"
#include "platform/base/LogEntry.h"
#include "platform/di/Deps.h"

namespace Engine {
class AppFiles;
class Runtime;
}  // namespace Engine

namespace Pebblefen::Framework::Core {

class ExceptionHandler final : public IExceptionHandler {
public:
    using Deps = Di::Deps<Framework::Core::IAnalyticsProvider, Framework::Core::IPlayerSessionData, Engine::Runtime,
                          Engine::AppFiles, Di::Optional<ICrashReporter>>;
    using Interfaces = Di::Interfaces<IExceptionHandler>;

    static constexpr std::size_t MaxDistinctReportsPerRun = 500;
    static constexpr const char* ErrorSceneName = "Error";
    // Frames of the game's own code begin with this; the trimmed trace keeps only those.
    static constexpr std::string_view GameFramePrefix = "Quillot";

    // Listens to the log and the low-memory notification from here on; messages logged earlier
    // are not seen. Without a crash reporter, exception entries are only in the log.
    ExceptionHandler(std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                     std::shared_ptr<Framework::Core::IPlayerSessionData> sessionData,
                     std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<Engine::AppFiles> files,
                     Di::Optional<ICrashReporter> crashReporter = {});
    ~ExceptionHandler() override;
    ExceptionHandler(const ExceptionHandler&) = delete;
    ExceptionHandler& operator=(const ExceptionHandler&) = delete;

    void FatalErrorScreen(std::string_view reason, std::string_view message) override;
    void LogException(std::string_view condition, const std::exception& x) override;

    // The trace reduced to the game's own frames:
    //   "Quillot.Game.Shop:Buy (text) (at Shop:42)" cleans to "Quillot.Game.Shop:Buy" and
    //   reduces to ".Shop:Buy".
    // The first game frame's caller (the cleaned line before it) leads when there is one; a
    // trace without game frames comes back whole, trimmed.
    static std::string PruneStackTrace(std::string_view stackTrace);
    // Drops every ": ", the first two "(...)" spans, the first "[...]" span and any path before
    // the last '/' (when that is not the first character), then trims.
    static std::string CleanLine(std::string_view line);
    // From the second '.' on, trimmed: "Quillot.Game.Shop:Buy" -> ".Shop:Buy".
    static std::string ReduceLine(std::string_view line);

    // "LowMem(2) PlayTime(61.5) LastInter(12.0) LastRew(3.5)": low-memory warnings, game seconds
    // of this session, seconds since the last interstitial and since the last rewarded ad.
    std::string Breadcrumbs() const;

    std::size_t ReportedCount() const { return loggedErrors_.size(); }

private:
    void OnLogMessageReceived(const Engine::LogEntry& entry);
    void LowMemoryCallback();
    void LogErrorOrException(std::string_view message, std::string_view stackTrace, bool isException);
    void EnsureAnalyticsReady();
    void AddCommonParameters(Framework::Core::EventParameters& parameters) const;

    std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider_;
    std::shared_ptr<Framework::Core::IPlayerSessionData> sessionData_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<Engine::AppFiles> files_;
    Di::Optional<ICrashReporter> crashReporter_;
    std::unordered_set<std::string> loggedErrors_;
    std::thread::id mainThread_;
    bool reporting_ = false;  // a report is being sent; errors logged meanwhile are not re-reported
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::uint64_t lowMemoryListener_ = 0;
    Engine::LogHook logHook_;  // last: removed first
};

}  // namespace Pebblefen::Framework::Core
