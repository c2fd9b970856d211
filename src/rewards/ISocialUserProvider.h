#pragma once
// The signed-in player as the social features show them: name and avatar. The social layer
// builds on the rewards and provides it (Social::SocialUserProvider).
#include <functional>
#include <string>

#include "data/records/SocialUser.h"
#include "platform/di/Subscription.h"

namespace Pebblefen::Rewards {

class ISocialUserProvider {
public:
    virtual ~ISocialUserProvider() = default;
    virtual Data::SocialUser User() const = 0;
    // Sprite names of an avatar picture and of an avatar background.
    virtual std::string Avatar(int avatarId) const = 0;
    virtual std::string AvatarBackground(int backgroundId) const = 0;
    // `handler` runs after every change of the player's profile while the subscription lives.
    virtual Di::Subscription OnUserUpdated(std::function<void(const Data::SocialUser&)> handler) = 0;
};

}  // namespace Pebblefen::Rewards
