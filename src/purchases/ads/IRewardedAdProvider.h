#pragma once
// Rewarded ads, one kept loaded per ad unit: shows one on request and reports what became of it.
#include <string>

#include "framework/core/EventHandlers.h"
#include "purchases/ads/AdPlacementType.h"

namespace Pebblefen::Purchases {

class IRewardedAdProvider {
public:
    virtual ~IRewardedAdProvider() = default;
    // (ad unit id)
    Framework::Core::EventHandlers<const std::string&> OnAdRewarded;
    // (ad unit id, reason, message)
    Framework::Core::EventHandlers<const std::string&, const std::string&, const std::string&> OnAdFailed;
    Framework::Core::EventHandlers<const std::string&, const std::string&, const std::string&> OnLoadFailed;
    Framework::Core::EventHandlers<const std::string&> OnAdClosed;
    // Starts the show and returns at once; the events tell how it went.
    virtual void ShowRewardedVideo(const AdPlacementType& placement) = 0;
    virtual void Init() = 0;
    virtual bool IsLoaded(const AdPlacementType& placement) const = 0;
};

}  // namespace Pebblefen::Purchases
