/*
 * Answers a tracking request by running the caller's callback before returning.
 */
#include "framework/core/AppTrackingTransparency.h"

namespace Pebblefen::Framework::Core {

void AppTrackingTransparency::RequestAuthorization(const std::function<void()>& onComplete) {
    if (onComplete) onComplete();
}

}  // namespace Pebblefen::Framework::Core
