#pragma once
// The rewarded ads' analytics events, each sent under its name:
//   AdLoaded           an ad unit loaded {Name, Id, ad_platform, ad_source, ad_unit_name, latency}
//   AdLoadFailure      a load failed {Id, Name (the placement being shown, "None" when idle), Reason, Message}
//   AdNetworkFailure   one network of a failed load's waterfall {Type, Message, Value (its latency)}
//   AdDisplay          an ad went on screen {AdUnitIdentifier, Network, Placement, CreativeIdentifier}
//   AdDisplayFailure   an ad could not be put on screen (the same four)
//   AdRewardedSuccess  a watched ad paid {Id, Name}
//   AdRewardedFailure  a request ended without an ad {Id, Name, Reason, Message}
#include <cstdint>

namespace Pebblefen::Purchases {

enum class AdEvents : std::int32_t {
    AdRewardedSuccess = 0,
    AdRewardedFailure = 1,
    AdLoadFailure = 2,
    AdNetworkFailure = 3,
    AdLoaded = 4,
    AdDisplayFailure = 5,
    AdDisplay = 6,
};

constexpr const char* ToString(AdEvents event) {
    switch (event) {
        case AdEvents::AdRewardedSuccess: return "AdRewardedSuccess";
        case AdEvents::AdRewardedFailure: return "AdRewardedFailure";
        case AdEvents::AdLoadFailure: return "AdLoadFailure";
        case AdEvents::AdNetworkFailure: return "AdNetworkFailure";
        case AdEvents::AdLoaded: return "AdLoaded";
        case AdEvents::AdDisplayFailure: return "AdDisplayFailure";
        case AdEvents::AdDisplay: return "AdDisplay";
    }
    return "";
}

}  // namespace Pebblefen::Purchases
