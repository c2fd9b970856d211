#pragma once
// Whether a content host answers: one GET of "<host>/status.txt" with no time-out or retry of
// its own; only a "Success" result counts (an HTTP error status such as 404 does not). Every
// check logs a warning line with the result and sends "AssetConnectivity" {Url, Result, Error,
// ResponseCode}.
#include <memory>
#include <string>

#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "startup/boot/BootServices.h"

namespace Pebblefen::Startup {

class ConnectivityCheck {
public:
    using Deps = Di::Deps<Engine::WebRequests, Framework::Core::IAnalyticsProvider, Framework::Core::ICrashReporter>;
    ConnectivityCheck(std::shared_ptr<Engine::WebRequests> web,
                      std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                      std::shared_ptr<Framework::Core::ICrashReporter> crashReporter);

    // The object must outlive the task.
    Async::Task<bool> Check(std::string baseUrl);

private:
    std::shared_ptr<Engine::WebRequests> web_;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider_;
    std::shared_ptr<Framework::Core::ICrashReporter> crashReporter_;
};

}  // namespace Pebblefen::Startup
