#pragma once
// How the features below the ad layer (the energy refill, the board's bubble pop and producer
// rush, the shop's "Ad" price) play a rewarded video: the ad layer implements it with its
// rewarded-video command, which shows the loading overlay and the ad and calls back.
//
// A watched ad calls OnRewarded and then OnClosed; a skipped one only OnClosed; one that could not
// be shown OnFailed with the text to show. Pay in OnRewarded (or in OnClosed after OnRewarded),
// never before. A second Play while one is showing replaces the first's callbacks.
//
// Whoever plays the videos fires WatchedSignal once for each video watched to its reward, just
// before OnRewarded; a skipped or failed video fires nothing. Declared app-wide by the rewards
// (heard by the achievements' statistics).
#include <functional>
#include <string>
#include <string_view>

namespace Pebblefen::Rewards {

class IRewardedVideoPlayer {
public:
    struct Callbacks {
        std::function<void()> OnRewarded;  // the player earned the reward
        std::function<void()> OnClosed;    // the ad went away (after OnRewarded when earned)
        std::function<void(const std::string& message)> OnFailed;
    };
    // A rewarded video was watched to its reward.
    struct WatchedSignal {
        std::string Placement;
    };
    virtual ~IRewardedVideoPlayer() = default;
    // True when an ad of the placement is loaded and ready to show.
    virtual bool IsLoaded(std::string_view placement) const = 0;
    virtual void Play(std::string_view placement, Callbacks callbacks) = 0;
};

}  // namespace Pebblefen::Rewards
