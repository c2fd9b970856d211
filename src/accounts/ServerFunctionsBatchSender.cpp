#include "accounts/ServerFunctionsBatchSender.h"

#include "accounts/ServerFunctions.h"
#include "platform/backend/BackendErrors.h"

namespace Pebblefen::Accounts {
using Framework::Core::BatchUploadResult;

ServerFunctionsBatchSender::ServerFunctionsBatchSender(std::shared_ptr<ServerFunctions> serverFunctions)
    : serverFunctions_(std::move(serverFunctions)) {}

Async::Task<BatchUploadResult> ServerFunctionsBatchSender::SendAnalyticsEventBatch(std::string batchJson) {
    // The text goes as it is: the records' own JSON rules already left out what they omit, and
    // a second pass of the client's writer would turn the text into a quoted string.
    try {
        nlohmann::json data = std::move(batchJson);
        auto call = serverFunctions_->Call<ServerFunctions::SendAnalyticsEventBatch>(FunctionName, std::move(data));
        co_await std::move(call);
        co_return BatchUploadResult::Sent();
    } catch (const Backend::FunctionsException& e) {
        co_return BatchUploadResult::ErrorReply(e.what());
    } catch (const std::exception& e) {
        co_return BatchUploadResult::Exception(e.what());
    }
}

}  // namespace Pebblefen::Accounts
