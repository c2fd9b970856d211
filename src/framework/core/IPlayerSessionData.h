#pragma once
// The current session and the facts that error reports and cloud saves carry. A session begins
// when the session data starts and again at every resume from the background.
#include <map>
#include <string>

#include "framework/core/Guid.h"
#include "platform/base/Clock.h"

namespace Pebblefen::Framework::Core {

class IPlayerSessionData {
public:
    using MetadataMap = std::map<std::string, std::string>;

    virtual ~IPlayerSessionData() = default;

    // The incident the fatal error screen was shown for; the empty id until then.
    virtual void SetLastIncidentId(const Framework::Core::Guid& id) = 0;
    // What the cloud save attaches to its uploads (and the support mail lists).
    virtual const MetadataMap& Metadata() const = 0;
    virtual void SetMetadata(MetadataMap metadata) = 0;
    virtual Engine::UtcTime LastInterstitialTime() const = 0;
    // UtcTime::min() until a rewarded ad has paid out in this run.
    virtual Engine::UtcTime LastRewardedAdWatchedTime() const = 0;
    virtual void SetLastRewardedAdWatchedTime(Engine::UtcTime time) = 0;
    virtual const Framework::Core::Guid& SessionGuid() const = 0;
    // Game time (seconds) at which the current session began.
    virtual float SessionStartTime() const = 0;
    virtual void IncrementLowMemoryWarning() = 0;
    virtual int LowMemoryCount() const = 0;
};

}  // namespace Pebblefen::Framework::Core
