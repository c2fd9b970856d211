#pragma once
// The rating prompt's action: the design events RatingPreemptYes and RatedApp, then the store's
// in-app review.
#include <memory>

#include "accounts/ThresholdUserPrompt.h"

namespace Pebblefen::Framework::Core {
class IAnalyticsProvider;
}

namespace Pebblefen::Accounts {

class IReviewRequest;

struct RatingPromptServices {
    std::shared_ptr<IReviewRequest> reviewRequest;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics;
};

class RatingUserPrompt : public ThresholdUserPrompt {
public:
    RatingUserPrompt(UserPromptServices base, ThresholdPromptServices threshold, RatingPromptServices rating);

    void DoAction() override;

protected:
    RatingPromptServices rating_;
};

}  // namespace Pebblefen::Accounts
