#pragma once
// The analytics facade, as far as the framework's lower layers use it (the save layer reports
// recoveries through it). The analytics service implements it and adds its other operations.
// Callers treat it as optional: without one bound they send nothing.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tesk::Core::Analytics {

// Text parameters in the order they are added; the order reaches every adapter unchanged.
using EventParameters = std::vector<std::pair<std::string, std::string>>;

class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;

    // eventName is the name of the event's enumeration member ("SaveRecovered").
    virtual void SendEvent(std::string_view eventName, const EventParameters& parameters) = 0;
    // Initialises at once, blocking; for reporters that may run before analytics has started.
    virtual void InitSynchronous() = 0;
    virtual bool IsReady() const = 0;
};

}  // namespace Tesk::Core::Analytics
