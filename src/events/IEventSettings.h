#pragma once
// The remote settings the bonus-button event and the grand-opening mode read.
#include <string>

namespace Pebblefen::Events {

class IEventSettings {
public:
    virtual ~IEventSettings() = default;
    // The task whose completion lets the bonus-button event start ("BonusButtonEventTrigger").
    virtual std::string BonusButtonEventTrigger() = 0;
    // The bonus fraction the bonus view shows ("BonusButtonEventPercentage", 0.5).
    virtual float BonusButtonEventPercentage() = 0;
    // The grand-opening mode is on ("IsGrandOpeningEnabled", false).
    virtual bool IsGrandOpeningEnabled() = 0;
    // The task whose completion starts the grand opening ("GrandOpeningTaskTrigger").
    virtual std::string GrandOpeningTaskTrigger() = 0;
    // The exclusive-events switch a new grand opening takes ("GrandOpeningExclusiveEvents", false).
    virtual bool GrandOpeningExclusiveEvents() = 0;
    // The wind-down-horizon switch an early end takes ("GrandOpeningWindDownHorizon", false).
    virtual bool GrandOpeningWindDownHorizon() = 0;
};

}  // namespace Pebblefen::Events
