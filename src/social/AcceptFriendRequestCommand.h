#pragma once
// Accepts a received friend request through the backend ("addFriend"): the requester becomes a
// saved friend and the request row leaves the feed's list. A full list of friends shows
// "Maximum friends reached"; the row goes and the caller is released whatever the outcome.
#include <functional>
#include <memory>
#include <string>

#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "social/SocialFeed.h"

namespace Async {
class Scheduler;
}
namespace Di {
class SignalBus;
}
namespace Pebblefen::Accounts {
class ServerFunctions;
}

namespace Pebblefen::Social {

class AcceptFriendRequestCommand final : public Di::IInitializable {
public:
    static constexpr const char* AddFunction = "addFriend";

    struct InvokeSignal {
        std::string FeedItemId;
        std::string TargetFriendId;
        SocialFeed::SocialFeedItemView Item;
        std::function<void()> onCompete;
    };

    using Deps = Di::Deps<Di::SignalBus, Async::Scheduler, Accounts::ServerFunctions,
                          Framework::Data::ISaveManager<Data::PlayerState>, SocialFeed>;
    AcceptFriendRequestCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
                               std::shared_ptr<Accounts::ServerFunctions> server,
                               std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                               std::shared_ptr<SocialFeed> feed);

    void Initialize() override;
    Async::Task<void> AddFriend(InvokeSignal signal);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Accounts::ServerFunctions> server_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player_;
    std::shared_ptr<SocialFeed> feed_;
    Di::Subscription subscription_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Social
