// The framework's notification record: empty when made, its map kept through its fields, and a
// value of the wrong kind refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/data/NotificationState.h"
#include "framework/data/SaveErrors.h"

namespace {

using Pebblefen::Framework::Data::NotificationState;

TEST(NotificationStateTest, TheScheduledNotificationsRoundTripAndStartEmpty) {
    NotificationState state;
    EXPECT_TRUE(state.ScheduledNotifications.empty());
    state.ScheduledNotifications = {{"Day1", "460494020"}, {"EnergyRegen", "374779434"}};
    nlohmann::json out;
    state.WriteFields(out);
    NotificationState back;
    back.ReadFields(out);
    EXPECT_EQ(back, state);
}

TEST(NotificationStateTest, AValueOfTheWrongKindIsRefused) {
    NotificationState state;
    EXPECT_THROW(state.ReadFields(nlohmann::json{{"ScheduledNotifications", {{"Day1", 5}}}}),
                 Pebblefen::Framework::Data::SaveFormatError);
}

}  // namespace
