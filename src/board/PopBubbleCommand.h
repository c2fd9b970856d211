#pragma once
// Pops a bubbled tile, for gems or a rewarded ad, or lets an expired bubble turn into the
// consolation tile (BubbleConfig's ExpiredTileTypeReward at ExpiredTileLevelReward).
//
// Ad pops are limited per day: AdWatchBubblePopDailyCount counts them since the last 08:00
// universal time (checked when the command starts and every minute). While an ad plays every pop
// request is ignored, expiry included; the tile asks again on its next frame.
//
// A popped tile's cleared bubble time and the payment are written together at once (the board
// record and the player record in one commit), as is an expiry's new tile.
#include <memory>

#include "board/DailyAdPayment.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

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
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class DataLoader;
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Rewards {
class IRewardedVideoPlayer;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Board {

class IMergeTile;
class MergeGrid;
class MergeInfoPanel;
template <class T>
class Later;

class PopBubbleCommand : public Di::IInitializable, public Di::IDisposable {
public:
    static constexpr const char* Placement = "BubblePop";
    static constexpr const char* Reason = "Pop Bubble";
    struct Signal {
        std::shared_ptr<IMergeTile> SelectedTile;
        bool IsExpired = false;
        bool IsAdWatched = false;
        int GemCost = 0;
    };

    using Deps = Di::Deps<Di::SignalBus, Framework::Data::ISaveManager<Data::PlayerState>, Data::DataLoader,
                          Framework::Core::ITimeProvider, Framework::Core::IntervalTimers, Core::ISendAnalyticsCommand,
                          Later<MergeGrid>, Later<MergeInfoPanel>, Di::Optional<Rewards::IRewardedVideoPlayer>,
                          Framework::Data::ISaveCommits, Di::Optional<Core::ILocalizedTextProvider>>;
    PopBubbleCommand(std::shared_ptr<Di::SignalBus> signals,
                     std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                     std::shared_ptr<Data::DataLoader> data, std::shared_ptr<Framework::Core::ITimeProvider> time,
                     std::shared_ptr<Framework::Core::IntervalTimers> intervals,
                     std::shared_ptr<Core::ISendAnalyticsCommand> analytics, std::shared_ptr<Later<MergeGrid>> board,
                     std::shared_ptr<Later<MergeInfoPanel>> panel, Di::Optional<Rewards::IRewardedVideoPlayer> ads = {},
                     std::shared_ptr<Framework::Data::ISaveCommits> commits = {},
                     Di::Optional<Core::ILocalizedTextProvider> texts = {});

    void Initialize() override;
    void Dispose() override;

    void Invoke(const Signal& signal);
    void ResetIfNecessary() { ad_.ResetIfNecessary(); }
    bool IsAdPlaying() const { return ad_.IsPlaying(); }

private:
    void OnSuccess(const Signal& signal);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Data::DataLoader> data_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Later<MergeGrid>> board_;
    std::shared_ptr<Later<MergeInfoPanel>> panel_;
    std::shared_ptr<Framework::Data::ISaveCommits> commits_;
    Di::Subscription subscription_;
    DailyAdPayment ad_;
};

}  // namespace Pebblefen::Board
