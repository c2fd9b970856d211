#pragma once
// The overlay over everything while a rewarded video loads and plays ("Templates/Ads/AdLoadingView":
// a shade, a spinner card "Loading video..." and a close button). Shown and hidden by its two
// signals; the close button appears after 10 seconds of game time, and closing then sets the time
// scale back to 1, takes the overlay away and raises OnClose. Closing does not cancel the ad.
//
// Without a runtime (tests) it keeps its state only.
#include <memory>

#include "framework/core/EventHandlers.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "purchases/ads/IAdLoadingView.h"

namespace Di {
class SignalBus;
}
namespace Async {
class Scheduler;
}
namespace Engine {
class Runtime;
class GameObject;
}  // namespace Engine

namespace Pebblefen::Purchases {

class AdLoadingView final : public IAdLoadingView {
public:
    static constexpr const char* Template = "Templates/Ads/AdLoadingView";
    static constexpr double CloseDelaySeconds = 10.0;
    struct ShowSignal {};
    struct HideSignal {};

    using Interfaces = Di::Interfaces<IAdLoadingView>;
    using Deps = Di::Deps<Di::SignalBus, Async::Scheduler, Di::Optional<Engine::Runtime>>;
    AdLoadingView(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
                  Di::Optional<Engine::Runtime> runtime = {});
    ~AdLoadingView() override;

    bool IsActive() const { return active_; }
    bool IsCloseAvailable() const { return closeAvailable_; }
    // The close button; does nothing while it is not available.
    void Close();

    Framework::Core::EventHandlers<> OnClose;

private:
    void Show();
    void Hide();
    void Apply();

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Engine::Runtime> runtime_;
    Di::Subscription show_, hide_;
    Engine::GameObject* view_ = nullptr;
    bool active_ = false;
    bool closeAvailable_ = false;
    std::shared_ptr<int> showing_;  // one per show: the close delay of an earlier show ends with it
};

}  // namespace Pebblefen::Purchases
