#pragma once
// The analytics backend's client over the backend stand-in: events, the user id and user
// properties are recorded by BackendRecorder; the dependency check is the recorder's (whether
// the folders it keeps them in can be written), and the installation id is the recorder's.
#include <memory>

#include "framework/core/IAnalyticsBackend.h"
#include "platform/di/Deps.h"

namespace Backend {
class BackendRecorder;
}

namespace Pebblefen::Core {

class BackendAnalytics final : public Framework::Core::IAnalyticsBackend {
public:
    using Deps = Di::Deps<Backend::BackendRecorder>;
    using Interfaces = Di::Interfaces<Framework::Core::IAnalyticsBackend>;

    explicit BackendAnalytics(std::shared_ptr<Backend::BackendRecorder> recorder);

    void LogEvent(std::string_view name, const std::vector<Framework::Core::AnalyticsParameter>& parameters) override;
    void SetUserId(std::string_view userId) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    Async::Task<Framework::Core::DependencyStatus> CheckDependencies() override;
    Async::Task<std::string> GetAppInstanceId() override;

private:
    std::shared_ptr<Backend::BackendRecorder> recorder_;
};

}  // namespace Pebblefen::Core
