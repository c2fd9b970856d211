#pragma once
// Doubles of the reward views for tests of the rewards' logic: a view queue that shows each set
// at once, landing every item in the popup's landing order through the crash-safe landing and
// granting each claimed one, then closing the set (a set asked for while another lands waits its
// turn); and flying sprites that arrive at once, noting where they were sent.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/di/SignalBus.h"
#include "rewards/IRewardViewQueue.h"
#include "rewards/ITileParticles.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardSignalHandler.h"

namespace RewardsTest {

class ImmediateViews final : public Pebblefen::Rewards::IRewardViewQueue {
public:
    ImmediateViews(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Pebblefen::Rewards::RewardLanding> landing)
        : signals_(std::move(signals)), landing_(std::move(landing)) {}

    void Invoke(Request request) override;
    void AddOnPresentFailed(PresentFailed handler) override { failed_.push_back(std::move(handler)); }
    int Shown() const { return shown_; }

private:
    void Show(const Request& request) {
        using Pebblefen::Rewards::RewardLanding;
        const auto& set = request.Set;
        ++shown_;
        const auto order = RewardLanding::Order(set);
        for (int index = 0; index < static_cast<int>(order.size()); ++index) {
            const auto& item = order[static_cast<std::size_t>(index)];
            landing_->Land(request.LedgerRowId, index, [&] {
                if (!item.DisplayOnly)
                    signals_->Fire(Pebblefen::Rewards::RewardSignalHandler::GrantRewardSignal{
                        item.Reward, item.Reason, set.TransactionId, set.EventId, set.EventInstanceId});
            });
        }
        if (request.OnClose) request.OnClose();
    }

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Pebblefen::Rewards::RewardLanding> landing_;
    std::deque<Request> pending_;
    std::vector<PresentFailed> failed_;
    bool showing_ = false;
    int shown_ = 0;
};

class InstantParticles final : public Pebblefen::Rewards::ITileParticles {
public:
    Engine::Vec2 ScreenSize() const override { return {1080, 1920}; }
    Engine::GameObject* Spawn(const Pebblefen::Data::RewardData&, const std::string&, Engine::Vec2, float) override {
        ++spawned;
        return nullptr;
    }
    void Despawn(Engine::GameObject&) override {}
    void FlyToScreen(const Pebblefen::Data::RewardData&, const std::string&, Engine::Vec2, Engine::Vec2 to, float,
                     std::function<void()> onComplete) override {
        targets.push_back(to);
        if (onComplete) onComplete();
    }
    int Flights() const { return static_cast<int>(targets.size()); }

    std::vector<Engine::Vec2> targets;
    int spawned = 0;
};

}  // namespace RewardsTest
