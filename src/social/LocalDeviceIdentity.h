#pragma once
// This device's ids without a push service: the analytics instance id as the analytics client
// has it, and an installation id and a push token made from it ("install-<id>", "push-<id>"),
// stable across runs of one install. No push message ever arrives.
#include <memory>

#include "platform/di/Deps.h"
#include "social/IDeviceIdentity.h"

namespace Pebblefen::Framework::Core {
class IAnalyticsBackend;
}

namespace Pebblefen::Social {

class LocalDeviceIdentity final : public IDeviceIdentity {
public:
    using Interfaces = Di::Interfaces<IDeviceIdentity>;
    using Deps = Di::Deps<Framework::Core::IAnalyticsBackend>;
    explicit LocalDeviceIdentity(std::shared_ptr<Framework::Core::IAnalyticsBackend> analytics)
        : analytics_(std::move(analytics)) {}

    Async::Task<std::string> AnalyticsInstanceId() override;
    Async::Task<std::string> InstallationId() override;
    Async::Task<std::string> PushToken() override;

private:
    std::shared_ptr<Framework::Core::IAnalyticsBackend> analytics_;
};

}  // namespace Pebblefen::Social
