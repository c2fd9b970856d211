#pragma once
// The server side of the community events' group leaderboards: the callable "updateEventScore"
// (community form), the groups it places players in, and the backend's own simulated players
// that keep a group alive for a player who is alone.
//
//   "updateEventScore" {"EventId", "Score", "Username", "AvatarId", "AvatarBackgroundId",
//                       "Avatar"} -> {"group"}
//
// The caller is the session's account, never an id the payload names. "EventId" is an event
// instance the event feed lists or has listed (ActiveEventsFeed reports each listing here and
// the server keeps the run's dates in "event_instances/{id}"), one plain path segment; "Score"
// a non-negative 32-bit integer; "Username" a text of at most MaxNameBytes; the avatar ids 32-bit
// integers; "Avatar" a map or null. Anything else is refused with InvalidArgument (NotFound for
// an instance never listed).
//
// The first accepted upload of a player places it in the oldest group of the instance that has
// room, or in a new one; later uploads keep it. The server writes
// event_instances/{id}/groups/{group}/users/{uid} as the player's record {Username, AvatarId,
// Avatar, AvatarBackgroundId, UserId, Group, Score (the larger of the stored and the sent one),
// Updated (server time)} and answers with the group. From the instance's end on it answers with
// the player's group (empty when it has none) and writes nothing, so standings are final.
//
// A new group is seeded with BotsPerGroup simulated players named from the settings; each one's
// score rises from 0 at the run's start to its own final score at the run's end, both drawn from
// the settings' seed and the ids, and is written by the server as time passes (RefreshBots, on
// every upload and every BotRefreshSeconds of game time while the server runs). A group holds at
// most GroupSize records, bots included. A bot's record carries "Simulated": true, so the windows
// offer no profile for it.
//
// The settings file (content's "Server/EventLeaderboards.yaml"):
//
//   GroupSize: 10
//   Bots: {PerGroup: 5, MinFinalScore: 400, MaxFinalScore: 2400, Seed: 7, Names: [Bramblewick, ...]}
//   ClockSkewSeconds: 0        # the server's clock runs this far ahead of the game's clock
//
// A payload with "Attempt" is the duel form, served by DuelMatches (DuelMatches.h) after the
// checks above.
//
// The documents under "event_instances" are the server's: players read a group's "users" only
// as members of that group, and write nothing there (DocumentRules.h).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/backend/CallableRegistry.h"
#include "platform/backend/DocumentValue.h"
#include "platform/base/Clock.h"

namespace Async {
class Scheduler;
}
namespace Engine {
class Value;
}

namespace Backend {

class ActiveEventsFeed;
class DocumentStore;
class DuelMatches;

class EventLeaderboards {
public:
    static constexpr const char* FunctionName = "updateEventScore";
    static constexpr const char* InstancesCollection = "event_instances";
    static constexpr const char* GroupsCollection = "groups";
    static constexpr const char* UsersCollection = "users";
    static constexpr const char* MembersCollection = "members";
    static constexpr std::size_t MaxNameBytes = 64;
    static constexpr double BotRefreshSeconds = 10.0;

    struct Settings {
        int GroupSize = 10;
        int BotsPerGroup = 5;
        std::int64_t BotMinFinalScore = 400;
        std::int64_t BotMaxFinalScore = 2400;
        std::uint64_t Seed = 7;
        std::vector<std::string> BotNames;
        double ClockSkewSeconds = 0.0;
    };

    // Reads the settings file (a missing or broken one throws Engine::DataError naming it),
    // registers the function, hears the feed's listings and, with a scheduler, refreshes the
    // bots every BotRefreshSeconds of game time.
    EventLeaderboards(ICallableRegistry& callables, DocumentStore& documents, const std::filesystem::path& settingsFile,
                      const Engine::IClock& clock, ActiveEventsFeed* feed = nullptr,
                      Async::Scheduler* scheduler = nullptr);
    EventLeaderboards(ICallableRegistry& callables, DocumentStore& documents, Settings settings,
                      const Engine::IClock& clock, ActiveEventsFeed* feed = nullptr,
                      Async::Scheduler* scheduler = nullptr);
    ~EventLeaderboards();
    EventLeaderboards(const EventLeaderboards&) = delete;
    EventLeaderboards& operator=(const EventLeaderboards&) = delete;

    // Throws Engine::DataError for settings a group can't be made of.
    static Settings ParseSettings(const Engine::Value& root);
    const Settings& Current() const { return settings_; }

    // The server's time: the game's clock and the settings' skew.
    Engine::UtcTime ServerNow() const;
    // The feed listed `instanceId` as running from `start` to `end` (a later listing of the
    // same id moves its dates on).
    void RecordListing(const std::string& instanceId, Engine::UtcTime start, Engine::UtcTime end);
    // The reply's JSON text for a caller and a payload; throws FunctionsException as the function.
    std::string UpdateEventScore(const std::string& callerUid, const nlohmann::json& payload);
    // The duel form of the function (a payload with "Attempt") goes to `duels` once the common
    // fields are checked; without one it is refused. DuelMatches sets and clears it itself.
    void SetDuelForm(DuelMatches* duels) { duels_ = duels; }
    // Writes the bots' scores of every group whose run is not settled yet; the first refresh at
    // or after a run's end writes their final scores and settles the group.
    void RefreshBots();
    // A bot's score at `now` in a run from `start` to `end` with final score `finalScore`:
    // 0 at the start, rising (never falling) to `finalScore` at the end.
    static std::int64_t BotScore(std::int64_t finalScore, double pace, Engine::UtcTime start, Engine::UtcTime end,
                                 Engine::UtcTime now);

private:
    struct Run {
        Engine::UtcTime start, end;
    };
    std::optional<Run> ListedRun(const std::string& instanceId);
    std::string PlaceInGroup(const std::string& instanceId, const std::string& uid, const Run& run);
    std::string NewGroup(const std::string& instanceId, const Run& run);
    void RefreshGroupBots(const std::string& instanceId, const std::string& groupId, const Run& run,
                          Engine::UtcTime now);
    Async::Task<void> RefreshLoop(std::weak_ptr<int> alive);

    DocumentStore& store_;
    Settings settings_;
    const Engine::IClock& clock_;
    ActiveEventsFeed* feed_;
    Async::Scheduler* scheduler_;
    DuelMatches* duels_ = nullptr;
    CallableRegistration registration_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Backend
