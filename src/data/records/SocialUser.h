#pragma once
// One player as the social features know them: the player's own user record and each friend
// entry. UpdatedLocal and IsExpired are kept on this device only.
#include <cstdint>
#include <optional>
#include <string>

#include "data/records/AvatarState.h"
#include "framework/data/ISaveData.h"

namespace Pebblefen::Data {

struct SocialUser {
    std::optional<std::string> Username;
    std::int32_t AvatarId = 0;
    std::int32_t AvatarBackgroundId = 0;
    // Creation and last-write times as the backend reported them; never means not known.
    Framework::Data::SaveTime Created = Framework::Data::SaveTime::min();
    Framework::Data::SaveTime Updated = Framework::Data::SaveTime::min();
    std::optional<std::string> PseudoId;
    std::optional<std::string> InstallId;
    std::optional<Data::AvatarState> Avatar;
    Framework::Data::SaveTime UpdatedLocal = Framework::Data::SaveTime::min();
    bool IsExpired = false;

    bool operator==(const SocialUser&) const = default;
};

}  // namespace Pebblefen::Data
