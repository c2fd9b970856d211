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

#include "board/BoardCommandSupport.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Tesk::Core {
class ITimeProvider;
}
namespace Tesk::Core::Save {
template <class T>
class ISaveManager;
class ISaveCommits;
}  // namespace Tesk::Core::Save
namespace Tesk::Core::Util {
class IntervalTimers;
}
namespace Tesk::Core::Util::Locale {
class ILocalizedTextProvider;
}
namespace Pebblefen {
class DataLoader;
}
namespace Pebblefen::Commands {
class ISendAnalyticsCommand;
}
namespace Pebblefen::Data {
class PlayerState;
}
namespace Pebblefen::Rewards {
class IRewardedAds;
}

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

    using Deps = Di::Deps<Di::SignalBus, Tesk::Core::Save::ISaveManager<Data::PlayerState>, DataLoader,
                          Tesk::Core::ITimeProvider, Tesk::Core::Util::IntervalTimers, Commands::ISendAnalyticsCommand,
                          Later<MergeGrid>, Later<MergeInfoPanel>, Di::Optional<Rewards::IRewardedAds>,
                          Di::Optional<Tesk::Core::Save::ISaveCommits>,
                          Di::Optional<Tesk::Core::Util::Locale::ILocalizedTextProvider>>;
    PopBubbleCommand(std::shared_ptr<Di::SignalBus> signals,
                     std::shared_ptr<Tesk::Core::Save::ISaveManager<Data::PlayerState>> player,
                     std::shared_ptr<DataLoader> data, std::shared_ptr<Tesk::Core::ITimeProvider> time,
                     std::shared_ptr<Tesk::Core::Util::IntervalTimers> intervals,
                     std::shared_ptr<Commands::ISendAnalyticsCommand> analytics,
                     std::shared_ptr<Later<MergeGrid>> board, std::shared_ptr<Later<MergeInfoPanel>> panel,
                     Di::Optional<Rewards::IRewardedAds> ads = {},
                     Di::Optional<Tesk::Core::Save::ISaveCommits> commits = {},
                     Di::Optional<Tesk::Core::Util::Locale::ILocalizedTextProvider> texts = {});

    void Initialize() override;
    void Dispose() override;

    void Invoke(const Signal& signal);
    void ResetIfNecessary() { adCount_.ResetIfNecessary(); }
    bool IsAdPlaying() const { return ad_.IsPlaying(); }

private:
    void OnSuccess(const Signal& signal);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<DataLoader> data_;
    std::shared_ptr<Commands::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Later<MergeGrid>> board_;
    std::shared_ptr<Later<MergeInfoPanel>> panel_;
    std::shared_ptr<Rewards::IRewardedAds> ads_;
    std::shared_ptr<Tesk::Core::Save::ISaveCommits> commits_;
    std::shared_ptr<Tesk::Core::Util::Locale::ILocalizedTextProvider> texts_;
    Di::Subscription subscription_;
    BoardAdPlayer ad_;
    DailyAdCount adCount_;
};

}  // namespace Pebblefen::Board
