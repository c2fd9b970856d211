/*
 * Logs each play first, then either fails it at once or leaves a timer to end it after the watch
 * time.
 */
#include "rewards/FakeRewardedAds.h"

#include <nlohmann/json.hpp>

#include "platform/tween/Timers.h"

namespace Pebblefen::Rewards {

FakeRewardedAds::FakeRewardedAds(std::shared_ptr<Engine::Timers> timers, std::shared_ptr<Engine::AppFiles> files)
    : timers_(std::move(timers)), calls_(std::move(files), CallsFile) {}

void FakeRewardedAds::Play(std::string_view placement, Callbacks callbacks) {
    ++plays_;
    // Copied here, so a SetOutcome call during the wait leaves the running play as it was logged.
    const Outcome outcome = outcome_;
    calls_.Append({{"call", "play"},
                   {"placement", std::string(placement)},
                   {"outcome", outcome == Outcome::Reward  ? "reward"
                               : outcome == Outcome::Close ? "close"
                                                           : "fail"}});
    if (outcome == Outcome::Fail) {
        // Failure is reported before Play returns, and OnClosed does not follow it.
        if (callbacks.OnFailed) callbacks.OnFailed("The ad could not be shown");
        return;
    }
    // The timer's handler owns the callbacks and does not use this object.
    timers_->Register(watchSeconds_, [outcome, callbacks = std::move(callbacks)] {
        if (outcome == Outcome::Reward && callbacks.OnRewarded) callbacks.OnRewarded();
        if (callbacks.OnClosed) callbacks.OnClosed();
    });
}

}  // namespace Pebblefen::Rewards
