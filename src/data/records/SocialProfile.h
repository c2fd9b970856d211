#pragma once
// The player's public profile as the backend keeps it, and the badges it shows.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "data/records/AvatarState.h"
#include "framework/data/ISaveData.h"

namespace Pebblefen::Data {

struct BadgeRecord {
    std::int32_t Value = 1;
    Framework::Data::SaveTime Created = Framework::Data::SaveTime::min();  // the unlock time
    bool operator==(const BadgeRecord&) const = default;
};

struct SocialProfile {
    std::optional<std::string> Username;
    std::int32_t AvatarId = 0;
    std::int32_t AvatarBackgroundId = 0;
    Framework::Data::SaveTime Created = Framework::Data::SaveTime::min();
    Framework::Data::SaveTime Updated = Framework::Data::SaveTime::min();
    std::int32_t XpLevel = 0;
    std::map<std::string, BadgeRecord> Badges;  // by achievement id
    std::map<std::string, float> Stats;         // public stats by name
    std::int32_t Likes = 0;
    std::optional<std::string> FriendCode;
    std::optional<Data::AvatarState> Avatar;

    bool operator==(const SocialProfile&) const = default;
};

}  // namespace Pebblefen::Data
