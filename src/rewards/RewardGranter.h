#pragma once
// The base of the per-reward-type granters: one granter turns one reward of its type into its
// effect (a balance, experience, items on the board or in the reward queue, an unlock). The
// container finds every granter by scanning the family (PF_PLUGIN(RewardGranter, ...)); the
// reward signal handler routes each grant to the granter whose HandlesType matches.
//
// Every grant path ends in GrantAndRecord: the history records the grant, then the granter's
// GrantRewardInternal applies it. A granter may grant at once or fly the reward's sprite to its
// place on the screen (FlyParticle) and grant when it arrives.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/RewardData.h"
#include "platform/di/Deps.h"
#include "platform/engine/Math.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Rewards {

class ITileParticles;
class RewardHistory;
class RewardInfo;

// What every granter uses.
class RewardGranterServices {
public:
    using Deps = Di::Deps<Di::SignalBus, ITileParticles, RewardHistory, RewardInfo>;
    RewardGranterServices(std::shared_ptr<Di::SignalBus> bus, std::shared_ptr<ITileParticles> tileParticles,
                          std::shared_ptr<RewardHistory> rewardHistory = {},
                          std::shared_ptr<RewardInfo> rewardInfo = {})
        : signals(std::move(bus)),
          particles(std::move(tileParticles)),
          history(std::move(rewardHistory)),
          info(std::move(rewardInfo)) {}

    std::shared_ptr<Di::SignalBus> signals;
    std::shared_ptr<ITileParticles> particles;
    std::shared_ptr<RewardHistory> history;
    std::shared_ptr<RewardInfo> info;
};

class RewardGranter {
public:
    explicit RewardGranter(std::shared_ptr<RewardGranterServices> services) : services_(std::move(services)) {}
    virtual ~RewardGranter() = default;

    virtual Data::RewardType HandlesType() const = 0;
    // Where flying sprites of this type end (pixels, origin bottom-left).
    virtual Engine::Vec2 ScreenDestination(Engine::Vec2 screen) const { return {screen.x - 150, 150}; }
    // Flies the reward's sprite (`icon` when given) from the screen point `from` (ScreenPoints.h)
    // to where rewards of this type go; `onArrival` runs when it gets there, and only then.
    virtual void FlyParticle(const Data::RewardData& reward, Engine::Vec2 from, const std::string& icon,
                             std::function<void()> onArrival);
    virtual void GrantParticleReward(const Data::RewardData& reward, Engine::Vec2 from, const std::string& icon,
                                     const std::string& reason, const std::string& transactionId,
                                     const std::string& eventId, const std::string& eventInstanceId);
    // The event's effects are not built yet: the sprite flies as a particle reward does.
    virtual void GrantEventReward(const Data::RewardData& reward, Engine::Vec2 from, Engine::Vec2 presentation,
                                  const std::string& reason, const std::string& transactionId,
                                  const std::string& eventId, const std::string& eventInstanceId);
    // Reason "RemoteCommand", transaction "None", no event.
    virtual void GrantRemoteCommandReward(const Data::RewardData& reward);

    // At once.
    void GrantReward(const Data::RewardData& reward, std::string_view reason, std::string_view transactionId,
                     std::string_view eventId, std::string_view eventInstanceId);
    // At once, then the unlock splash naming the reward; `dismiss` runs when it hides.
    void GrantFancyReward(const Data::RewardData& reward, std::function<void()> dismiss, std::string_view reason,
                          std::string_view transactionId, std::string_view eventId, std::string_view eventInstanceId);
    // Flies the reward's own sprite; transaction "None", no event; granted on arrival.
    void GrantParticleReward(const Data::RewardData& reward, Engine::Vec2 from, const std::string& reason);
    void GrantAndRecord(const Data::RewardData& reward, std::string_view reason, std::string_view transactionId,
                        std::string_view eventId, std::string_view eventInstanceId);

protected:
    virtual void GrantRewardInternal(const Data::RewardData& reward, std::string_view reason,
                                     std::string_view transactionId, std::string_view eventId,
                                     std::string_view eventInstanceId) = 0;
    RewardGranterServices& Services() const { return *services_; }

private:
    std::shared_ptr<RewardGranterServices> services_;
};

}  // namespace Pebblefen::Rewards
