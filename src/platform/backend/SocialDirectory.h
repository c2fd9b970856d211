#pragma once
// The server side of the social features: the backend's own players (seed players) with their
// user documents and friend codes, the moderation of user names, the push tokens, and the friend
// pool it hands out. It serves three callables, each for the session's own account only:
//
//   "updateProfileV2"  {"Username", "Avatar"} (a map or its JSON text) -> {allowed, sum, scores}:
//                      a name of 1 to MaxNameLength characters holding none of the blocked words
//                      (any case) is allowed and written into users/{uid} when that exists
//   "registerToken"    the push token as text -> null; kept in the server's relation record,
//                      never logged
//   "refreshFriends"   {"friends": [active pool ids]} -> {newFriends, refresh, savedFriends,
//                      expiredFriends}: a friend handed out more than ExpiryDays ago expires; the
//                      pool is filled up to PoolSize from the other players with a user document,
//                      then the seed players; users are sent as
//                      their user record, times in milliseconds of UTC
//
// The relation record "social/{uid}" (DocumentServer::RelationsCollection) keeps "Pool" (id ->
// handout time), "Friends" (saved friends), "Likes" (counted likes) and "PushToken"; the
// document rules read it to tell related players apart.
//
// The seed file (content's "Server/SocialSeed.yaml"):
//
//   Handout: {PoolSize: 8, ExpiryDays: 3}
//   FeedExpiryDays: 7
//   MaxFriends: 50
//   LikeCooldownHours: 24
//   BlockedWords: [idiot, ...]
//   Players:
//     - {Id: seed-marigold, Username: Marigold, AvatarId: 0, AvatarBackgroundId: 0, FriendCode: MARI00001}
//
// The public profiles, friend codes, friendships and likes are SocialProfiles' (its header lists
// those callables).
//
// Tests and automation make a seed player write into a player's feed as itself (WriteAsSeed):
// the write goes through the same rules as a client's, so a seed player gifts only a player it
// was handed out to.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/CallableRegistry.h"
#include "platform/backend/DocumentValue.h"
#include "platform/base/Clock.h"

namespace Engine {
class Value;
}

namespace Backend {

class DocumentServer;
class SocialProfiles;

class SocialDirectory {
public:
    static constexpr const char* UpdateProfileFunction = "updateProfileV2";
    static constexpr const char* RegisterTokenFunction = "registerToken";
    static constexpr const char* RefreshFriendsFunction = "refreshFriends";
    static constexpr std::size_t MaxNameLength = 24;

    struct SeedPlayer {
        std::string Id;
        std::string Username;
        int AvatarId = 0;
        int AvatarBackgroundId = 0;
        std::string FriendCode;
    };
    struct Seed {
        int PoolSize = 8;
        int ExpiryDays = 3;
        int FeedExpiryDays = 7;
        std::vector<std::string> BlockedWords;
        std::vector<SeedPlayer> Players;
        int MaxFriends = 50;         // saved friends a player may have
        int LikeCooldownHours = 24;  // between two counted likes of one liker for one target
    };

    // Reads the seed file (a missing or broken one throws Engine::DataError naming it), writes
    // the seed players' documents that are missing and registers the functions.
    SocialDirectory(ICallableRegistry& callables, DocumentServer& documents, const std::filesystem::path& seedFile,
                    const Engine::IClock& clock);
    SocialDirectory(ICallableRegistry& callables, DocumentServer& documents, Seed seed, const Engine::IClock& clock);
    ~SocialDirectory();

    static Seed ParseSeed(const Engine::Value& root);
    const Seed& Players() const { return seed_; }
    bool AllowsName(std::string_view name) const;

    // Seed player `seedId` writes an entry of `type` (DocumentRules::FeedType) into `targetUid`'s
    // feed as itself; a ProfileLike first counts its like. Returns the entry's id; throws
    // DocumentException PermissionDenied where the rules refuse, InvalidArgument for an unknown
    // seed player.
    std::string WriteAsSeed(const std::string& seedId, const std::string& targetUid, std::int64_t type);

    // The replies' JSON texts (the registered functions call these).
    std::string UpdateProfile(const std::string& uid, const nlohmann::json& payload);
    std::string RegisterToken(const std::string& uid, const nlohmann::json& payload);
    std::string RefreshFriends(const std::string& uid, const nlohmann::json& payload);

    // The server's relation record social/{uid} (see above), and a user as another player sees
    // it (null when the user has no document).
    Fields Relations(const std::string& uid);
    void SaveRelations(const std::string& uid, const Fields& fields);
    nlohmann::json UserJson(const std::string& uid);
    DocumentServer& Documents() { return documents_; }
    const Engine::IClock& Clock() const { return clock_; }

private:
    void WriteSeedPlayers();

    DocumentServer& documents_;
    Seed seed_;
    const Engine::IClock& clock_;
    std::vector<CallableRegistration> registrations_;
    std::unique_ptr<SocialProfiles> profiles_;
};

}  // namespace Backend
