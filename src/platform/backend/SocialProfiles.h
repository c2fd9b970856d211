#pragma once
// The server side of the public profiles and friendships. Every callable acts for the session's
// own account only (its uid comes from the session, never from the payload):
//
//   "updateSocialProfile"   the own user record or the whole profile (an object or its JSON text)
//                           -> the stored profile. Taken from the payload: Username (it must pass
//                           the name moderation), AvatarId, AvatarBackgroundId, XpLevel, Stats,
//                           Avatar and the ids of Badges. Never taken: Likes, FriendCode, Created,
//                           Updated and the badges' times and values (a new badge gets the
//                           server's time, a kept one keeps its own; none is ever removed). The
//                           first upload issues a 9-character friend code ("ABCD23456").
//   "getSocialProfile"      {"userid"} -> that player's public profile; NotFound when none.
//   "requestFriendWithCode" {"FriendCode", "Author"} -> 1. Author must be the caller's own stored
//                           record; the server writes the FriendRequest (as the caller) into the
//                           code owner's feed. NotFound "FRIEND_CODE_NOT_FOUND", InvalidArgument
//                           "FRIEND_CODE_OWN", AlreadyExists "FRIEND_ALREADY_ADDED".
//   "addFriend"             {"feedItemId", "friendId"} -> the new friend's user record: only a
//                           FriendRequest from friendId in the caller's own feed counts (NotFound
//                           otherwise); FailedPrecondition when either list of friends is full. Both
//                           become saved friends, the request goes and the requester's feed gets a
//                           FriendAccept.
//   "removeFriend"          {"friendId"} -> {}: the friendship goes on both sides.
//   "likeSocialProfile"     {"userid"} -> {success, newLikeCount, userid, error}: one counted like
//                           per liker and target per LikeCooldownHours, never one's own profile.
//
// The profiles are kept in "profiles/{uid}" (ProfilesCollection), which no player reads or writes.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/backend/CallableRegistry.h"

namespace Backend {

class SocialDirectory;

class SocialProfiles {
public:
    static constexpr const char* ProfilesCollection = "profiles";
    static constexpr std::size_t FriendCodeLength = 9;
    static constexpr std::size_t MaxStats = 32;
    static constexpr std::size_t MaxBadges = 256;
    static constexpr std::size_t MaxKeyLength = 64;
    static constexpr std::size_t MaxAvatarBytes = 16 * 1024;  // an avatar record's JSON text

    SocialProfiles(ICallableRegistry& callables, SocialDirectory& directory);

    nlohmann::json UpdateSocialProfile(const std::string& uid, const nlohmann::json& payload);
    nlohmann::json GetSocialProfile(const std::string& uid, const nlohmann::json& payload);
    nlohmann::json RequestFriendWithCode(const std::string& uid, const nlohmann::json& payload);
    nlohmann::json AddFriend(const std::string& uid, const nlohmann::json& payload);
    nlohmann::json RemoveFriend(const std::string& uid, const nlohmann::json& payload);
    nlohmann::json LikeSocialProfile(const std::string& uid, const nlohmann::json& payload);

    // The code's owner (codes match in any case, spaces and dashes ignored); empty when none.
    std::string OwnerOfCode(const std::string& code);

private:
    nlohmann::json StoredProfile(const std::string& uid);
    void StoreProfile(const std::string& uid, const nlohmann::json& profile);
    std::string IssueFriendCode();
    void WriteFeedEntry(const std::string& author, const std::string& owner, std::int64_t type);

    SocialDirectory& directory_;
    std::vector<CallableRegistration> registrations_;
};

}  // namespace Backend
