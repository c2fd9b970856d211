#pragma once
// What the ranked group events owe: one entry per event instance the player uploaded a score in,
// with the group, the best score, the end and how far the recovery of its rewards got. Entries
// are never removed. Slot 0, version 0.
#include <map>
#include <string>

#include "framework/data/ISaveData.h"
#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

class RankedRewardState final : public Framework::Data::SaveData {
public:
    enum class EventKind { Pvp = 0, Endgame = 1, Community = 2 };
    enum class RewardStatus { Pending = 0, Granted = 1, NotEligible = 2, Expired = 3 };

    struct Entry {
        EventKind Kind = EventKind::Pvp;
        std::string InstanceId;
        std::string UserId;  // the signed-in account when the entry was made
        std::string GroupId;
        int Score = 0;  // the highest score uploaded
        // The instance's end; the minimum value while it is not known yet.
        Framework::Data::SaveTime EndDate = Framework::Data::SaveTime::min();
        RewardStatus Status = RewardStatus::Pending;
        bool RankRewardClaimed = false;
        int FinalRank = 0;  // 1-based, from the last lookup that found the player; 0: none
        int FailedLookups = 0;

        bool operator==(const Entry&) const = default;
    };

    std::map<std::string, Entry> Entries;  // by instance id, in the order of their ids

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const RankedRewardState&) const = default;
};

}  // namespace Pebblefen::Data
