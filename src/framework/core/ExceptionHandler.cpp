/*
 * Collects errors from the log, from features and from fatal failures, and passes them to
 * analytics or the crash reporter. Log entries reach OnLogMessageReceived on the main thread,
 * directly or through the scheduler. Error entries and LogException meet in LogErrorOrException,
 * which trims the trace, drops repeats and sends; FatalErrorScreen sends on its own path, without
 * that check. Both add the same save path and session breadcrumbs.
 */
#include "framework/core/ExceptionHandler.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <typeinfo>
#include <vector>

#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/base/TypeName.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/Runtime.h"

namespace Pebblefen::Framework::Core {
namespace {

// The result is a view into `s` and must not outlive it; text of blanks alone gives an empty view.
std::string_view Trim(std::string_view s) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    auto last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

// Removes the first span from `open` to the first `close` after it, both included.
void RemoveSpan(std::string& text, char open, char close) {
    // Without an opening character, or a closing one after it, the text stays as it is. Nesting is
    // not followed: "(a(b)c)" becomes "c)".
    auto from = text.find(open);
    if (from == std::string::npos) return;
    auto to = text.find(close, from + 1);
    if (to == std::string::npos) return;
    text.erase(from, to - from + 1);
}

// Shortest text that reads back as the same float ("61.5", "0").
std::string FloatText(float value) {
    char buffer[32];
    // to_chars writes no terminating null, so the string's end comes from result.ptr.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string OneDecimal(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

// Seconds from `from` to `to`, safe for the earliest representable time (no tick overflow).
double SecondsBetween(Engine::UtcTime from, Engine::UtcTime to) {
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(to.time_since_epoch()).count() -
           std::chrono::duration_cast<Seconds>(from.time_since_epoch()).count();
}

}  // namespace

ExceptionHandler::ExceptionHandler(std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                                   std::shared_ptr<Framework::Core::IPlayerSessionData> sessionData,
                                   std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<Engine::AppFiles> files,
                                   Di::Optional<ICrashReporter> crashReporter)
    : analyticsProvider_(std::move(analyticsProvider)),
      sessionData_(std::move(sessionData)),
      runtime_(std::move(runtime)),
      files_(std::move(files)),
      crashReporter_(std::move(crashReporter)),
      mainThread_(std::this_thread::get_id()) {
    lowMemoryListener_ = runtime_->Application().OnLowMemory([this] { LowMemoryCallback(); });
    // The listener keeps its own copies: a worker thread may still be inside it while the
    // handler goes away, so it touches the handler only on the main thread, after checking it.
    std::weak_ptr<int> alive = alive_;
    // Captured by itself so that a worker thread need not read runtime_ from a handler that may be
    // going away.
    Async::Scheduler* scheduler = &runtime_->Scheduler();
    logHook_ = Engine::Log::Listen([this, alive, scheduler, main = mainThread_](const Engine::LogEntry& entry) {
        if (entry.level < Engine::LogLevel::Error) return;
        if (std::this_thread::get_id() == main) {
            if (!alive.expired()) OnLogMessageReceived(entry);
            return;
        }
        // The entry is captured by value because the task runs after the listener has returned.
        // `alive` is tested inside the task, as the handler may be destroyed between posting and
        // running.
        scheduler->Post([this, alive, entry] {
            if (!alive.expired()) OnLogMessageReceived(entry);
        });
    });
}

ExceptionHandler::~ExceptionHandler() {
    // The hook goes first so that no new entries come in; then alive_ expires, which turns tasks
    // already posted into no-ops.
    logHook_.Reset();
    alive_.reset();
    runtime_->Application().Remove(lowMemoryListener_);
}

void ExceptionHandler::OnLogMessageReceived(const Engine::LogEntry& entry) {
    switch (entry.level) {
        case Engine::LogLevel::Error: LogErrorOrException(entry.message, entry.stackTrace, false); return;
        case Engine::LogLevel::Exception: {
            if (!crashReporter_) return;
            std::string_view condition = entry.message;
            std::string_view name = condition, message;
            // "IOError: disk: full" gives the name "IOError" and the message " disk": the message
            // ends at the next colon and keeps its leading space. Without a colon the whole text
            // is the name and the message is empty.
            if (auto colon = condition.find(':'); colon != std::string_view::npos) {
                name = condition.substr(0, colon);
                auto rest = condition.substr(colon + 1);
                message = rest.substr(0, rest.find(':'));
            }
            crashReporter_->RecordException(name, message, entry.stackTrace);
            return;
        }
        case Engine::LogLevel::Info:
        case Engine::LogLevel::Warning: return;
    }
}

void ExceptionHandler::LowMemoryCallback() { sessionData_->IncrementLowMemoryWarning(); }

void ExceptionHandler::LogException(std::string_view condition, const std::exception& x) {
    // C++ exceptions carry no trace of their own: the report's trace is the exception as text.
    const std::string typeName = Engine::Demangle(typeid(x).name());
    const std::string trace = typeName + ": " + x.what();
    // The condition and the type name are joined without a separator, so the caller's text must
    // bring its own. The what() text is only in the trace, which is part of the repeat check, so
    // the same type with another text is a new report.
    LogErrorOrException(std::string(condition) + typeName, trace, true);
}

void ExceptionHandler::LogErrorOrException(std::string_view message, std::string_view stackTrace, bool isException) {
    // Sending may itself log an error (an adapter that fails); that one is not reported again
    // from inside this report, which would never end.
    if (reporting_) return;
    reporting_ = true;
    // Clears the flag on every way out, including the early return below and a throw from the
    // provider. If it stayed set, all later errors would be dropped.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{reporting_};

    EnsureAnalyticsReady();
    std::string trimmed;
    try {
        trimmed = PruneStackTrace(stackTrace);
    } catch (const std::exception&) {
        trimmed = std::string(stackTrace);
    }
    // Built from the trimmed trace, so errors whose game frames differ only in a removed part,
    // such as "(at Shop:42)", count as one.
    std::string key = std::string(message) + trimmed;
    // Once 500 keys are stored, a new error is dropped as well as a known one.
    if (loggedErrors_.count(key) != 0 || loggedErrors_.size() >= MaxDistinctReportsPerRun) return;

    Framework::Core::EventParameters parameters{{"reason", std::string(message)}, {"message", trimmed}};
    AddCommonParameters(parameters);
    analyticsProvider_->SendEvent(
        Framework::Core::ToString(isException ? Framework::Core::DesignEvent::UnhandledException
                                              : Framework::Core::DesignEvent::ErrorLog),
        parameters);
    // Stored only after the send, so an error whose send threw can be reported when it next
    // occurs.
    loggedErrors_.insert(std::move(key));
}

void ExceptionHandler::FatalErrorScreen(std::string_view reason, std::string_view message) {
    const Guid incidentId = Guid::NewGuid();
    // The session data and the event carry the same id, so the two can be matched later.
    sessionData_->SetLastIncidentId(incidentId);
    EnsureAnalyticsReady();
    Framework::Core::EventParameters parameters{{"reason", std::string(reason)}, {"message", std::string(message)}};
    AddCommonParameters(parameters);
    parameters.emplace_back("incidentId", incidentId.ToString());
    analyticsProvider_->SendEvent(Framework::Core::ToString(Framework::Core::DesignEvent::FatalErrorScreen),
                                  parameters);
    runtime_->Scenes().LoadScene(ErrorSceneName, Engine::LoadSceneMode::Single);
}

void ExceptionHandler::EnsureAnalyticsReady() {
    // An error may arrive before analytics has been set up, so both report paths call this before
    // sending.
    if (!analyticsProvider_->IsReady()) analyticsProvider_->InitSynchronous();
}

void ExceptionHandler::AddCommonParameters(Framework::Core::EventParameters& parameters) const {
    parameters.emplace_back("savePath", files_->PersistentDataPath().string());
    parameters.emplace_back("sessionData", Breadcrumbs());
}

std::string ExceptionHandler::Breadcrumbs() const {
    // Read once so that both ad ages are measured from the same moment.
    const auto now = runtime_->Clock().UtcNow();
    // Engine time less the session's start: 100 with a start at 38.5 gives "61.5".
    const float playTime = static_cast<float>(runtime_->GetTime().time) - sessionData_->SessionStartTime();
    return "LowMem(" + std::to_string(sessionData_->LowMemoryCount()) + ") PlayTime(" + FloatText(playTime) +
           ") LastInter(" + OneDecimal(SecondsBetween(sessionData_->LastInterstitialTime(), now)) + ") LastRew(" +
           OneDecimal(SecondsBetween(sessionData_->LastRewardedAdWatchedTime(), now)) + ")";
}

std::string ExceptionHandler::PruneStackTrace(std::string_view stackTrace) {
    std::vector<std::string> lines;
    // Splits at line feeds and cleans each piece. The last piece is stored even without a line
    // feed after it, so `lines` is never empty.
    for (std::size_t start = 0;;) {
        auto end = stackTrace.find('\n', start);
        lines.push_back(CleanLine(stackTrace.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    std::string result;
    std::size_t firstGameLine = std::string::npos;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The prefix is tested on cleaned lines, so a path before the frame name does not hide a
        // game frame.
        if (!lines[i].starts_with(GameFramePrefix)) continue;
        if (firstGameLine == std::string::npos) firstGameLine = i;
        result += ReduceLine(lines[i]);
        result += '\n';
    }
    // Each game frame adds at least a line feed, so an empty result means there were none.
    if (result.empty()) result = std::string(stackTrace);
    // The caller's line is cleaned but not reduced: "Engine.Run" followed by
    // "Quillot.Game.Shop:Buy" gives "Engine.Run", then ".Shop:Buy". When the game frame is the
    // first line, nothing is put before it.
    if (firstGameLine != std::string::npos && firstGameLine >= 1) result = lines[firstGameLine - 1] + "\n" + result;
    return std::string(Trim(result));
}

std::string ExceptionHandler::CleanLine(std::string_view line) {
    std::string text(line);
    // The search resumes at the erased position, since the text that moves up may itself begin
    // with ": "; ": : x" becomes "x".
    for (auto at = text.find(": "); at != std::string::npos; at = text.find(": ", at)) text.erase(at, 2);
    // The spans must go before the path cut below. In "Shop:Buy (at src/Shop:42)" the last '/'
    // lies inside the brackets, and cutting there first would leave "Shop:42)" and lose the
    // method.
    RemoveSpan(text, '(', ')');
    RemoveSpan(text, '(', ')');
    RemoveSpan(text, '[', ']');
    if (auto slash = text.rfind('/'); slash != std::string::npos && slash > 0) text.erase(0, slash + 1);
    return std::string(Trim(text));
}

std::string ExceptionHandler::ReduceLine(std::string_view line) {
    auto first = line.find('.');
    auto second = first == std::string_view::npos ? first : line.find('.', first + 1);
    // A line with fewer than two dots, such as "Quillot.Shop", is kept whole.
    if (second != std::string_view::npos && second > 0) line = line.substr(second);
    return std::string(Trim(line));
}

}  // namespace Pebblefen::Framework::Core
