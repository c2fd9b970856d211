#pragma once
// Sends a friend request: to a suggested or viewed player by id (a FriendRequest entry in their
// feed, written only when they are in the pool or saved friends; the id is kept as requested),
// or by friend code through the backend ("requestFriendWithCode"), which delivers it. The friend
// limit (remote "MaxSavedFriends") stops a request by id with a message.
#include <functional>
#include <memory>
#include <string>

#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Async {
class Scheduler;
}
namespace Di {
class SignalBus;
}
namespace Pebblefen::Accounts {
class ServerFunctions;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
class IServerSettings;
}  // namespace Pebblefen::Core

namespace Pebblefen::Social {

class IOwnUser;
class SocialFeed;

class SendFriendRequestCommand final : public Di::IInitializable {
public:
    static constexpr const char* RequestFunction = "requestFriendWithCode";

    struct InvokeSignal {
        std::string TargetFriendId;
        std::string TargetFriendCode;
        float TouchPos[3] = {0, 0, 0};  // where the player tapped (not used here)
        std::function<void()> OnComplete;
    };
    // A request went out (counted by the achievements as "FriendRequestSent").
    struct FriendRequestSentSignal {};

    using Deps = Di::Deps<Di::SignalBus, Async::Scheduler, Accounts::ServerFunctions,
                          Framework::Data::ISaveManager<Data::PlayerState>, SocialFeed, IOwnUser,
                          Core::ILocalizedTextProvider, Core::IServerSettings>;
    SendFriendRequestCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
                             std::shared_ptr<Accounts::ServerFunctions> server,
                             std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                             std::shared_ptr<SocialFeed> feed, std::shared_ptr<IOwnUser> users,
                             std::shared_ptr<Core::ILocalizedTextProvider> texts,
                             std::shared_ptr<Core::IServerSettings> settings);

    void Initialize() override;
    void Invoke(const InvokeSignal& signal);
    Async::Task<void> RequestFriendship(std::string friendCode, std::function<void()> onComplete);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Accounts::ServerFunctions> server_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player_;
    std::shared_ptr<SocialFeed> feed_;
    std::shared_ptr<IOwnUser> users_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<Core::IServerSettings> settings_;
    Di::Subscription subscription_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Social
