#pragma once
// The store's in-app review through the device's review service. Init prepares a review
// ("DeviceReviewRequest.InitCoroutine"): the review information is kept, or the error's name is
// logged as an error. RequestReview ("DeviceReviewRequest.RequestReviewCoroutine") waits, a frame
// at a time and without a limit, for that information, shows the review with it and drops it;
// an error is logged by name. A review asked for after a failed preparation so waits for ever,
// without blocking anything: there is no fallback to the store page.
#include <memory>
#include <optional>

#include "accounts/IReviewRequest.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/engine/InAppReview.h"

namespace Async {
class Scheduler;
}
namespace Pebblefen::Framework::Core {
class IAsyncProcessor;
}

namespace Pebblefen::Accounts {

class DeviceReviewRequest final : public IReviewRequest {
public:
    using Interfaces = Di::Interfaces<IReviewRequest>;
    using Deps = Di::Deps<Framework::Core::IAsyncProcessor, Engine::InAppReview, Async::Scheduler>;
    DeviceReviewRequest(std::shared_ptr<Framework::Core::IAsyncProcessor> async,
                        std::shared_ptr<Engine::InAppReview> review, std::shared_ptr<Async::Scheduler> scheduler);
    ~DeviceReviewRequest() override;
    DeviceReviewRequest(const DeviceReviewRequest&) = delete;
    DeviceReviewRequest& operator=(const DeviceReviewRequest&) = delete;

    void RequestReview() override;
    void Init() override;

    bool HasReviewInfo() const { return reviewInfo_.has_value(); }

private:
    Async::Task<void> InitCoroutine(std::weak_ptr<char> alive);
    Async::Task<void> RequestReviewCoroutine(std::weak_ptr<char> alive);

    std::shared_ptr<Framework::Core::IAsyncProcessor> async_;
    std::shared_ptr<Engine::InAppReview> review_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::optional<Engine::ReviewInfo> reviewInfo_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Pebblefen::Accounts
