#pragma once
// Whether rewarded ads may be offered for a placement at all (the remote gate with its task
// triggers), asked before the daily count and before whether an ad is loaded. The board's
// RewardedAdsAvailable serves it.
#include <string_view>

namespace Pebblefen::Rewards {

class IRewardedAdGate {
public:
    virtual ~IRewardedAdGate() = default;
    virtual bool Get(std::string_view placement) const = 0;
};

}  // namespace Pebblefen::Rewards
