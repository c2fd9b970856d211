#pragma once
// The server side of duels: the duel form of "updateEventScore" (the payload carries "Attempt"),
// which EventLeaderboards hands over after its own identity and instance checks.
//
//   "updateEventScore" {"EventId", "Score", "Username", "AvatarId", "AvatarBackgroundId", "Avatar",
//                       "Attempt", "Round", "Goal"}
//     -> {"group", "duel": {"round", "goal", "attempt", "duelStartMs", "finishedAtMs"?, "opponent"},
//         "updatedMs", "goals"}
//
// "EventId" is a listed instance of a duel definition (its prefix is one of the settings'
// DuelEvents). Per instance and player the server keeps the last attempt and its duel:
//   - a higher "Attempt" opens a new duel: the round is "Round" held to 1..round count, the goal
//     the server's own for that round ("Goal" is not read), the start the server's now, and an
//     opponent (below);
//   - an older attempt gets the current duel back, so the client skips past it;
//   - the same attempt raises the duel's score to "Score" held to 0..goal (it never drops) and,
//     the first time it reaches the goal, sets "finishedAtMs" to the server's now.
// From the instance's end on no duel is opened and no score raised. "Attempt" and "Round" are
// 32-bit integers, "Attempt" not negative; anything else is refused with InvalidArgument.
//
// Opponents: another player of the instance racing the same round, who started within
// LiveWaitSeconds and was not paired yet ("live", source "player"); else, for a LiveBotShare of
// the duels, a simulated player whose score document the server advances by its own clock and
// finishes ("live", source "bot"); else a ghost ("ghost": id, avatarSeed, ghostDurationMs,
// ghostCheckpointsMs and, for some, ghostBreaksMs; DuelGhostGenerator).
//
// Every duelist's duel has a score document,
//   event_instances/{id}/duelists/{uid}/duels/{attempt}
//     {Score, Updated, Username, Avatar, FinishedAt (once the goal is reached)},
// written by the server only, read by its owner and by the paired opponent (the server notes the
// pair under the document's "readers"); a live opponent's "scoreDocPath" names it. The player's
// own record event_instances/{id}/duelists/{uid} and everything else there are the server's.
//
// The settings file (content's "Server/DuelMatches.yaml"):
//
//   DuelEvents: [DuelEventDefault]
//   RoundGoals: [65, 105, ...]     # index 0 is round 1; the count is the number of rounds
//   ClockSkewSeconds: 0            # the server's clock runs this far ahead of the game's
//   LiveWaitSeconds: 600
//   LiveBotShare: 0.25
//   Ghosts: {SecondsPerPoint: 8, Spread: 0.25, BreakChance: 0.35, Seed: 11, Names: [...]}
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/async/Task.h"
#include "platform/backend/DocumentRules.h"
#include "platform/backend/DocumentValue.h"
#include "platform/backend/DuelGhostGenerator.h"
#include "platform/base/Clock.h"

namespace Async {
class Scheduler;
}
namespace Engine {
class Value;
}

namespace Backend {

class DocumentStore;
class EventLeaderboards;

class DuelMatches {
public:
    static constexpr const char* DuelistsCollection = "duelists";
    static constexpr const char* DuelsCollection = "duels";
    static constexpr const char* ReadersCollection = DocumentRules::DuelReadersCollection;
    static constexpr double BotRefreshSeconds = 5.0;

    struct Settings {
        std::vector<std::string> DuelEvents{"DuelEventDefault"};
        std::vector<int> RoundGoals{65, 105, 140, 175, 210, 240, 270, 300, 325, 350, 375, 395, 415, 430, 450};
        double ClockSkewSeconds = 0.0;
        double LiveWaitSeconds = 600.0;
        double LiveBotShare = 0.25;
        std::uint64_t Seed = 11;
        DuelGhostGenerator::Pace Ghosts;
    };

    // The fields the community form checked already.
    struct Upload {
        std::string instanceId;
        std::int32_t score = 0;
        std::string username;
        std::int32_t avatarId = 0;
        std::int32_t avatarBackgroundId = 0;
        DocumentValue avatar;      // a map or null
        std::string avatarJson;    // the same as the request's JSON text ("null" for none)
        std::int64_t attempt = 0;  // not negative
        std::int32_t round = 1;
    };

    // Reads the settings file (a missing or broken one throws Engine::DataError naming it), takes
    // the duel form of the leaderboards' function and, with a scheduler, advances the simulated
    // players every BotRefreshSeconds of game time.
    DuelMatches(EventLeaderboards& leaderboards, DocumentStore& documents, const std::filesystem::path& settingsFile,
                const Engine::IClock& clock, Async::Scheduler* scheduler = nullptr);
    DuelMatches(EventLeaderboards& leaderboards, DocumentStore& documents, Settings settings,
                const Engine::IClock& clock, Async::Scheduler* scheduler = nullptr);
    ~DuelMatches();
    DuelMatches(const DuelMatches&) = delete;
    DuelMatches& operator=(const DuelMatches&) = delete;

    // Throws Engine::DataError for settings no duel can be run with.
    static Settings ParseSettings(const Engine::Value& root);
    const Settings& Current() const { return settings_; }

    // The server's time for duels: the game's clock and the settings' skew.
    Engine::UtcTime ServerNow() const;
    // The instance belongs to a duel definition.
    bool IsDuelInstance(const std::string& instanceId) const;
    // The reply's JSON text for an upload to an instance whose run ends at `end`. Throws
    // FunctionsException as the function.
    std::string UpdateEventScore(const std::string& callerUid, const Upload& upload, Engine::UtcTime end);
    // Moves every simulated player that is still racing on to the server's now.
    void RefreshBots();
    // The score document of a duelist's duel.
    static std::string ScoreDocPath(const std::string& instanceId, const std::string& uid, std::int64_t attempt);

private:
    struct Duelist;
    std::optional<Duelist> ReadDuelist(const std::string& instanceId, const std::string& uid);
    nlohmann::json OpenDuel(const std::string& instanceId, const std::string& uid, const Upload& upload,
                            std::int64_t attempt, int round, Engine::UtcTime now);
    bool PairWithWaitingPlayer(nlohmann::json& opponent, const std::string& instanceId, const std::string& uid,
                               int round, Engine::UtcTime now);
    nlohmann::json StartBot(const std::string& instanceId, const std::string& uid, std::int64_t attempt, int goal,
                            const DuelGhostGenerator::Run& run, Engine::UtcTime now);
    void AdvanceBot(const std::string& instanceId, const std::string& botId, Engine::UtcTime now);
    void SyncScoreDoc(const Upload& upload, const std::string& uid, const nlohmann::json& duel, std::int64_t score,
                      Engine::UtcTime now);
    void AllowReader(const std::string& scorePath, const std::string& reader, Engine::UtcTime now);
    int GoalForRound(int round) const;
    Async::Task<void> RefreshLoop(std::weak_ptr<int> alive);

    EventLeaderboards& leaderboards_;
    DocumentStore& store_;
    Settings settings_;
    const Engine::IClock& clock_;
    Async::Scheduler* scheduler_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Backend
