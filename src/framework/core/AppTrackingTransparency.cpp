#include "framework/core/AppTrackingTransparency.h"

namespace Tesk::Ads {

void AppTrackingTransparency::RequestAuthorization(const std::function<void()>& onComplete) {
    if (onComplete) onComplete();
}

}  // namespace Tesk::Ads
