#pragma once
// Rewarded video ads, as the energy refill plays them: the ads issue implements it over the ad
// network; FakeRewardedAds stands in until then.
#include <functional>
#include <string>
#include <string_view>

namespace Pebblefen::Rewards {

class IRewardedAds {
public:
    struct Callbacks {
        std::function<void()> OnRewarded;  // the player earned the reward
        std::function<void()> OnClosed;    // the ad went away (after OnRewarded when earned)
        std::function<void(const std::string& message)> OnFailed;
    };
    virtual ~IRewardedAds() = default;
    virtual bool IsLoaded(std::string_view placement) const = 0;
    virtual void Play(std::string_view placement, Callbacks callbacks) = 0;
};

}  // namespace Pebblefen::Rewards
