#pragma once
// What the social features send about this device: the analytics instance id, the backend
// installation id and the push token (opaque texts).
#include <string>

#include "platform/async/Task.h"

namespace Pebblefen::Social {

class IDeviceIdentity {
public:
    virtual ~IDeviceIdentity() = default;
    virtual Async::Task<std::string> AnalyticsInstanceId() = 0;
    virtual Async::Task<std::string> InstallationId() = 0;
    virtual Async::Task<std::string> PushToken() = 0;
};

}  // namespace Pebblefen::Social
