#pragma once
// Plays a rewarded video for a feature: fires the loading overlay's show, asks the rewarded
// provider to show the placement's ad and calls the feature back. The first of rewarded, failed
// or closed ends the request: the overlay is hidden and the command is idle again (a reward is
// followed by its close, which still reaches the feature). A failure, whatever its reason, calls
// OnFailed with the localised "NO_VIDEO". A second request while one shows replaces the first's
// callbacks. An error in a feature's callback is logged and the clean-up still runs.
//
// Analytics hears each request (the play-video event), each watched ad (the reward-video event and
// AdRewardedSuccess), each failure (the reward-video-failed event and AdRewardedFailure) and each
// failed load of any unit (AdLoadFailure). A watched ad also stamps the session's last rewarded
// ad time and fires Rewards::IRewardedVideoPlayer::WatchedSignal (once, before OnRewarded).
//
// Features below the ad layer reach it as Rewards::IRewardedVideoPlayer; the others fire Signal.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "purchases/ads/IPlayRewardedVideoCommand.h"
#include "rewards/IRewardedVideoPlayer.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class IClock;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Framework::Core {
class IAnalyticsProvider;
class IPlayerSessionData;
}  // namespace Pebblefen::Framework::Core

namespace Pebblefen::Purchases {

class IRewardedAdProvider;

class PlayRewardedVideoCommand final : public IPlayRewardedVideoCommand, public Rewards::IRewardedVideoPlayer {
public:
    static constexpr const char* NoVideoKey = "NO_VIDEO";
    struct Signal {
        AdPlacementType PlacementType;
        std::function<void()> OnRewarded;
        std::function<void()> OnClosed;
        std::function<void(const std::string&)> OnFailed;
        Engine::GameObject* ParentView = nullptr;
    };

    using Interfaces = Di::Interfaces<IPlayRewardedVideoCommand, Rewards::IRewardedVideoPlayer>;
    using Deps = Di::Deps<Di::SignalBus, IRewardedAdProvider, Di::Optional<Core::ILocalizedTextProvider>,
                          Di::Optional<Framework::Core::IAnalyticsProvider>,
                          Di::Optional<Framework::Core::IPlayerSessionData>, Di::Optional<Engine::IClock>>;
    // The bus must carry Rewards::IRewardedVideoPlayer::WatchedSignal (std::logic_error otherwise).
    PlayRewardedVideoCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<IRewardedAdProvider> provider,
                             Di::Optional<Core::ILocalizedTextProvider> texts = {},
                             Di::Optional<Framework::Core::IAnalyticsProvider> analytics = {},
                             Di::Optional<Framework::Core::IPlayerSessionData> session = {},
                             Di::Optional<Engine::IClock> clock = {});
    ~PlayRewardedVideoCommand() override;

    void Invoke(const AdPlacementType& placement, std::function<void()> onRewarded, std::function<void()> onClosed,
                std::function<void(const std::string&)> onFailed, Engine::GameObject* parentView) override;

    bool IsLoaded(std::string_view placement) const override;
    void Play(std::string_view placement, Callbacks callbacks) override;

    bool IsAdShowing() const { return isAdShowing_; }
    const AdPlacementType& ActivePlacement() const { return active_; }

private:
    void OnAdRewarded(const std::string& adUnit);
    void OnAdFailed(const std::string& adUnit, const std::string& reason, const std::string& message);
    void OnAdClosed(const std::string& adUnit);
    void Unsubscribe();
    void Clear();
    // One request over: once none is left, the callbacks go.
    void EndRequest();
    void Send(const char* event, std::vector<std::pair<std::string, std::string>> parameters);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<IRewardedAdProvider> provider_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics_;
    std::shared_ptr<Framework::Core::IPlayerSessionData> session_;
    std::shared_ptr<Engine::IClock> clock_;
    Di::Subscription signal_;
    std::uint64_t loadFailed_ = 0, rewarded_ = 0, failed_ = 0, closed_ = 0;
    AdPlacementType active_ = AdPlacementType::None;
    std::function<void()> onRewarded_, onClosed_;
    std::function<void(const std::string&)> onFailed_;
    int requests_ = 0;  // requests shown and not yet closed or failed
    Engine::GameObject* parentView_ = nullptr;
    bool isAdShowing_ = false;
};

}  // namespace Pebblefen::Purchases
