#pragma once
// The one place the buy buttons and the buy-energy view ask for a rewarded video: with an ad
// service it plays the placement, without one the request fails at once with "NO_VIDEO", so a
// caller's overlay or button never waits for an answer that cannot come.
#include <string_view>

#include "rewards/IRewardedVideoPlayer.h"

namespace Pebblefen::Rewards {

inline constexpr const char* NoVideoMessage = "NO_VIDEO";

void PlayRewardedVideo(IRewardedVideoPlayer* ads, std::string_view placement,
                       IRewardedVideoPlayer::Callbacks callbacks);

}  // namespace Pebblefen::Rewards
