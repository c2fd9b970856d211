#pragma once
// A rewarded ad that is no ad: after a wait of game time (the "video") it rewards and closes.
// Tests and tools switch its outcome: it can close without a reward, or fail. Every play is a
// line of <data>/backend/rewarded-ad-calls.jsonl.
//
// It stands in for the ad network (IRewardedAds) in this one file, bound by the rewards'
// user-interface install; the ads issue binds its own service and deletes this file.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>
#include "platform/backend/SdkCallLog.h"
#include "platform/di/Deps.h"
#include "platform/tween/Timers.h"
#include "rewards/IRewardedAds.h"

namespace Engine {
class AppFiles;
class Timers;
}  // namespace Engine

namespace Pebblefen::Rewards {

class FakeRewardedAds final : public IRewardedAds {
public:
    enum class Outcome { Reward, Close, Fail };
    static constexpr const char* CallsFile = "backend/rewarded-ad-calls.jsonl";
    static constexpr double DefaultWatchSeconds = 3.0;

    using Interfaces = Di::Interfaces<IRewardedAds>;
    using Deps = Di::Deps<Engine::Timers, Engine::AppFiles>;
    FakeRewardedAds(std::shared_ptr<Engine::Timers> timers, std::shared_ptr<Engine::AppFiles> files);

    bool IsLoaded(std::string_view) const override { return outcome_ != Outcome::Fail || loadedWhenFailing_; }
    void Play(std::string_view placement, Callbacks callbacks) override;

    void SetOutcome(Outcome outcome) { outcome_ = outcome; }
    void SetWatchSeconds(double seconds) { watchSeconds_ = seconds; }
    int Plays() const { return plays_; }

private:
    std::shared_ptr<Engine::Timers> timers_;
    Backend::SdkCallLog calls_;
    Outcome outcome_ = Outcome::Reward;
    bool loadedWhenFailing_ = true;
    double watchSeconds_ = DefaultWatchSeconds;
    int plays_ = 0;
};

inline FakeRewardedAds::FakeRewardedAds(std::shared_ptr<Engine::Timers> timers, std::shared_ptr<Engine::AppFiles> files)
    : timers_(std::move(timers)), calls_(std::move(files), CallsFile) {}

inline void FakeRewardedAds::Play(std::string_view placement, Callbacks callbacks) {
    ++plays_;
    const Outcome outcome = outcome_;
    calls_.Append({{"call", "play"},
                   {"placement", std::string(placement)},
                   {"outcome", outcome == Outcome::Reward  ? "reward"
                               : outcome == Outcome::Close ? "close"
                                                           : "fail"}});
    if (outcome == Outcome::Fail) {
        if (callbacks.OnFailed) callbacks.OnFailed("The ad could not be shown");
        return;
    }
    timers_->Register(watchSeconds_, [outcome, callbacks = std::move(callbacks)] {
        if (outcome == Outcome::Reward && callbacks.OnRewarded) callbacks.OnRewarded();
        if (callbacks.OnClosed) callbacks.OnClosed();
    });
}

}  // namespace Pebblefen::Rewards
