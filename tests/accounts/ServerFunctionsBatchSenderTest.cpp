/*
 * Checks how a batch of analytics events, already written as text, goes through the batch sender
 * and the real server-function client to a fake backend, and how the outcome comes back as a
 * BatchUploadResult. The fake notes each call before it answers or fails, so a test can look at
 * the payload as well as the result. The log is kept quiet while a test runs.
 */
#include "accounts/ServerFunctionsBatchSender.h"

#include <gtest/gtest.h>

#include "accounts/ServerFunctions.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/IFunctions.h"
#include "support/QuietLog.h"

namespace {
using Pebblefen::Framework::Core::BatchUploadResult;

class FakeFunctions : public Backend::IFunctions {
public:
    Async::Task<nlohmann::json> Call(std::string name, nlohmann::json payload) override {
        names.push_back(name);
        payloads.push_back(payload);
        // The call is a coroutine, so either exception is stored in its task and appears where the
        // task is awaited. The refusal is tested first and hides breakDown when both are set.
        if (refuse) throw Backend::FunctionsException(Backend::FunctionsErrorCode::Unavailable, "try later");
        if (breakDown) throw std::runtime_error("socket closed");
        co_return nlohmann::json();
    }
    std::vector<std::string> names;
    std::vector<nlohmann::json> payloads;
    bool refuse = false;
    bool breakDown = false;
};

// Both references must outlive the task, which writes the result only after the sender has
// finished.
Async::Task<void> Upload(Pebblefen::Accounts::ServerFunctionsBatchSender& sender, std::string text,
                         BatchUploadResult& out) {
    out = co_await sender.SendAnalyticsEventBatch(std::move(text));
}

class ServerFunctionsBatchSenderTest : public ::testing::Test {
protected:
    ServerFunctionsBatchSenderTest() { TestSupport::SetLogQuiet(true); }
    ~ServerFunctionsBatchSenderTest() override { TestSupport::SetLogQuiet(false); }

    BatchUploadResult Send(const std::string& text) {
        // The result is read right after Start, which works because the fake never suspends. If
        // the task did stop halfway, this starting value would show up as a failure.
        BatchUploadResult result = BatchUploadResult::Exception("not finished");
        scheduler.Start(Upload(sender, text, result));
        return result;
    }

    Async::Scheduler scheduler;
    std::shared_ptr<FakeFunctions> functions = std::make_shared<FakeFunctions>();
    Pebblefen::Accounts::ServerFunctionsBatchSender sender{
        std::make_shared<Pebblefen::Accounts::ServerFunctions>(functions)};
};

TEST_F(ServerFunctionsBatchSenderTest, TheBatchTextIsTheCallsOneTextValue) {
    const std::string text = R"([{"event_name":"SessionStart","firebase_id":""}])";
    EXPECT_TRUE(Send(text).Succeeded());
    ASSERT_EQ(functions->names, std::vector<std::string>{"sendAnalyticsEventBatch"});
    // The batch must arrive as one JSON string, not as a parsed array.
    ASSERT_TRUE(functions->payloads[0].is_string());
    EXPECT_EQ(functions->payloads[0].get<std::string>(), text);
}

TEST_F(ServerFunctionsBatchSenderTest, ARefusalIsAnErrorReplyAndAnyOtherFailureAnException) {
    functions->refuse = true;
    auto refused = Send("[]");
    EXPECT_EQ(refused.outcome, BatchUploadResult::Outcome::ErrorReply);
    EXPECT_EQ(refused.message, "try later");

    // Cleared so that the second fault can be reached in the fake.
    functions->refuse = false;
    functions->breakDown = true;
    auto broken = Send("[]");
    EXPECT_EQ(broken.outcome, BatchUploadResult::Outcome::Exception);
    // The client wraps a failure that is no functions error, and the wrapping text names the
    // function.
    EXPECT_NE(broken.message.find("sendAnalyticsEventBatch"), std::string::npos) << broken.message;
}

}  // namespace
