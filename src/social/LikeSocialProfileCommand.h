#pragma once
// Likes another player's profile: counted at once ("ProfileLiked"), then sent to the backend
// ("likeSocialProfile"), which allows one like per cooldown and none of one's own profile. A
// counted like writes a ProfileLike entry into the liked player's feed (remote
// "IsProfileLikeFeedEnabled"). OnComplete gets whether it counted and the new like count.
#include <functional>
#include <memory>
#include <string>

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
class IServerSettings;
}

namespace Pebblefen::Social {

class SocialFeed;

class LikeSocialProfileCommand final : public Di::IInitializable {
public:
    static constexpr const char* LikeFunction = "likeSocialProfile";

    struct InvokeSignal {
        std::string TargetUserId;
        std::function<void(bool success, int newLikeCount)> OnComplete;
    };
    // A like was given (counted by the achievements as "ProfileLiked").
    struct ProfileLikedSignal {};

    using Deps =
        Di::Deps<Di::SignalBus, Async::Scheduler, Accounts::ServerFunctions, SocialFeed, Core::IServerSettings>;
    LikeSocialProfileCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
                             std::shared_ptr<Accounts::ServerFunctions> server, std::shared_ptr<SocialFeed> feed,
                             std::shared_ptr<Core::IServerSettings> settings);

    void Initialize() override;
    Async::Task<void> Like(InvokeSignal signal);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Accounts::ServerFunctions> server_;
    std::shared_ptr<SocialFeed> feed_;
    std::shared_ptr<Core::IServerSettings> settings_;
    Di::Subscription subscription_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Social
