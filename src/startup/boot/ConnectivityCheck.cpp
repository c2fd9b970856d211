/*
 * Sends one request for a small status file and turns its outcome into a yes or no. A thrown send
 * and a completed one go through the same log line and analytics event, so a host that can't be
 * reached is recorded too.
 */
#include "startup/boot/ConnectivityCheck.h"

#include "core/PebblefenEvents.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/ICrashReporter.h"
#include "platform/base/Log.h"
#include "platform/engine/WebRequest.h"
#include "platform/engine/WebRequests.h"

namespace Pebblefen::Startup {

ConnectivityCheck::ConnectivityCheck(std::shared_ptr<Engine::WebRequests> web,
                                     std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                                     std::shared_ptr<Framework::Core::ICrashReporter> crashReporter)
    : web_(std::move(web)), analyticsProvider_(std::move(analyticsProvider)), crashReporter_(crashReporter) {}

// The address is taken by value so the coroutine owns its copy while it is suspended. The slash is
// added here, so an address that already ends in one gets two.
Async::Task<bool> ConnectivityCheck::Check(std::string baseUrl) {
    auto request = Engine::WebRequest::Get(baseUrl + "/status.txt");
    try {
        request = co_await web_->Send(request);
    } catch (const std::exception& e) {
        // After a throw the assignment has not happened: request is still the one built above, and
        // its result is what gets reported below.
        if (crashReporter_) crashReporter_->RecordException("Exception", e.what(), "ConnectivityCheck");
    }
    const std::string result = Engine::ToString(request->Result());
    Framework::Core::EventParameters p{{"Url", baseUrl},
                                       {"Result", result},
                                       {"Error", request->Error()},
                                       {"ResponseCode", std::to_string(request->ResponseCode())}};
    Engine::Log::Warning("ConnectivityCheck: " + baseUrl + " " + result);
    const bool ok = request->Result() == Engine::WebRequestResult::Success;
    analyticsProvider_->SendEvent(Core::ToString(Core::PebblefenEvents::AssetConnectivity), p);
    co_return ok;
}

}  // namespace Pebblefen::Startup
