/*
 * Passes analytics calls straight to one shared recorder and keeps no state of its own. Events and
 * the two user setters end in a single recorder call, while the two tasks get their answer from a
 * direct call and await nothing themselves.
 */
#include "core/BackendAnalytics.h"

#include "platform/backend/BackendRecorder.h"

namespace Pebblefen::Core {

BackendAnalytics::BackendAnalytics(std::shared_ptr<Backend::BackendRecorder> recorder)
    : recorder_(std::move(recorder)) {}

void BackendAnalytics::LogEvent(std::string_view name,
                                const std::vector<Framework::Core::AnalyticsParameter>& parameters) {
    // The entries keep the caller's order, and text and number are both copied with the flag
    // telling them apart. An event without parameters is still logged, with an empty list.
    std::vector<Backend::BackendRecorder::Parameter> list;
    list.reserve(parameters.size());
    for (const auto& p : parameters) list.push_back({p.name, p.text, p.number, p.isNumber});
    recorder_->LogEvent(name, list);
}

void BackendAnalytics::SetUserId(std::string_view userId) { recorder_->SetAnalyticsUserId(userId); }

void BackendAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    recorder_->SetUserProperty(name, value);
}

Async::Task<Framework::Core::DependencyStatus> BackendAnalytics::CheckDependencies() {
    using Framework::Core::DependencyStatus;
    // Mapped name by name, so the two enums need not share numeric values; a new status needs a
    // case here.
    switch (recorder_->CheckDependencies()) {
        case Backend::DependencyStatus::Available: co_return DependencyStatus::Available;
        case Backend::DependencyStatus::UnavailableDisabled: co_return DependencyStatus::UnavailableDisabled;
        case Backend::DependencyStatus::UnavailableInvalid: co_return DependencyStatus::UnavailableInvalid;
        case Backend::DependencyStatus::UnavailableMissing: co_return DependencyStatus::UnavailableMissing;
        case Backend::DependencyStatus::UnavailablePermission: co_return DependencyStatus::UnavailablePermission;
        case Backend::DependencyStatus::UnavailableUpdateRequired:
            co_return DependencyStatus::UnavailableUpdateRequired;
        case Backend::DependencyStatus::UnavailableUpdating: co_return DependencyStatus::UnavailableUpdating;
        case Backend::DependencyStatus::UnavailableOther: co_return DependencyStatus::UnavailableOther;
    }
    // Reached only by a value outside the cases above; without it the coroutine would end with no
    // result.
    co_return DependencyStatus::UnavailableOther;
}

Async::Task<std::string> BackendAnalytics::GetAppInstanceId() { co_return recorder_->AppInstanceId(); }

}  // namespace Pebblefen::Core
