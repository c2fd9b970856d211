#pragma once
// The community form of "updateEventScore": the instance, the player's total score for it and
// how the player shows on the group's leaderboard (name, avatar and its background, the layered
// avatar's selections). Every upload carries the total, so a lost one is repaired by the next.
#include <nlohmann/json.hpp>

#include <string>

#include "data/records/SocialUser.h"

namespace Pebblefen::Community {

class CommunityScorePayload {
public:
    // The name shown for a player without one.
    static constexpr const char* DefaultName = "Player";

    static nlohmann::json Build(const Data::SocialUser& user, const std::string& eventId, int score);
};

}  // namespace Pebblefen::Community
