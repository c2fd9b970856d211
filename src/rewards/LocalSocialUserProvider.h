#pragma once
// The player's own profile from the player record (PlayerState.Self), until the social
// subsystem provides profiles: a player without one is "Player" with the default avatar.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/SignalBus.h"
#include "rewards/ISocialUserProvider.h"

namespace Tesk::Core::Save {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Data {
class PlayerState;
}

namespace Pebblefen::Rewards {

class LocalSocialUserProvider final : public ISocialUserProvider {
public:
    static constexpr const char* DefaultName = "Player";
    static constexpr const char* AvatarSprite = "Atlas/Portraits/CafePlayer_Icon";
    static constexpr const char* BackgroundSprite = "Atlas/Ui/Badge";

    using Interfaces = Di::Interfaces<ISocialUserProvider>;
    using Deps = Di::Deps<Tesk::Core::Save::ISaveManager<Data::PlayerState>>;
    explicit LocalSocialUserProvider(std::shared_ptr<Tesk::Core::Save::ISaveManager<Data::PlayerState>> player)
        : player_(std::move(player)) {}

    SocialUser User() const override;
    std::string Avatar(int) const override { return AvatarSprite; }
    std::string AvatarBackground(int) const override { return BackgroundSprite; }
    Di::Subscription OnUserUpdated(std::function<void(const SocialUser&)>) override { return {}; }

private:
    std::shared_ptr<Tesk::Core::Save::ISaveManager<Data::PlayerState>> player_;
};

}  // namespace Pebblefen::Rewards
