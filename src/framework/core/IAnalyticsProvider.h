#pragma once
// The analytics facade: everything the app reports about itself goes through it. The one bound
// implementation forwards each call to its adapters (the game's own event pipeline, the
// analytics backend, attribution), and each adapter keeps what concerns it; the operations an
// adapter does not override do nothing. Callers treat the facade as optional: without one
// bound they send nothing.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/DesignEvent.h"

namespace Pebblefen::Framework::Core {

// Text parameters in the order they are added; the order reaches every adapter unchanged.
using EventParameters = std::vector<std::pair<std::string, std::string>>;

class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;

    // eventName is the name of the event's enumeration member ("SaveRecovered").
    virtual void SendEvent(std::string_view eventName, const EventParameters& parameters) = 0;
    // Initialises at once, blocking; for reporters that may run before analytics has started.
    virtual void InitSynchronous() = 0;
    // Set-up has finished (for the facade: every adapter's).
    virtual bool IsReady() const = 0;

    virtual void SendDesignEvent(DesignEvent /*eventName*/) {}
    virtual void SendBusinessEvent(std::string_view /*currency*/, int /*amountInCents*/, std::string_view /*itemType*/,
                                   std::string_view /*itemId*/, std::string_view /*cartType*/) {}
    // An ad impression's revenue as the ad network reports it.
    virtual void SendAdRevenueEvent(std::string_view /*platform*/, std::string_view /*source*/,
                                    std::string_view /*unitId*/, std::string_view /*format*/,
                                    std::string_view /*currency*/, double /*revenue*/) {}
    virtual void SendPlayVideoEvent(std::string_view /*placementType*/) {}
    virtual void SendRewardVideoEvent(std::string_view /*placement*/) {}
    virtual void SendRewardVideoFailedEvent(std::string_view /*reason*/) {}
    virtual void SendBeginCheckoutEvent() {}
    // Starts set-up; IsReady tells when it has finished.
    virtual void Init() {}
    virtual void SetUserId(std::string_view /*userId*/) {}
    // A parameter appended to every later event of the adapters that keep global parameters.
    virtual void SetGlobalParameter(std::string_view /*key*/, std::string_view /*value*/) {}
    virtual void SetUserProperty(std::string_view /*name*/, std::string_view /*value*/) {}
    virtual void SetCurrentScreen(std::string_view /*name*/) {}
};

}  // namespace Pebblefen::Framework::Core
