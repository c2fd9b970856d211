#pragma once
// The event pipeline's uploads through the server-function client: "sendAnalyticsEventBatch"
// with the batch's JSON text as its one text value.
//   Container.Bind<Pebblefen::Framework::Core::IAnalyticsBatchSender>().To<Pebblefen::Accounts::ServerFunctionsBatchSender>();
#include <memory>
#include <string>

#include "framework/core/IAnalyticsBatchSender.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Accounts {
class ServerFunctions;
}  // namespace Pebblefen::Accounts

namespace Pebblefen::Accounts {

class ServerFunctionsBatchSender final : public Framework::Core::IAnalyticsBatchSender {
public:
    using Deps = Di::Deps<ServerFunctions>;
    using Interfaces = Di::Interfaces<Framework::Core::IAnalyticsBatchSender>;

    static constexpr const char* FunctionName = "sendAnalyticsEventBatch";

    explicit ServerFunctionsBatchSender(std::shared_ptr<ServerFunctions> serverFunctions);

    // The backend's refusal is an ErrorReply with its message; any other failure an Exception.
    Async::Task<Framework::Core::BatchUploadResult> SendAnalyticsEventBatch(std::string batchJson) override;

private:
    std::shared_ptr<ServerFunctions> serverFunctions_;
};

}  // namespace Pebblefen::Accounts
