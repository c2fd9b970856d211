#pragma once
// The game's one entry for analytics: every event is stamped with the session parameters
// ("IsGrandOpening", "PlayTimePlayer", "SessionId", "SessionTime") before it reaches the facade.
#include <string_view>
#include <type_traits>

#include "framework/core/IAnalyticsProvider.h"

namespace Pebblefen::Core {

class ISendAnalyticsCommand {
public:
    virtual ~ISendAnalyticsCommand() = default;

    // `eventName` is the event's member name. The stamp is added to the caller's map, keeping
    // any key the caller set; the map keeps the added keys afterwards.
    virtual void Invoke(std::string_view eventName, Framework::Core::EventParameters& parameters) = 0;
    // Reports an error once per run and filled-in message: "Missing Producer ({producerType},
    // {producerLevel})" names keys of `parameters`. Null parameters are an empty map.
    virtual void InvokeError(std::string_view messageTemplate, Framework::Core::EventParameters* parameters) = 0;
    virtual void SetInGrandOpening(bool inGrandOpening) = 0;

    // Any event enumeration with a ToString of its members (PebblefenEvents, DesignEvent, ...).
    template <class E>
        requires std::is_enum_v<E>
    void Invoke(E event, Framework::Core::EventParameters& parameters) {
        Invoke(std::string_view(ToString(event)), parameters);
    }
    // For a map the caller does not keep.
    template <class E>
        requires std::is_enum_v<E>
    void Invoke(E event, Framework::Core::EventParameters&& parameters = {}) {
        Invoke(std::string_view(ToString(event)), parameters);
    }
};

}  // namespace Pebblefen::Core
