#pragma once
// Hides a received friend request: its entry leaves the own feed on the backend, then its row
// leaves the list. The requester is not told; a failed delete keeps the row.
#include <memory>
#include <string>

#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "social/SocialFeed.h"

namespace Async {
class Scheduler;
}
namespace Backend {
class IAuthentication;
class IDocumentDatabase;
}  // namespace Backend
namespace Di {
class SignalBus;
}

namespace Pebblefen::Social {

class HideFriendRequestCommand final : public Di::IInitializable {
public:
    struct InvokeSignal {
        std::string FeedItemId;
        std::string TargetFriendId;
        SocialFeed::SocialFeedItemView Item;
    };

    using Deps =
        Di::Deps<Di::SignalBus, Async::Scheduler, Backend::IAuthentication, Backend::IDocumentDatabase, SocialFeed>;
    HideFriendRequestCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
                             std::shared_ptr<Backend::IAuthentication> auth,
                             std::shared_ptr<Backend::IDocumentDatabase> documents, std::shared_ptr<SocialFeed> feed);

    void Initialize() override;
    Async::Task<void> Hide(InvokeSignal signal);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Backend::IAuthentication> auth_;
    std::shared_ptr<Backend::IDocumentDatabase> documents_;
    std::shared_ptr<SocialFeed> feed_;
    Di::Subscription subscription_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Social
