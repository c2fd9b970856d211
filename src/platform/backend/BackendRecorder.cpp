/*
 * Writes analytics and crash data as compact JSON, one record to a line, and reads such files
 * back. The recording methods build a line and hand it to Append, which asks PathOf where the file
 * lives. State kept between calls shapes later lines: the analytics and crash user ids are set
 * separately, and breadcrumbs from CrashLog wait for the next RecordNonFatal. When a callable
 * registry is given, uploaded batches arrive through the handler registered in the constructor.
 */
#include "platform/backend/BackendRecorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/backend/BackendErrors.h"
#include "platform/backend/FunctionsErrorCode.h"
#include "platform/base/Log.h"
#include "platform/base/RandomId.h"
#include "platform/engine/AppFiles.h"

namespace Backend {
namespace {
using Json = nlohmann::ordered_json;

// Whether `folder` is a folder this account may write into, or one it may make: the nearest
// part of the path that exists must be a folder it may write into. `problem` says what is wrong.
DependencyStatus FolderStatus(const std::filesystem::path& folder, std::string& problem) {
    // Climbs from the wanted folder to the nearest part that exists: if /data exists but /data/a
    // does not, /data/a/b is judged by /data. The climb goes on only for ENOENT and ends at the
    // root or an empty path, which have no relative part.
    for (std::filesystem::path part = folder;; part = part.parent_path()) {
        struct stat st {};
        if (::stat(part.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                problem = part.string() + " is not a folder";
                return DependencyStatus::UnavailableInvalid;
            }
            // Making an entry in a folder takes both write and search permission. AT_EACCESS tests
            // the effective user, as opening a file does, where the default tests the real one.
            if (::faccessat(AT_FDCWD, part.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
                problem = part.string() + " may not be written into";
                return DependencyStatus::UnavailablePermission;
            }
            return DependencyStatus::Available;
        }
        // Kept at once, as building the message below may change errno.
        const int error = errno;
        if (error == ENOENT && part.has_relative_path() && part != part.parent_path()) continue;
        problem = part.string() + ": " + std::strerror(error);
        switch (error) {
            case ENOTDIR: return DependencyStatus::UnavailableInvalid;
            case EACCES: return DependencyStatus::UnavailablePermission;
            case ENOENT: return DependencyStatus::UnavailableMissing;
            default: return DependencyStatus::UnavailableOther;
        }
    }
}

}  // namespace

BackendRecorder::BackendRecorder(std::shared_ptr<Engine::AppFiles> files, Di::Optional<ICallableRegistry> callables,
                                 Di::Optional<ServerFolder> serverFolder)
    : files_(std::move(files)), serverFolder_(std::move(serverFolder)) {
    if (!callables) return;
    batchFunction_ = callables->Register(kBatchFunction, [this](const std::string&, const nlohmann::json& payload) {
        if (!payload.is_string())
            throw FunctionsException(FunctionsErrorCode::InvalidArgument, "the data must be the text of a JSON array");
        try {
            RecordAnalyticsBatch(payload.get_ref<const std::string&>());
        } catch (const Engine::DataError&) {
            // Translated because an exception other than FunctionsException reaches the caller as
            // Internal, which would hide that the payload was at fault.
            throw FunctionsException(FunctionsErrorCode::InvalidArgument, "the data must be the text of a JSON array");
        }
        return nlohmann::json();
    });
}

std::filesystem::path BackendRecorder::PathOf(const char* file) const {
    const std::string_view name(file);
    const bool serverFile = name == kAnalyticsFile || name == kBatchFile || name == kCrashFile;
    // The server folder takes the place of "backend/": with /srv, backend/crash-reports.jsonl
    // becomes /srv/crash-reports.jsonl. The instance id isn't a server file, so it resolves
    // through the app's files either way.
    if (serverFile && serverFolder_) return serverFolder_->Path() / std::filesystem::path(name).filename();
    return files_->Resolve(file);
}

void BackendRecorder::Append(const char* file, const std::string& line) {
    const auto path = PathOf(file);
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << line << '\n';
    // Pushes the buffered text out before the check, so that a failed write, as on a full disk, is
    // seen here and not lost in the destructor.
    out.flush();
    if (!out) Engine::Log::Warning("[BackendRecorder] Could not write " + path.string());
}

void BackendRecorder::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    Json values = Json::object();
    for (const auto& p : parameters) {
        if (p.isNumber)
            values[p.name] = p.number;
        else
            values[p.name] = p.text;
    }
    Json line{{"event", std::string(name)}, {"parameters", std::move(values)}};
    if (!analyticsUserId_.empty()) line["userId"] = analyticsUserId_;
    // Indent -1 keeps the record on one line, as ReadLines needs, and `replace` puts U+FFFD in
    // place of invalid UTF-8, where the default handler would throw.
    Append(kAnalyticsFile, line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void BackendRecorder::SetAnalyticsUserId(std::string_view userId) {
    analyticsUserId_ = std::string(userId);
    Append(kAnalyticsFile, Json{{"userId", analyticsUserId_}}.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void BackendRecorder::SetUserProperty(std::string_view name, std::string_view value) {
    Json line{{"userProperty", std::string(name)}, {"value", std::string(value)}};
    Append(kAnalyticsFile, line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

const std::string& BackendRecorder::AppInstanceId() {
    if (!instanceId_.empty()) return instanceId_;
    const auto path = PathOf(kInstanceIdFile);
    std::string kept;
    if (std::ifstream in(path); in) std::getline(in, kept);
    if (Engine::IsRandomHexId(kept)) return instanceId_ = kept;
    instanceId_ = Engine::NewRandomHexId();
    try {
        Engine::WriteFileAtomically(path, instanceId_ + "\n");
    } catch (const std::exception& e) {
        // The id still holds for this run through instanceId_, but it isn't there for the next run
        // to find.
        Engine::Log::Warning(std::string("[BackendRecorder] Could not keep the app instance id: ") + e.what());
    }
    return instanceId_;
}

void BackendRecorder::RecordAnalyticsBatch(std::string_view batchJson) {
    // With exceptions off, malformed text gives a discarded value, so broken JSON and a valid
    // non-array such as {} end in the same DataError. [] is accepted and recorded as an empty
    // batch.
    Json batch = Json::parse(batchJson, nullptr, false);
    if (batch.is_discarded() || !batch.is_array())
        throw Engine::DataError({"sendAnalyticsEventBatch", 0}, "data",
                                "expected the JSON text of an array of records");
    Append(kBatchFile, Json{{"batch", std::move(batch)}}.dump(-1, ' ', false, Json::error_handler_t::replace));
}

DependencyStatus BackendRecorder::CheckDependencies() const {
    // Two files stand for the folders in use, since the batch and crash files share the analytics
    // file's folder. The first folder with a problem decides the answer.
    for (const char* file : {kAnalyticsFile, kInstanceIdFile}) {
        std::string problem;
        const DependencyStatus status = FolderStatus(PathOf(file).parent_path(), problem);
        if (status == DependencyStatus::Available) continue;
        Engine::Log::Warning("[BackendRecorder] The backend can't keep its files: " + problem);
        return status;
    }
    return DependencyStatus::Available;
}

void BackendRecorder::RecordNonFatal(std::string_view name, std::string_view message, std::string_view stackTrace) {
    Json line{{"fatal", false},
              {"name", std::string(name)},
              {"message", std::string(message)},
              {"stackTrace", std::string(stackTrace)},
              {"log", crashLog_}};
    if (!crashUserId_.empty()) line["userId"] = crashUserId_;
    // The line already holds a copy, so breadcrumbs go into one report only, even if the write
    // below fails.
    crashLog_.clear();
    Append(kCrashFile, line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void BackendRecorder::CrashLog(std::string_view line) { crashLog_.emplace_back(line); }

void BackendRecorder::SetCrashUserId(std::string_view userId) { crashUserId_ = std::string(userId); }

std::vector<Engine::Value> BackendRecorder::ReadLines(const char* file) const {
    std::vector<Engine::Value> out;
    const auto path = PathOf(file);
    std::ifstream in(path, std::ios::binary);
    std::string line;
    // Blank lines are skipped but counted, so a label such as crash-reports.jsonl:3 matches the
    // line in the file.
    for (int number = 1; std::getline(in, line); ++number)
        if (!line.empty())
            out.push_back(Engine::ParseJson(line, path.filename().string() + ":" + std::to_string(number)));
    return out;
}

}  // namespace Backend
