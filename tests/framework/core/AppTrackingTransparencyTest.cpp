// The tracking-authorisation request of this platform answers at once.
#include <gtest/gtest.h>

#include "framework/core/AppTrackingTransparency.h"

namespace {

TEST(AppTrackingTransparencyTest, TheCallbackRunsAtOnceOnTheCallingThread) {
    Tesk::Ads::AppTrackingTransparency tracking;
    int answered = 0;
    tracking.RequestAuthorization([&] { ++answered; });
    EXPECT_EQ(answered, 1);
}

TEST(AppTrackingTransparencyTest, AMissingCallbackIsIgnored) {
    Tesk::Ads::AppTrackingTransparency tracking;
    EXPECT_NO_THROW(tracking.RequestAuthorization({}));
}

}  // namespace
