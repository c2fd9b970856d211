#pragma once
// Where the event pipeline uploads its batches: the backend function "sendAnalyticsEventBatch",
// called without throwing. The server-function client serves it through a small adapter.
#include <string>

#include "platform/async/Task.h"

namespace Pebblefen::Framework::Core {

struct BatchUploadResult {
    enum class Outcome { Sent, ErrorReply, Exception };
    Outcome outcome = Outcome::Sent;
    std::string message;  // the error reply's or the exception's message

    bool Succeeded() const { return outcome == Outcome::Sent; }
    static BatchUploadResult Sent() { return {}; }
    static BatchUploadResult ErrorReply(std::string message) { return {Outcome::ErrorReply, std::move(message)}; }
    static BatchUploadResult Exception(std::string message) { return {Outcome::Exception, std::move(message)}; }
};

class IAnalyticsBatchSender {
public:
    virtual ~IAnalyticsBatchSender() = default;

    // `batchJson` is the JSON text of the array of event records, oldest first; the reply
    // carries nothing but success or failure. A task that throws counts as an Exception outcome.
    virtual Async::Task<BatchUploadResult> SendAnalyticsEventBatch(std::string batchJson) = 0;
};

}  // namespace Pebblefen::Framework::Core
