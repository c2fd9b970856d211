#pragma once
// The store's in-app review: Init prepares it, RequestReview shows it once prepared.
namespace Pebblefen::Accounts {

class IReviewRequest {
public:
    virtual ~IReviewRequest() = default;
    virtual void RequestReview() = 0;
    virtual void Init() = 0;
};

}  // namespace Pebblefen::Accounts
