#include "core/BackendAnalytics.h"

#include "platform/backend/BackendRecorder.h"

namespace Pebblefen::Core {

BackendAnalytics::BackendAnalytics(std::shared_ptr<Backend::BackendRecorder> recorder)
    : recorder_(std::move(recorder)) {}

void BackendAnalytics::LogEvent(std::string_view name,
                                const std::vector<Framework::Core::AnalyticsParameter>& parameters) {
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
    co_return Framework::Core::DependencyStatus::Available;
}

Async::Task<std::string> BackendAnalytics::GetAppInstanceId() { co_return recorder_->AppInstanceId(); }

}  // namespace Pebblefen::Core
