/*
 * Asks the analytics backend anew on each call and keeps nothing, so for one instance id the three
 * texts differ only in their prefix.
 */
#include "social/LocalDeviceIdentity.h"

#include "framework/core/IAnalyticsBackend.h"

namespace Pebblefen::Social {

Async::Task<std::string> LocalDeviceIdentity::AnalyticsInstanceId() {
    co_return co_await analytics_->GetAppInstanceId();
}

Async::Task<std::string> LocalDeviceIdentity::InstallationId() {
    co_return "install-" + co_await analytics_->GetAppInstanceId();
}

Async::Task<std::string> LocalDeviceIdentity::PushToken() {
    co_return "push-" + co_await analytics_->GetAppInstanceId();
}

}  // namespace Pebblefen::Social
