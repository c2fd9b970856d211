/*
 * Reads the saved profile as a copy and fills in a missing or empty name there, leaving the stored
 * record as it was.
 */
#include "rewards/LocalSocialUserProvider.h"

#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"

namespace Pebblefen::Rewards {

Data::SocialUser LocalSocialUserProvider::User() const {
    Data::SocialUser user = player_->Data().Self.value_or(Data::SocialUser{});
    if (!user.Username || user.Username->empty()) user.Username = DefaultName;
    return user;
}

}  // namespace Pebblefen::Rewards
