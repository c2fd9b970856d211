#pragma once
// Refills an empty producer at once, for gems ("Rushed Producer Recharge", also when the price is
// 0) or for a rewarded ad ("ProducerRush", limited per day: AdWatchProducerRushDailyCount since the
// last 08:00 universal time). While an ad plays a further rush is ignored. The payment and the
// rushed producer state are written in one commit.
#include <cstdint>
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

class ProducerTileRechargeCommand : public Di::IInitializable, public Di::IDisposable {
public:
    static constexpr const char* Placement = "ProducerRush";
    static constexpr const char* Reason = "Rushed Producer Recharge";
    struct Signal {
        bool IsAdWatched = false;
        int GemCost = 0;
        std::shared_ptr<IMergeTile> SelectedTile;
    };

    using Deps = Di::Deps<Di::SignalBus, Framework::Data::ISaveManager<Data::PlayerState>,
                          Framework::Core::ITimeProvider, Framework::Core::IntervalTimers, Core::ISendAnalyticsCommand,
                          Later<MergeGrid>, Later<MergeInfoPanel>, Di::Optional<Rewards::IRewardedVideoPlayer>,
                          Framework::Data::ISaveCommits, Di::Optional<Core::ILocalizedTextProvider>>;
    ProducerTileRechargeCommand(std::shared_ptr<Di::SignalBus> signals,
                                std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                                std::shared_ptr<Framework::Core::ITimeProvider> time,
                                std::shared_ptr<Framework::Core::IntervalTimers> intervals,
                                std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                                std::shared_ptr<Later<MergeGrid>> board, std::shared_ptr<Later<MergeInfoPanel>> panel,
                                Di::Optional<Rewards::IRewardedVideoPlayer> ads = {},
                                std::shared_ptr<Framework::Data::ISaveCommits> commits = {},
                                Di::Optional<Core::ILocalizedTextProvider> texts = {});

    void Initialize() override;
    void Dispose() override;

    void Invoke(const Signal& signal);
    void ResetIfNecessary() { ad_.ResetIfNecessary(); }
    bool IsAdPlaying() const { return ad_.IsPlaying(); }

private:
    void Finish(const Signal& signal);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Later<MergeGrid>> board_;
    std::shared_ptr<Later<MergeInfoPanel>> panel_;
    std::shared_ptr<Framework::Data::ISaveCommits> commits_;
    Di::Subscription subscription_;
    DailyAdPayment ad_;
};

}  // namespace Pebblefen::Board
