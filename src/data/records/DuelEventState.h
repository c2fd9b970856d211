#pragma once
// The duel event's progress in the instance the player takes part in: the round, the attempts,
// the current duel as the backend last described it, the player's and a live opponent's finish
// times, the decided duels (newest first, at most 50), the result waiting for its claim, the
// round goals the backend sent, the tokens and the personal chests claimed. Slot 0, version 0.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/records/BaseSocialEventState.h"
#include "data/records/DuelOpponent.h"
#include "framework/data/ISaveData.h"

namespace Pebblefen::Data {

// A duel as the backend describes it; the reply's keys are the field names.
struct DuelInfo {
    int round = 0;
    int goal = 0;
    int attempt = 0;  // identifies the duel within the instance
    std::int64_t duelStartMs = 0;
    std::optional<std::int64_t> finishedAtMs;  // the player's finish, set by the backend
    DuelOpponent opponent;

    bool operator==(const DuelInfo&) const = default;
};

// One decided duel.
struct DuelResult {
    std::string EventInstance;
    int Round = 0;
    int Attempt = 0;
    bool Won = false;
    std::int64_t MyTimeMs = 0;
    std::int64_t OpponentTimeMs = -1;  // -1 when there is none
    std::string OpponentName;
    bool OpponentWasGhost = false;
    Framework::Data::SaveTime FinishedUtc{};

    bool operator==(const DuelResult&) const = default;
};

class DuelEventState final : public BaseSocialEventState<DuelEventState> {
public:
    static constexpr std::size_t MaxHistory = 50;

    int Round = 1;
    int Attempt = 0;
    int RoundAttempts = 0;
    int RoundAttemptsRound = 0;
    std::optional<int> Wins;  // none until the first reset: then the won entries of History count
    int Score = 0;
    std::optional<std::string> GroupId;
    std::optional<DuelInfo> Duel;
    std::optional<std::int64_t> MyFinishMs;
    std::optional<std::int64_t> OpponentFinishMs;
    bool Completed = false;
    std::vector<DuelResult> History;  // newest first
    std::optional<DuelResult> PendingResult;
    std::vector<int> Goals;  // index 0 is round 1
    int Tokens = 0;
    int PersonalRewardsClaimed = 0;
    bool ShowMatchmakingOnMergeOpen = false;

    // Starts the record over for `instance` (none: no instance); the backend's goals stay.
    void ResetForInstance(const std::optional<std::string>& instance);
    bool HasInstance() const { return ActiveEventInstance && !ActiveEventInstance->empty(); }
    // A duel runs and the player has not reached its goal yet: orders carry duel points.
    bool IsRacing() const { return HasInstance() && Duel && !Completed && !MyFinishMs; }

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const DuelEventState&) const = default;
};

// A duel from the backend's reply (or the record): fields of the wrong kind are an error.
DuelInfo DuelInfoFromJson(const nlohmann::json& j);
nlohmann::json DuelInfoToJson(const DuelInfo& duel);

}  // namespace Pebblefen::Data
