#pragma once
// The player's own profile from the player record (PlayerState.Self), until the social
// subsystem provides profiles: a player without one is "Player" with the default avatar.
//
// It stands in for the social profiles (ISocialUserProvider) in this one file, bound by the
// rewards' user-interface install; the social issue binds its own service and deletes this file.
#include <memory>

#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"
#include "platform/di/SignalBus.h"
#include "rewards/ISocialUserProvider.h"

namespace Pebblefen::Rewards {

class LocalSocialUserProvider final : public ISocialUserProvider {
public:
    static constexpr const char* DefaultName = "Player";
    static constexpr const char* AvatarSprite = "Atlas/Portraits/CafePlayer_Icon";
    static constexpr const char* BackgroundSprite = "Atlas/Ui/Badge";

    using Interfaces = Di::Interfaces<ISocialUserProvider>;
    using Deps = Di::Deps<Framework::Data::ISaveManager<Data::PlayerState>>;
    explicit LocalSocialUserProvider(std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player)
        : player_(std::move(player)) {}

    Data::SocialUser User() const override;
    std::string Avatar(int) const override { return AvatarSprite; }
    std::string AvatarBackground(int) const override { return BackgroundSprite; }
    Di::Subscription OnUserUpdated(std::function<void(const Data::SocialUser&)>) override { return {}; }

private:
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player_;
};

inline Data::SocialUser LocalSocialUserProvider::User() const {
    Data::SocialUser user = player_->Data().Self.value_or(Data::SocialUser{});
    if (!user.Username || user.Username->empty()) user.Username = DefaultName;
    return user;
}

}  // namespace Pebblefen::Rewards
