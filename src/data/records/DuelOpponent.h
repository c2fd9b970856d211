#pragma once
// The opponent of a duel as the backend describes it in its reply to a duel's score upload, kept
// in the duel's saved state: a live player (their score document and start time) or a ghost (a
// recorded run: its seed, total time, checkpoints and breaks).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/records/AvatarState.h"

namespace Pebblefen::Data {

struct DuelOpponent {
    static constexpr const char* Live = "live";
    static constexpr const char* Ghost = "ghost";

    std::string type;    // "live" or "ghost"
    std::string source;  // a finer origin for analytics and logs; `type` when empty
    std::string username;
    std::optional<std::string> uid;  // may be absent for a ghost
    Data::AvatarState avatar;
    int avatarId = 0;              // not read
    int avatarBackgroundId = 0;    // not read
    std::string scoreDocPath;      // a live opponent's score document
    std::int64_t startedAtMs = 0;  // a live opponent's start, backend Unix milliseconds
    std::string id;                // a ghost's id (analytics)
    std::int32_t avatarSeed = 0;   // a ghost's avatar and pace
    std::int64_t ghostDurationMs = 0;
    std::vector<std::int64_t> ghostCheckpointsMs;  // at 25, 50 and 75 % of the goal (only when three)
    std::vector<std::int64_t> ghostBreaksMs;       // pauses as (start, length) pairs from the duel start

    bool IsGhost() const { return type == Ghost; }
    bool operator==(const DuelOpponent&) const = default;
};

}  // namespace Pebblefen::Data
