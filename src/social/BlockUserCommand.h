#pragma once
// Blocks another player on this device (no backend call): the id joins BlockedUsers and leaves
// the friend pool, the sent requests and the saved friends. The friends' orders that player
// authored move to other friends, one order each, picked at random among the eligible pool
// members and saved friends; orders left without a friend are dropped. Blocking oneself only logs.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/records/OrderState.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class IRandomSource;
}
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}

namespace Pebblefen::Social {

class BlockUserCommand final : public Di::IInitializable {
public:
    struct InvokeSignal {
        std::string FriendId;
    };
    using Candidate = std::pair<std::string, Data::SocialUser>;

    using Deps = Di::Deps<Di::SignalBus, Framework::Data::ISaveManager<Data::PlayerState>,
                          Framework::Data::ISaveManager<Data::OrderState>, Engine::IRandomSource,
                          Framework::Core::ITimeProvider>;
    BlockUserCommand(std::shared_ptr<Di::SignalBus> signals,
                     std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                     std::shared_ptr<Framework::Data::ISaveManager<Data::OrderState>> orders,
                     std::shared_ptr<Engine::IRandomSource> random,
                     std::shared_ptr<Framework::Core::ITimeProvider> time);

    void Initialize() override;
    void Invoke(const InvokeSignal& signal);
    std::vector<Candidate> GetReplacementCandidates(const std::string& blockedFriendId) const;

private:
    bool IsEligibleReplacement(const std::string& id, const std::string& blockedFriendId) const;
    void ReassignOrder(Data::OrderState::ActiveOrderEntry& order, const std::string& id, const Data::SocialUser& user);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::OrderState>> orders_;
    std::shared_ptr<Engine::IRandomSource> random_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Social
