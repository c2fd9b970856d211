#pragma once
// The tracking-authorisation request that comes before the consent-gated services start. This
// platform asks the player nothing: the callback runs at once, on the calling thread.
#include <functional>

namespace Pebblefen::Framework::Core {

class AppTrackingTransparency {
public:
    virtual ~AppTrackingTransparency() = default;

    // An empty callback is ignored.
    virtual void RequestAuthorization(const std::function<void()>& onComplete);
};

}  // namespace Pebblefen::Framework::Core
