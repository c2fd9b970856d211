/*
 * Runs the in-app review as two coroutines joined only by reviewInfo_: one fills it, the other
 * waits for it, uses it up and clears it. Both hold a weak reference to alive_, which this object
 * alone owns, and test it after each wait before touching a member.
 */
#include "accounts/DeviceReviewRequest.h"

#include <utility>

#include "framework/core/IAsyncProcessor.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"

namespace Pebblefen::Accounts {

DeviceReviewRequest::DeviceReviewRequest(std::shared_ptr<Framework::Core::IAsyncProcessor> async,
                                         std::shared_ptr<Engine::InAppReview> review,
                                         std::shared_ptr<Async::Scheduler> scheduler)
    : async_(std::move(async)), review_(std::move(review)), scheduler_(std::move(scheduler)) {}

DeviceReviewRequest::~DeviceReviewRequest() = default;

void DeviceReviewRequest::Init() { async_->StartCoroutine(InitCoroutine(alive_)); }

void DeviceReviewRequest::RequestReview() { async_->StartCoroutine(RequestReviewCoroutine(alive_)); }

Async::Task<void> DeviceReviewRequest::InitCoroutine(std::weak_ptr<char> alive) {
    Engine::Log::Info("DeviceReviewRequest.InitCoroutine");
    // The local copy keeps the review service alive for the awaited call even if this object is
    // destroyed meanwhile.
    auto review = review_;
    const auto outcome = co_await review->RequestReviewFlow();
    if (!alive.lock()) co_return;
    if (!outcome.info) {
        Engine::Log::Error(outcome.error);
        co_return;
    }
    reviewInfo_ = outcome.info;
}

Async::Task<void> DeviceReviewRequest::RequestReviewCoroutine(std::weak_ptr<char> alive) {
    Engine::Log::Info("DeviceReviewRequest.RequestReviewCoroutine");
    // The lifetime test comes first, so reviewInfo_ is not read once the object is gone;
    // destruction also ends the wait.
    auto ready = [this, alive] { return !alive.lock() || reviewInfo_.has_value(); };
    co_await scheduler_->WaitUntil(ready);
    if (!alive.lock()) co_return;
    const auto info = *reviewInfo_;
    auto review = review_;
    const std::string error = co_await review->LaunchReviewFlow(info);
    if (!alive.lock()) co_return;
    // Cleared after success and error alike, so another request waits until Init has stored new
    // information.
    reviewInfo_.reset();
    if (!error.empty()) Engine::Log::Error(error);
}

}  // namespace Pebblefen::Accounts
