#pragma once
// The backend stand-in's analytics and crash reporting: what the app sends is written as JSON
// lines in the backend's server folder (ServerFolder.h; by default the data folder's "backend/",
// the paths shown here), so a test, a tool or a developer can read what went out. This
// installation's own analytics id stays in the data folder.
//
//   <data>/backend/analytics-events.jsonl    one line per event, user id or user property:
//     {"event": "ErrorLog", "parameters": {"reason": "...", "value": 1.5}, "userId": "u1"}
//     {"userId": "u1"}
//     {"userProperty": "Build", "value": "Release"}
//   <data>/backend/analytics-batches.jsonl   one line per uploaded batch of the event pipeline:
//     {"batch": [record, ...]}                (the records exactly as the app serialised them)
//   <data>/backend/crash-reports.jsonl       one line per report:
//     {"fatal": false, "name": "...", "message": "...", "stackTrace": "...", "log": [...],
//      "userId": "u1"}
//   <data>/backend/app-instance-id           this installation's analytics id, made once
//
// Breadcrumb lines (CrashLog) go with the next report and are then cleared. A line that cannot
// be written is logged as a warning and dropped: reporting never stops the game. Main thread only.
//
// The client's dependency check (CheckDependencies) answers whether the recorder can keep what it
// is sent: the folder of the server's files and this device's "backend/" folder must each be a
// folder this account may write into, or one it may make where it is missing. It changes
// nothing; an unusable folder is logged as a warning with its path.
//
// Given the backend's callable registry, the recorder also serves "sendAnalyticsEventBatch": its
// data is one text, the JSON array of the batch's records; anything else is refused with
// InvalidArgument. The reply carries no data.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/CallableRegistry.h"
#include "platform/backend/DependencyStatus.h"
#include "platform/backend/ServerFolder.h"
#include "platform/base/Value.h"
#include "platform/di/Deps.h"

namespace Engine {
class AppFiles;
}

namespace Backend {

class BackendRecorder {
public:
    using Deps = Di::Deps<Engine::AppFiles, Di::Optional<ICallableRegistry>, Di::Optional<ServerFolder>>;

    // Paths under the files folder; the first three are the server's, so with a server folder
    // they are its files of the same names.

    static constexpr const char* kAnalyticsFile = "backend/analytics-events.jsonl";
    static constexpr const char* kBatchFile = "backend/analytics-batches.jsonl";
    static constexpr const char* kCrashFile = "backend/crash-reports.jsonl";
    static constexpr const char* kInstanceIdFile = "backend/app-instance-id";
    static constexpr const char* kBatchFunction = "sendAnalyticsEventBatch";

    // An event parameter: a text, or a number.
    struct Parameter {
        std::string name;
        std::string text;
        double number = 0;
        bool isNumber = false;
    };

    explicit BackendRecorder(std::shared_ptr<Engine::AppFiles> files, Di::Optional<ICallableRegistry> callables = {},
                             Di::Optional<ServerFolder> serverFolder = {});
    BackendRecorder(const BackendRecorder&) = delete;
    BackendRecorder& operator=(const BackendRecorder&) = delete;

    // ---- Analytics ----
    void LogEvent(std::string_view name, const std::vector<Parameter>& parameters);
    // Carried by every later event line; an empty id clears it.
    void SetAnalyticsUserId(std::string_view userId);
    void SetUserProperty(std::string_view name, std::string_view value);
    // 32 lower-case hex digits, the same for every run of this installation.
    const std::string& AppInstanceId();
    // The server side of the pipeline's upload: `batchJson` is the text of an array of records.
    // Throws Engine::DataError (nothing is written) when the text is not a JSON array.
    void RecordAnalyticsBatch(std::string_view batchJson);

    // Whether the analytics and crash clients can run here (see above).
    DependencyStatus CheckDependencies() const;

    // ---- Crash reports ----
    void RecordNonFatal(std::string_view name, std::string_view message, std::string_view stackTrace);
    void CrashLog(std::string_view line);
    void SetCrashUserId(std::string_view userId);

    // ---- Reading back (tests, tools) ----
    std::filesystem::path PathOf(const char* file) const;
    // Every line of the file parsed, in order; empty when there is no file.
    std::vector<Engine::Value> ReadLines(const char* file) const;

private:
    void Append(const char* file, const std::string& line);

    std::shared_ptr<Engine::AppFiles> files_;
    Di::Optional<ServerFolder> serverFolder_;
    std::string analyticsUserId_;
    std::string crashUserId_;
    std::vector<std::string> crashLog_;
    std::string instanceId_;
    CallableRegistration batchFunction_;  // last: ends before the rest goes
};

}  // namespace Backend
