#pragma once
// The rewarded ad a board command can be paid with instead of gems (the bubble pop, the producer
// rush), limited per day: the placement's count of watched ads in the player record (a count
// field and its last-reset field) turns to 0 at 08:00 universal time, checked on Start and every
// minute until Stop (or destruction).
//
// One ad plays at a time: while it plays IsPlaying is true. Its reward counts the ad and runs the
// command's effect, the count and the effect written in one commit; a close only ends the play; a
// failure shows the ad-failed message. Without an ad service that message shows at once.
// Callbacks that arrive after the payment is gone do nothing.
//
//   DailyAdPayment ad_{{"BubblePop", &PlayerState::AdWatchBubblePopDailyCount,
//                       &PlayerState::LastAdWatchBubblePopReset}, player, time, intervals, ...};
//   ad_.Play([this, signal] { OnSuccess(signal); });
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/data/ISaveData.h"
#include "platform/base/Clock.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Pebblefen::Framework::Core {
class ITimeProvider;
class IntervalTimers;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
class ISaveCommits;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Rewards {
class IRewardedVideoPlayer;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Board {

// The daily ad limits of the board turn at 08:00 universal time: the boundary is today's 08:00,
// or yesterday's before 08:00. When the last reset lies before it the count becomes 0 and the last
// reset now; true when that dropped a count, which the caller then saves at once (a count already
// 0 needs no write of its own: its new stamp goes with the record's next save).
bool ResetDailyAdCount(int& count, Framework::Data::SaveTime& lastReset, Engine::UtcTime now);

class DailyAdPayment {
public:
    using CountField = int Data::PlayerState::*;
    using ResetField = Framework::Data::SaveTime Data::PlayerState::*;
    // The ad placement and where the player record keeps its daily count.
    struct Limit {
        const char* Placement;
        CountField Count;
        ResetField LastReset;
    };

    DailyAdPayment(Limit limit, std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                   std::shared_ptr<Framework::Core::ITimeProvider> time,
                   std::shared_ptr<Framework::Core::IntervalTimers> intervals, std::shared_ptr<Di::SignalBus> signals,
                   std::shared_ptr<Rewards::IRewardedVideoPlayer> ads,
                   std::shared_ptr<Framework::Data::ISaveCommits> commits,
                   std::shared_ptr<Core::ILocalizedTextProvider> texts);
    ~DailyAdPayment();
    DailyAdPayment(const DailyAdPayment&) = delete;
    DailyAdPayment& operator=(const DailyAdPayment&) = delete;

    void Start();
    void Stop();
    void ResetIfNecessary();
    bool IsPlaying() const { return *playing_; }
    void Play(std::function<void()> onRewarded);

private:
    void CountOne();

    Limit limit_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Framework::Core::IntervalTimers> intervals_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Rewards::IRewardedVideoPlayer> ads_;
    std::shared_ptr<Framework::Data::ISaveCommits> commits_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::uint64_t minuteListener_ = 0;
    std::shared_ptr<bool> playing_ = std::make_shared<bool>(false);
};

}  // namespace Pebblefen::Board
