#pragma once
// The framework's own analytics events. An event's name is its member's name ("ErrorLog").
#include <cstdint>

namespace Pebblefen::Framework::Core {

enum class DesignEvent : std::int32_t {
    OpenedUpgradeStore = 0,
    StartPurchasedUpgrade = 1,
    CompletePurchasedUpgrade = 2,
    AppGainedFocus = 3,
    AppLostFocus = 4,
    ShowRatingPrompt = 5,
    RatedApp = 6,
    RatingPreemptShow = 7,
    RatingPreemptYes = 8,
    NotificationPreemptShow = 9,
    NotificationPreemptYes = 10,
    ShowPromotion = 11,
    ClickPromotion = 12,
    NetworkAvailable = 13,
    NetworkUnavailable = 14,
    FatalErrorScreen = 15,
    UnhandledException = 16,
    ErrorLog = 17,
    SessionStart = 18,
    AchievementClaimed = 19,
    AchievementCompleted = 20,
    AchievementActive = 21,
    NotificationOpened = 22,
    AdAttribution = 23,
    FBAppLink = 24,
    SurveyClicked = 25,
    SurveyStart = 26,
    SurveyActive = 27,
    SurveyAnswer = 28,
    SurveyDecline = 29,
    SurveyEnd = 30,
    SurveyTabClick = 31,
    SurveyId = 32,
};

// The member's name; a value outside the enumeration gives its decimal number.
const char* ToString(DesignEvent event);

}  // namespace Pebblefen::Framework::Core
