// The tracking-authorisation request of this platform answers at once.
#include <gtest/gtest.h>

#include "framework/core/AppTrackingTransparency.h"

namespace {

// The count is checked straight after the call with no frame or queue run in between, so a
// postponed answer would still read 0.
TEST(AppTrackingTransparencyTest, TheCallbackRunsAtOnceOnTheCallingThread) {
    Pebblefen::Framework::Core::AppTrackingTransparency tracking;
    int answered = 0;
    tracking.RequestAuthorization([&] { ++answered; });
    EXPECT_EQ(answered, 1);
}

// The braces pass an empty callback, which has to be tested before it is called.
TEST(AppTrackingTransparencyTest, AMissingCallbackIsIgnored) {
    Pebblefen::Framework::Core::AppTrackingTransparency tracking;
    EXPECT_NO_THROW(tracking.RequestAuthorization({}));
}

}  // namespace
