/*
 * Builds the analytics event for a recovered save and sends it. Send takes the event name, source
 * and reason from the ToString overloads, so changing a returned literal changes what is reported.
 */
#include "framework/data/SaveRecoveredEvent.h"

#include <charconv>
#include <string>

namespace Pebblefen::Framework::Data {

const char* ToString(SaveEvents event) {
    switch (event) {
        case SaveEvents::SaveRecovered: return "SaveRecovered";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer; the
    // caller still gets a valid string.
    return "SaveRecovered";
}

const char* ToString(SaveRecoverySource source) {
    switch (source) {
        case SaveRecoverySource::Backup: return "Backup";
        case SaveRecoverySource::Recreated: return "Recreated";
        case SaveRecoverySource::CloudLatest: return "CloudLatest";
        case SaveRecoverySource::CloudSnapshot: return "CloudSnapshot";
        case SaveRecoverySource::Support: return "Support";
        case SaveRecoverySource::Temporary: return "Temporary";
    }
    return "Backup";
}

const char* ToString(SaveRecoveryReason reason) {
    switch (reason) {
        case SaveRecoveryReason::MissingPrimary: return "MissingPrimary";
        case SaveRecoveryReason::Unreadable: return "Unreadable";
    }
    return "Unreadable";
}

void SaveRecoveredEvent::Send(Framework::Core::IAnalyticsProvider* analyticsProvider, std::string_view state,
                              SaveRecoverySource source, SaveRecoveryReason reason, std::optional<double> ageHours) {
    if (!analyticsProvider) return;
    if (!analyticsProvider->IsReady()) analyticsProvider->InitSynchronous();
    Framework::Core::EventParameters parameters{
        {"State", std::string(state)},
        {"Source", ToString(source)},
        {"Reason", ToString(reason)},
    };
    if (ageHours) {
        char text[64];
        // to_chars is independent of the locale: always "12.5", never "12,5".
        auto [end, ec] = std::to_chars(text, text + sizeof text, *ageHours, std::chars_format::fixed, 1);
        // An age of 12.46 is sent as "12.5". A number too long for the buffer, such as 1e70, makes
        // to_chars report an error, and the event then carries "0.0" instead of a cut-off number.
        parameters.emplace_back("AgeHours", ec == std::errc() ? std::string(text, end) : std::string("0.0"));
    }
    analyticsProvider->SendEvent(ToString(SaveEvents::SaveRecovered), parameters);
}

}  // namespace Pebblefen::Framework::Data
