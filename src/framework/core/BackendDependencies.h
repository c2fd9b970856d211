#pragma once
// The start-up check that the backend client can run on this device. It never fails its caller
// and changes nothing: an unusable client or a failing check is only logged as an error.
#include <memory>

#include "framework/core/IAnalyticsBackend.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Framework::Core {

class BackendDependencies {
public:
    using Deps = Di::Deps<Framework::Core::IAnalyticsBackend>;

    explicit BackendDependencies(std::shared_ptr<Framework::Core::IAnalyticsBackend> backend);

    // Waits for the client's dependency check. The object must outlive the returned task.
    Async::Task<void> CheckDependencies();

private:
    std::shared_ptr<Framework::Core::IAnalyticsBackend> backend_;
};

}  // namespace Pebblefen::Framework::Core
