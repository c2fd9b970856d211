#pragma once
// The one entry of the features into rewarded ads: show the placement's ad behind the loading
// overlay and call back (rewarded, closed, failed with the text to show).
#include <functional>
#include <string>

#include "purchases/ads/AdPlacementType.h"

namespace Engine {
class GameObject;
}

namespace Pebblefen::Purchases {

class IPlayRewardedVideoCommand {
public:
    virtual ~IPlayRewardedVideoCommand() = default;
    virtual void Invoke(const AdPlacementType& placement, std::function<void()> onRewarded,
                        std::function<void()> onClosed, std::function<void(const std::string&)> onFailed,
                        Engine::GameObject* parentView) = 0;
};

}  // namespace Pebblefen::Purchases
