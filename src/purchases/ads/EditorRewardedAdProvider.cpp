/*
 * Plays a pretend rewarded ad as a countdown: ShowRewardedVideo sets the counter and starts a
 * once-a-second loop, and Tick lowers it until the last second raises the reward and the close.
 */
#include "purchases/ads/EditorRewardedAdProvider.h"

#include <functional>
#include <string>

#include "platform/async/Scheduler.h"
#include "platform/async/Task.h"
#include "platform/base/Log.h"

namespace Pebblefen::Purchases {

namespace {

// Calls `tick` once every second of game time while the owner lives.
Async::Task<void> EverySecond(Async::Scheduler& scheduler, std::function<bool()> tick) {
    for (;;) {
        co_await scheduler.Delay(1.0);
        if (!tick()) co_return;
    }
}

}  // namespace

EditorRewardedAdProvider::EditorRewardedAdProvider(std::shared_ptr<Async::Scheduler> scheduler)
    : scheduler_(std::move(scheduler)) {}

void EditorRewardedAdProvider::ShowRewardedVideo(const AdPlacementType&) {
    Engine::Log::Info("Faking rewarded video");
    counter_ = Seconds;
    if (AlwaysFailAds) {
        OnAdFailed.Raise("OnAdFailed", "editor", "", "");
        return;
    }
    // A fresh token replaces the previous one, so an earlier countdown loses its owner and does
    // not tick alongside the new one.
    timer_ = std::make_shared<int>(0);
    scheduler_->Start(EverySecond(*scheduler_,
                                  [this] {
                                      Tick();
                                      // Tested after the tick: the counter logs 10 down to 1, the
                                      // tenth tick sets it to 0 and the loop ends.
                                      return counter_ > 0;
                                  }),
                      timer_, "fake rewarded video");
}

void EditorRewardedAdProvider::Tick() {
    Engine::Log::Info("[Ads] Fake video " + std::to_string(counter_));
    if (counter_ == 1) {
        Engine::Log::Info("Ad Finished");
        // The reward is raised before the close, so a listener knows the outcome when the ad
        // closes.
        OnAdRewarded.Raise("OnAdRewarded", "test");
        OnAdClosed.Raise("OnAdClosed", "test");
        counter_ = 0;
        return;
    }
    if (counter_ > 0) --counter_;
}

}  // namespace Pebblefen::Purchases
