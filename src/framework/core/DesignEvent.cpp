/*
 * Maps an analytics event to the text it is reported under, using the enumerator's number as an
 * index into a fixed table. A number outside the table is written out in decimal instead. Callers
 * get a pointer they do not own: table names live as long as the program, while number text lives
 * in a buffer that the thread's next such call overwrites.
 */
#include "framework/core/DesignEvent.h"

#include <array>
#include <string>

namespace Pebblefen::Framework::Core {
namespace {
// The order must match the enumerators in DesignEvent.h, which run from 0 to 32 without gaps, so
// entry 17 is "ErrorLog". A new event needs its name here at the same position and a larger array
// size; a name too few would leave a null pointer in the last slot.
constexpr std::array<const char*, 33> kNames{"OpenedUpgradeStore",
                                             "StartPurchasedUpgrade",
                                             "CompletePurchasedUpgrade",
                                             "AppGainedFocus",
                                             "AppLostFocus",
                                             "ShowRatingPrompt",
                                             "RatedApp",
                                             "RatingPreemptShow",
                                             "RatingPreemptYes",
                                             "NotificationPreemptShow",
                                             "NotificationPreemptYes",
                                             "ShowPromotion",
                                             "ClickPromotion",
                                             "NetworkAvailable",
                                             "NetworkUnavailable",
                                             "FatalErrorScreen",
                                             "UnhandledException",
                                             "ErrorLog",
                                             "SessionStart",
                                             "AchievementClaimed",
                                             "AchievementCompleted",
                                             "AchievementActive",
                                             "NotificationOpened",
                                             "AdAttribution",
                                             "FBAppLink",
                                             "SurveyClicked",
                                             "SurveyStart",
                                             "SurveyActive",
                                             "SurveyAnswer",
                                             "SurveyDecline",
                                             "SurveyEnd",
                                             "SurveyTabClick",
                                             "SurveyId"};
}  // namespace

const char* ToString(DesignEvent event) {
    // A negative value wraps to a huge unsigned index, so the one upper-bound test rejects it too:
    // -1 ends up as "-1".
    auto index = static_cast<std::size_t>(event);
    if (index < kNames.size()) return kNames[index];
    // Out-of-range values are a caller's cast; keep their number readable in reports.
    thread_local std::string number;
    number = std::to_string(static_cast<std::int32_t>(event));
    return number.c_str();
}

}  // namespace Pebblefen::Framework::Core
