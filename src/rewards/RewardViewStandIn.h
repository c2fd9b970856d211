#pragma once
// Until the reward popups exist: the reward-view queue shows each set at once, one after another
// in request order. Every item lands in the popup's landing order (RewardLanding::Order) through
// the crash-safe landing, and is granted when its claim holds; then the set's close action runs
// (which delivers its ledger row). A set asked for while another one lands waits its turn.
#include <deque>
#include <memory>
#include <vector>

#include "platform/di/Deps.h"
#include "rewards/IRewardViewQueue.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Rewards {

class RewardLanding;

class RewardViewStandIn final : public IRewardViewQueue {
public:
    using Interfaces = Di::Interfaces<IRewardViewQueue>;
    using Deps = Di::Deps<Di::SignalBus, RewardLanding>;
    RewardViewStandIn(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<RewardLanding> landing);

    void Invoke(Request request) override;
    void AddOnPresentFailed(PresentFailed handler) override { failed_.push_back(std::move(handler)); }
    int Shown() const { return shown_; }

private:
    void Show(const Request& request);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<RewardLanding> landing_;
    std::deque<Request> pending_;
    std::vector<PresentFailed> failed_;
    bool showing_ = false;
    int shown_ = 0;
};

}  // namespace Pebblefen::Rewards
