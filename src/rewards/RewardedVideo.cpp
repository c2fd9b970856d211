/*
 * Logs the placement and passes the callbacks on to the player; with a null player, OnFailed, if
 * set, runs before PlayRewardedVideo returns.
 */
#include "rewards/RewardedVideo.h"

#include "platform/base/Log.h"

namespace Pebblefen::Rewards {

void PlayRewardedVideo(IRewardedVideoPlayer* ads, std::string_view placement,
                       IRewardedVideoPlayer::Callbacks callbacks) {
    Engine::Log::Info("Rewarded video for " + std::string(placement));
    if (!ads) {
        if (callbacks.OnFailed) callbacks.OnFailed(NoVideoMessage);
        return;
    }
    ads->Play(placement, std::move(callbacks));
}

}  // namespace Pebblefen::Rewards
