#pragma once
// The player's total play time as the saved player record keeps it (seconds), for the session
// stamp of analytics events.
namespace Pebblefen::Core {

class IPlayTimeSource {
public:
    virtual ~IPlayTimeSource() = default;
    virtual float TotalPlayTimeSeconds() const = 0;
};

}  // namespace Pebblefen::Core
