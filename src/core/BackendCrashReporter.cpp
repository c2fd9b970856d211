/*
 * Hands crash reports, log lines and the user id to a shared recorder, one call each, with no
 * filtering or buffering here.
 */
#include "core/BackendCrashReporter.h"

#include "platform/backend/BackendRecorder.h"

namespace Pebblefen::Core {

BackendCrashReporter::BackendCrashReporter(std::shared_ptr<Backend::BackendRecorder> recorder)
    : recorder_(std::move(recorder)) {}

void BackendCrashReporter::RecordException(std::string_view name, std::string_view message,
                                           std::string_view stackTrace) {
    recorder_->RecordNonFatal(name, message, stackTrace);
}

void BackendCrashReporter::Log(std::string_view line) { recorder_->CrashLog(line); }

// A separate recorder call from the analytics id's, so BackendAnalytics::SetUserId does not stand
// in for it.
void BackendCrashReporter::SetUserId(std::string_view userId) { recorder_->SetCrashUserId(userId); }

}  // namespace Pebblefen::Core
