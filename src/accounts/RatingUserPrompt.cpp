/*
 * Reports a yes to the rating prompt, then asks for the store review.
 */
#include "accounts/RatingUserPrompt.h"

#include <utility>

#include "accounts/IReviewRequest.h"
#include "framework/core/IAnalyticsProvider.h"

namespace Pebblefen::Accounts {

RatingUserPrompt::RatingUserPrompt(UserPromptServices base, ThresholdPromptServices threshold,
                                   RatingPromptServices rating)
    : ThresholdUserPrompt(std::move(base), std::move(threshold)), rating_(std::move(rating)) {}

void RatingUserPrompt::DoAction() {
    // Analytics may be null, and the review is still requested then; reviewRequest has no such
    // test and must be set.
    if (rating_.analytics) {
        rating_.analytics->SendDesignEvent(Framework::Core::DesignEvent::RatingPreemptYes);
        rating_.analytics->SendDesignEvent(Framework::Core::DesignEvent::RatedApp);
    }
    rating_.reviewRequest->RequestReview();
}

}  // namespace Pebblefen::Accounts
