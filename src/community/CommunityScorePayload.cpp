/*
 * Builds the JSON body of a community score upload from the player's profile, the event instance
 * and the total score.
 */
#include "community/CommunityScorePayload.h"

namespace Pebblefen::Community {

nlohmann::json CommunityScorePayload::Build(const Data::SocialUser& user, const std::string& eventId, int score) {
    nlohmann::json payload = nlohmann::json::object();
    payload["EventId"] = eventId;
    payload["Score"] = score;
    payload["Username"] = user.Username.value_or(DefaultName);
    payload["AvatarId"] = user.AvatarId;
    payload["AvatarBackgroundId"] = user.AvatarBackgroundId;
    // Without a layered avatar the key is still sent, holding null.
    payload["Avatar"] = user.Avatar ? nlohmann::json(user.Avatar->ToDocumentMap()) : nlohmann::json(nullptr);
    return payload;
}

}  // namespace Pebblefen::Community
