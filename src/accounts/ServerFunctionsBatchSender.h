#pragma once
// The event pipeline's uploads through the server-function client: "sendAnalyticsEventBatch"
// with the batch's JSON text as its one text value.
//   Container.Bind<Tesk::Core::Analytics::IAnalyticsBatchSender>().To<Pebblefen::Analytics::ServerFunctionsBatchSender>();
#include <memory>
#include <string>

#include "framework/core/IAnalyticsBatchSender.h"
#include "platform/di/Deps.h"

namespace Pebblefen {
class ServerFunctions;
}

namespace Pebblefen::Analytics {

class ServerFunctionsBatchSender final : public Tesk::Core::Analytics::IAnalyticsBatchSender {
public:
    using Deps = Di::Deps<ServerFunctions>;
    using Interfaces = Di::Interfaces<Tesk::Core::Analytics::IAnalyticsBatchSender>;

    static constexpr const char* FunctionName = "sendAnalyticsEventBatch";

    explicit ServerFunctionsBatchSender(std::shared_ptr<ServerFunctions> serverFunctions);

    // The backend's refusal is an ErrorReply with its message; any other failure an Exception.
    Async::Task<Tesk::Core::Analytics::BatchUploadResult> SendAnalyticsEventBatch(std::string batchJson) override;

private:
    std::shared_ptr<ServerFunctions> serverFunctions_;
};

}  // namespace Pebblefen::Analytics
